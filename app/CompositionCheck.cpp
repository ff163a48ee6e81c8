#include "app/CompositionCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/looks/LookAssets.h"
#include "content/scenes/CoreLayout.h"
#include "content/scenes/InspectorLayout.h"
#include "content/scenes/PublisherLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/frame/Game.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/publisher/VornRemoteConfig.h"
#include "game/publisher/VornRemoteConfigController.h"
#include "game/shared/StageConfig.h"
#include "game/translation/Translatable3DLabel.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/translation/TranslationConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "publisherkit/MoxRemoteFile.h"

namespace app {

namespace {

constexpr const char* kEditorList = "devtools/inspector.json";
constexpr const char* kRemoteValues = "publisher/remote_values.json";
// The frame that loads the game scene composes it; a few more cover a load that takes its time.
constexpr int kFramesToCompose = 4;

void CheckEditorList(const std::string& dir, const engine::RecordCatalog& records) {
    nlohmann::ordered_json list;
    if (!engine::ReadJsonFile(dir + "/" + kEditorList, list).ok || !list.contains("configs") ||
        !list["configs"].is_array())
        return;  // the reading pass has said what is wrong with the file
    for (std::size_t i = 0; i < list["configs"].size(); ++i) {
        const auto& name = list["configs"][i];
        if (name.is_string() && records.Find(name.get<std::string>()) == nullptr)
            engine::log::Error(
                "content: {}/{}: field \"configs[{}]\": \"{}\" is not a record any installer of core.json "
                "binds",
                dir, kEditorList, i, name.get<std::string>());
    }
}

void CheckFlagFeatures(const std::string& dir, const game::VornRemoteConfig* flags) {
    if (flags == nullptr)
        return;
    for (const content::FeatureTag& tag : content::FeatureTags()) {
        const bool held = std::any_of(flags->configurableFeatures.begin(), flags->configurableFeatures.end(),
                                      [&](const auto& f) { return f.featureId == tag.featureId; });
        if (!held)
            engine::log::Error(
                "content: {}/publisher/remote_config.json: the interface's object \"{}\" follows the flag "
                "\"{}\", which the flags' record does not hold, so it reads as off",
                dir, tag.objectName, tag.featureId);
    }
}

/// A flag's remote value that does not read as one leaves the flag at its authored state, whatever the
/// publisher meant.
void CheckFlagValues(const std::string& dir, const game::VornRemoteConfig* flags) {
    publisherkit::MoxRemoteFetch fetch;
    std::string error;
    if (flags == nullptr || !publisherkit::ReadMoxRemoteFile(dir + "/" + kRemoteValues, fetch, error))
        return;  // the reading pass has said what is wrong with the file
    for (const auto& feature : flags->configurableFeatures) {
        const auto it = fetch.values.find(feature.featureId);
        if (it != fetch.values.end() && !game::VornRemoteConfigController::IsFlagText(it->second))
            engine::log::Error(
                "content: {}/{}: field \"values.{}\": expected true or false (or 1 or 0) for the flag, got "
                "\"{}\"; the flag keeps its authored state",
                dir, kRemoteValues, feature.featureId, it->second);
    }
}

/// "CoreCanvas/MainMenu/SettingsButton/Icon": a layout's object by where it hangs, since many are "Icon".
std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.GetName();
    for (const engine::GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent())
        path = up->GetName() + "/" + path;
    return path;
}

/// A picture only a layout names shows as a bare tinted rectangle when its file is gone.
void CheckSprites(const std::string& dir, engine::Scene& scene) {
    std::map<std::string, std::string> asked;
    for (auto* root : scene.GetRootObjects())
        for (auto* image : root->GetComponentsInChildren<engine::Image>(true))
            if (!image->SpriteId().empty())
                asked.emplace(image->SpriteId(), ObjectPath(image->GetGameObject()));
    for (const auto& [sprite, object] : asked) {
        const std::string file = std::string(content::LookAssets::kIconFolder) + "/" + sprite + ".svg";
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(dir + "/" + file, ignored))
            engine::log::Error("content: {}/{}: is missing, and the image on \"{}\" shows the picture \"{}\"",
                               dir, file, object, sprite);
    }
}

