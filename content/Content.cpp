/*
 * Fills an engine with the content that authored data can refer to by name. The two steps that
 * read authored files run first and can stop the registration; the scene builders and object
 * templates follow, all going into the registries of the engine passed in.
 */
#include "content/Content.h"

#include "content/audio/SoundAssets.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/StageScenes.h"
#include "content/templates/AnnouncementLabelTemplate.h"
#include "content/templates/CameraRigTemplate.h"
#include "content/templates/CharacterTemplate.h"
#include "content/templates/CounterTemplate.h"
#include "content/templates/EnvironmentTemplates.h"
#include "content/templates/FeatureUnlockWidgetTemplate.h"
#include "content/templates/RivalCharacterTemplate.h"
#include "content/templates/ScriptableInspectorTemplates.h"
#include "content/templates/ShopTileTemplate.h"
#include "content/templates/SniperTemplates.h"
#include "content/templates/TrackGroundTemplate.h"
#include "engine/Engine.h"
#include "game/run/GateTemplate.h"
#include "game/run/MovementTemplate.h"

namespace content {

std::string DefaultContentDir() {
    return CROWDLIGHT_CONTENT_DIR;
}

bool RegisterAll(engine::Engine& engine, const std::string& contentDir) {
    // A failure here or in the sounds returns at once and undoes nothing, so the engine may be
    // left partly filled.
    if (!LookAssets::Register(engine.GetAssets(), contentDir))
        return false;
    // Clips are registered one by one: if clips[2] has an empty id, clips 0 and 1 are already in
    // the assets when this returns false.
    if (!SoundAssets::Register(engine.GetAssets(), contentDir))
        return false;
    // No result is checked from here on, so true means only that looks and sounds registered.
    RegisterStageScenes(engine.GetScenes());
    auto& templates = engine.GetTemplates();
    auto& assets = engine.GetAssets();
    game::MovementTemplate::Register(templates);
    game::GateTemplate::Register(templates);
    game::GateTemplate::RegisterMaterials(assets);
    CameraRigTemplate::Register(templates);
    EnvironmentTemplates::Register(templates, assets);
    AnnouncementLabelTemplate::Register(templates);
    CharacterTemplate::Register(templates, assets, engine.GetTime());
    CounterTemplate::Register(templates);
    RivalCharacterTemplate::Register(templates, assets, engine.GetTime());
    SniperTemplates::Register(templates, assets);
    TrackGroundTemplate::Register(templates);
    ShopTileTemplate::Register(templates);
    FeatureUnlockWidgetTemplate::Register(templates);
    ScriptableInspectorTemplates::Register(templates);
    return true;
}

}  // namespace content
