/*
 * Sets up a headless engine for the editor tests and gives them scripted input, the live record
 * and lookups into the editor's object tree. SetUp prepares preferences, input, templates and the
 * record catalog; Build then binds, composes, lays out and injects, in that order. Rows exist once
 * the window has been opened and a frame has run, so a test calls Build, then OpenAndDraw, then
 * looks up rows. Edits through a row land in the record that Movement returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/InspectorLayout.h"
#include "content/templates/ScriptableInspectorTemplates.h"
#include "engine/Engine.h"
#include "engine/data/RecordCatalog.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextInput.h"
#include "game/devtools/ScriptableInspectorConfig.h"
#include "game/devtools/ScriptableInspectorFieldWidget.h"
#include "game/devtools/ScriptableInspectorNameWidget.h"
#include "game/devtools/ScriptableInspectorWindow.h"
#include "game/frame/Game.h"
#include "game/run/MovementConfig.h"
#include "game/shared/Window.h"
#include "tests/support/TableInstaller.h"

namespace test {

/// Hands the events queued since the last frame to the next frame's poll.
class QueuedInput final : public engine::InputSource {
public:
    engine::InputEvents next;
    void Poll(long long /*frame*/, engine::InputEvents& events) override {
        events.pointer.insert(events.pointer.end(), next.pointer.begin(), next.pointer.end());
        events.keys.insert(events.keys.end(), next.keys.begin(), next.keys.end());
        // Clearing delivers each event once: a Down queued for one frame is not repeated in the
        // next.
        next = {};
    }
};

/// The record editor's window as the game builds it, over a catalog holding the mover's record with
/// the limits its binding line gives it.
class InspectorScene : public testing::Test {
protected:
    // A sixteenth of a second is exact in binary, so adding up frames brings no rounding: 12
    // frames are exactly 0.75 s.
    static constexpr float kDt = 1.0f / 16.0f;

    void SetUp() override {
        engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
        auto source = std::make_unique<QueuedInput>();
        // The raw pointer is taken before the move, since the engine owns the source afterwards.
        // Tests queue events through it.
        input = source.get();
        engine.SetInputSource(std::move(source));
        // A derived fixture may have registered the content's templates before calling this, so
        // they are registered here only when absent.
        if (!engine.GetTemplates().Has("ScriptableInspectorFieldWidget"))
            content::ScriptableInspectorTemplates::Register(engine.GetTemplates());
        movementInstaller->ListRecords(records);
    }

    /// Builds the editor listing `configs` and injects it.
    void Build(std::vector<std::string> configs) {
        config.configs = std::move(configs);
        game::Game::BindFacilities(container, engine);
        container.BindInstance(config);
        container.BindInstance(records);
        ASSERT_TRUE(container.Compose());
        engine::Scene& scene = *engine.GetScenes().GetActiveScene();
        content::BuildInspectorLayout(scene);
        root = scene.Find("ScriptableInspector");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(container.InjectAll(root->GetComponentsInChildren<engine::Component>(true)));
        window = root->GetComponent<game::Window>();
        scrollView = root->FindChild("ScrollView");
        ASSERT_NE(window, nullptr);
        ASSERT_NE(scrollView, nullptr);
    }

    void Frame() { engine.Frame(kDt); }

    /// Opens the window and runs the frame in which the list makes its rows.
    void OpenAndDraw() {
        window->Open();
        Frame();
    }

    // Gives the matches in tree order: two for a record listed twice, none before the first
    // opening. Widgets with no target field yet are passed over.
    std::vector<game::ScriptableInspectorFieldWidget*> Rows(const std::string& fieldName) {
        std::vector<game::ScriptableInspectorFieldWidget*> found;
        for (auto* row : root->GetComponentsInChildren<game::ScriptableInspectorFieldWidget>(true))
            if (row->TargetField() != nullptr && row->TargetField()->Name() == fieldName)
                found.push_back(row);
        return found;
    }

    // Throws when there is no match, as a reference cannot be null; with duplicates the first row
    // wins.
    game::ScriptableInspectorFieldWidget& Row(const std::string& fieldName) {
        auto rows = Rows(fieldName);
        if (rows.empty())
            throw std::runtime_error("no row for " + fieldName);
        return *rows.front();
    }

    std::vector<std::string> Headings() {
        std::vector<std::string> names;
        for (auto* heading : root->GetComponentsInChildren<game::ScriptableInspectorNameWidget>(true))
            names.push_back(heading->Name());
        return names;
    }

    // The live record and not a copy, so tests can both check edits here and change values behind
    // the editor's back.
    game::MovementConfig& Movement() { return movementInstaller->config; }

    // Declared first, so it is destroyed after the container and the other members here.
    engine::Engine engine;
    QueuedInput* input = nullptr;
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::MovementConfig>> movementInstaller =
        TableInstaller<game::MovementConfig>("MovementInstaller");
    engine::RecordCatalog records;
    game::ScriptableInspectorConfig config;
    engine::GameObject* root = nullptr;
    engine::GameObject* scrollView = nullptr;
    game::Window* window = nullptr;
};

}  // namespace test
