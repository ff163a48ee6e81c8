#include "app/CompositionCheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/scenes/CoreLayout.h"
#include "content/scenes/InspectorLayout.h"
#include "content/scenes/PublisherLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/frame/Game.h"
#include "game/publisher/VornRemoteConfig.h"

namespace app {

namespace {

constexpr const char* kEditorList = "devtools/inspector.json";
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
        for (const engine::LogLine& line : heard.Lines())
            if (line.level == engine::LogLevel::Error)
                std::fprintf(stderr, "[error] %s\n", line.text.c_str());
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
    if (const auto* records = game.GetContainer()->Resolve<engine::RecordCatalog>())
        CheckEditorList(dir, *records);
    CheckFlagFeatures(dir, game.AuthoredRecord<game::VornRemoteConfig>());
}

}  // namespace

}  // namespace app