/// Every text code the game will look up, with where it is named: the labels of the composed scene and
/// the tutorial's steps. A code the table lacks shows as the code itself ("START" on the play button).
std::map<std::string, std::string> CodesAsked(const std::string& dir, engine::Scene& scene,
                                              const game::TutorialConfig* tutorial) {
    std::map<std::string, std::string> codes;
    for (auto* root : scene.GetRootObjects()) {
        for (auto* label : root->GetComponentsInChildren<game::TranslatableUILabel>(true))
            codes.emplace(label->translationCode,
                          "the interface's label on \"" + label->GetGameObject().GetName() + "\"");
        for (auto* label : root->GetComponentsInChildren<game::Translatable3DLabel>(true))
            codes.emplace(label->translationCode,
                          "the world label on \"" + label->GetGameObject().GetName() + "\"");
    }
    if (tutorial != nullptr)
        for (std::size_t i = 0; i < tutorial->states.size(); ++i) {
            const auto& step = tutorial->states[i];
            const std::string where =
                dir + "/tutorial/tutorial.json: field \"states[" + std::to_string(i) + "].";
            if (step.showWindow) {
                codes.emplace(step.windowTitle, where + "windowTitle\"");
                codes.emplace(step.windowBody, where + "windowBody\"");
            }
            if (step.showPopUp)
                codes.emplace(step.popUpText, where + "popUpText\"");
        }
    codes.erase("");
    return codes;
}

void CheckCodes(const std::string& dir, const std::map<std::string, std::string>& codes,
                game::TranslationConfig* translation) {
    if (translation == nullptr)
        return;
    for (const std::string& language : translation->GetSupportedLanguages()) {
        const auto& texts = translation->GetLanguageData(language);
        for (const auto& [code, where] : codes)
            if (!texts.contains(code))
                engine::log::Error("content: {}/{}: has no \"{}\" text of \"{}\", which {} shows", dir,
                                   translation->translationCSV, language, code, where);
    }
}

/// A stage whose environment is not authored shows no ground, sides or backdrop.
void CheckEnvironments(const std::string& dir, const std::vector<game::StageConfig>* stages,
                       const game::EnvironmentConfig* environments) {
    if (stages == nullptr || environments == nullptr)
        return;
    for (std::size_t i = 0; i < stages->size(); ++i) {
        const std::string& id = (*stages)[i].environment;
        const bool held = std::any_of(environments->environments.begin(), environments->environments.end(),
                                      [&](const auto& e) { return e.id == id; });
        if (!held)
            engine::log::Error(
                "content: {}/stages/stages.json: stage {} of the chosen set names environment \"{}\", which "
                "presentation/environment.json does not hold",
                dir, i, id);
    }
}

}  // namespace

namespace {

void Compose(const std::string& dir);

}  // namespace

void CheckComposition(const std::string& dir) {
    // A composed game talks as it starts; of that only the problems belong in the check's report.
    engine::log::SetConsoleEnabled(false);
    {
        engine::LogCapture heard;
        Compose(dir);
        engine::log::SetConsoleEnabled(true);
        // The container speaks of bindings; an author fixes them in the list of installers.
        for (const engine::LogLine& line : heard.Lines())
            if (line.level == engine::LogLevel::Error)
                std::fprintf(
                    stderr, "[error] %s%s\n",
                    line.text.rfind("di: ", 0) == 0 ? ("content: " + dir + "/core.json: ").c_str() : "",
                    line.text.c_str());
    }
}

namespace {

void Compose(const std::string& dir) {
    engine::Engine engine(1);
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    if (!content::RegisterAll(engine, dir))
        return;
    game::Game game(engine, dir);
    // The layout tags the flags' objects, so a name that finds none is reported as it is built.
    game.SetLayoutBuilder([](engine::Scene& scene) {
        content::BuildCoreLayout(scene);
        content::BuildInspectorLayout(scene);
    });
    if (!game.Start())
        return;
    for (int frame = 0; frame < kFramesToCompose && !game.IsComposed() && !game.CompositionFailed(); ++frame)
        engine.Frame(1.0f / 60.0f);
    if (!game.IsComposed()) {
        // The container named what it missed and who asked for it.
        if (!game.CompositionFailed())
            engine::log::Error("content: {}/core.json: the game scene \"{}\" did not compose", dir,
                               game::Game::kCoreSceneName);
        return;
    }
    engine::Container& container = *game.GetContainer();
    if (const auto* records = container.Find<engine::RecordCatalog>())
        CheckEditorList(dir, *records);
    if (engine::Scene* scene = engine.GetScenes().GetSceneByName(game::Game::kCoreSceneName)) {
        CheckCodes(dir, CodesAsked(dir, *scene, container.Find<game::TutorialConfig>()),
                   container.Find<game::TranslationConfig>());
        CheckSprites(dir, *scene);
    }
    CheckEnvironments(dir, container.Find<std::vector<game::StageConfig>>(),
                      container.Find<game::EnvironmentConfig>());
    CheckFlagFeatures(dir, game.AuthoredRecord<game::VornRemoteConfig>());
    CheckFlagValues(dir, game.AuthoredRecord<game::VornRemoteConfig>());
}

}  // namespace

}  // namespace app
