/*
 * Fills the table that turns an installer type name into the function that makes it. Most names go
 * to one of three shared templates, which differ in where the authored data comes from: nowhere, a
 * record file named by the entry's "config", or a whole installer read from the file named by
 * "file". One name needs a second loading step after its record and so has its own function here.
 */
#include "game/frame/InstallerFactories.h"
#include "game/frame/InstallerRegistry.h"
#include "game/frame/PlayerLoopInstaller.h"
#include "game/frame/StagesInstaller.h"
#include "game/presentation/AnimationInstaller.h"
#include "game/presentation/AnnouncementsInstaller.h"
#include "game/presentation/CameraInstaller.h"
#include "game/presentation/EnvironmentInstaller.h"
#include "game/presentation/ZoomingInstaller.h"
#include "game/redlight/LightInstaller.h"
#include "game/redlight/SniperInstaller.h"
#include "game/run/CharacterInstaller.h"
#include "game/run/ClashingInstaller.h"
#include "game/run/EnemyInstaller.h"
#include "game/run/GateInstaller.h"
#include "game/run/MovementInstaller.h"
#include "game/run/PlayerControlInstaller.h"
#include "game/run/PlayerInstaller.h"
#include "game/translation/TranslationInstaller.h"
#include "game/ui/SettingsPagesInstaller.h"

namespace game {

namespace {

// The record from the entry's "config" file, then the table it names.
std::unique_ptr<engine::Installer> MakeTranslationInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            std::string& error) {
    // On failure the template has already set `error`, so the check below returns null without
    // writing a message of its own.
    auto installer = MakeConfigInstaller<TranslationInstaller>(entry, contentDir, error);
    // The null test must come first, because it short-circuits and keeps the dereference from
    // running on a null pointer. The static_cast holds because the template above was asked for
    // exactly this type. If the table fails to load, the installer is destroyed on return, so
    // callers never see one with its record but no table.
    if (!installer ||
        !TranslationInstaller::LoadTable(static_cast<TranslationInstaller&>(*installer), contentDir, error))
        return nullptr;
    return installer;
}

}  // namespace

// Every installer the game scene's authored list may name.
InstallerRegistry InstallerRegistry::Game() {
    InstallerRegistry r;
    r.Register("PlayerLoopInstaller", &MakePlainInstaller<PlayerLoopInstaller>);
    // Here the installer is itself the record, so the entry needs a string "file" field where the
    // lines below need "config".
    r.Register("StagesInstaller", &MakeRecordInstaller<StagesInstaller>);
    r.Register("PlayerControlInstaller", &MakeConfigInstaller<PlayerControlInstaller>);
    r.Register("MovementInstaller", &MakeConfigInstaller<MovementInstaller>);
    r.Register("GateInstaller", &MakeConfigInstaller<GateInstaller>);
    r.Register("CharacterInstaller", &MakeConfigInstaller<CharacterInstaller>);
    r.Register("PlayerInstaller", &MakeConfigInstaller<PlayerInstaller>);
    r.Register("CameraInstaller", &MakeConfigInstaller<CameraInstaller>);
    r.Register("ZoomingInstaller", &MakeConfigInstaller<ZoomingInstaller>);
    r.Register("EnvironmentInstaller", &MakeConfigInstaller<EnvironmentInstaller>);
    r.Register("AnimationInstaller", &MakeConfigInstaller<AnimationInstaller>);
    r.Register("AnnouncementsInstaller", &MakeConfigInstaller<AnnouncementsInstaller>);
    r.Register("EnemyInstaller", &MakeConfigInstaller<EnemyInstaller>);
    r.Register("ClashingInstaller", &MakeConfigInstaller<ClashingInstaller>);
    r.Register("LightInstaller", &MakeConfigInstaller<LightInstaller>);
    r.Register("SniperInstaller", &MakeConfigInstaller<SniperInstaller>);
    r.Register("TranslationInstaller", &MakeTranslationInstaller);
    r.Register("SettingsPagesInstaller", &MakeConfigInstaller<SettingsPagesInstaller>);
    return r;
}

}  // namespace game
