/*
 * Tests how scenes are requested, built, activated and unloaded. The fixture registers builder
 * functions, and an async load or unload request takes effect in CompleteSceneOperations, which
 * runs the builders and then the notifications. Builders, a Probe and the subscribers write to one
 * journal, so a test can check the order of the whole sequence. LoadScene, in contrast, hands back
 * its scene at once, and tests use it where the timing is not the point.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Probe.h"

namespace {

using Journal = std::vector<std::string>;

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // Boot and Core get build indices 0 and 1 and can be requested by either name or index.
        // Stage is registered without an index, and the tests ask for it by name.
        scenes.RegisterScene("Boot", 0, [this](engine::Scene& s) {
            journal.push_back("build Boot");
            s.CreateGameObject("Loader").AddComponent<test::Probe>(journal, "loader");
        });
        scenes.RegisterScene("Core", 1, [this](engine::Scene& s) {
            journal.push_back("build Core");
            // New objects of a loading scene belong to it, whichever scene is active.
            scenes.CreateGameObject("Services");
            (void)s;
        });
        // Writes no build line, so a load of Stage shows in the journal through its loaded line
        // alone.
        scenes.RegisterScene("Stage", [](engine::Scene& s) { s.CreateGameObject("Ground"); });
        scenes.OnSceneLoaded().Subscribe(this, [this](engine::Scene& s, engine::LoadSceneMode) {
            journal.push_back("loaded " + s.GetName());
        });
        scenes.OnSceneUnloaded().Subscribe(
            this, [this](engine::Scene& s) { journal.push_back("unloaded " + s.GetName()); });
    }

    // Declared before scenes and so destroyed after it: the probe and the subscribers refer to
    // this journal while the manager is torn down.
    Journal journal;
    engine::SceneManager scenes;
};

TEST_F(SceneLoading, LoadCompletesAtTheSceneStepNotWhenRequested) {
    auto operation = scenes.LoadSceneAsync("Boot");
    operation->Completed().Subscribe(
        this, [this](engine::SceneOperation& op) { journal.push_back("completed " + op.SceneName()); });
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 0u);
    // Update and late update on their own must not carry out the request, so the journal is still
    // empty after both.
    scenes.RunUpdate();
    scenes.RunLateUpdate();
    EXPECT_TRUE(journal.empty());

    scenes.CompleteSceneOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    // The builder's line precedes the Awake line because it is written before the probe is added.
    // The operation's own completion comes last, after the notification to the manager's
    // subscribers.
    EXPECT_EQ(journal,
              (Journal{"build Boot", "loader.Awake", "loader.OnEnable", "loaded Boot", "completed Boot"}));
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(operation->GetScene()->GetBuildIndex(), 0);
    // The first scene loaded becomes the active one.
    EXPECT_EQ(scenes.GetActiveScene(), operation->GetScene());
}

TEST_F(SceneLoading, RequestsCompleteInOrderAndThoseMadeByNotificationsWaitForTheNextStep) {
    // Subscribed under a different key from the one used in SetUp, and meant to run alongside that
    // subscriber. Both requests are made in the middle of a scene step, which must leave them
    // queued.
    scenes.OnSceneLoaded().Subscribe(&journal, [this](engine::Scene& s, engine::LoadSceneMode) {
        if (s.GetName() == "Core") {
            scenes.LoadSceneAsync("Stage");
            scenes.UnloadSceneAsync(0);
        }
    });
    // Index 0 names Boot, the first request, so it is built first and becomes the active scene.
    scenes.LoadSceneAsync(0);
    scenes.LoadSceneAsync("Core");
    scenes.CompleteSceneOperations();
    EXPECT_EQ(journal, (Journal{"build Boot", "loader.Awake", "loader.OnEnable", "loaded Boot", "build Core",
                                "loaded Core"}));
    EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Boot");
    // Core's builder creates Services through the manager while Boot is active, so finding it in
    // Core and not in Boot shows that the scene being built takes precedence.
    EXPECT_EQ(scenes.GetSceneByName("Core")->Find("Services")->GetName(), "Services");
    EXPECT_EQ(scenes.GetSceneByName("Boot")->Find("Services"), nullptr);

    journal.clear();
    scenes.CompleteSceneOperations();
    // The queued load runs before the queued unload, in the order of the requests. The probe gets
    // OnDisable before OnDestroy, and both come before the unloaded notification.
    EXPECT_EQ(journal, (Journal{"loaded Stage", "loader.OnDisable", "loader.OnDestroy", "unloaded Boot"}));
    EXPECT_EQ(scenes.GetSceneByName("Boot"), nullptr);
    // The active scene went with Boot; the first remaining one took over.
    EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Core");
    EXPECT_EQ(scenes.SceneCount(), 2u);
}

TEST_F(SceneLoading, UnloadThenLoadOfTheSameSceneGivesAFreshCopy) {
    scenes.LoadScene("Stage");
    engine::Ref<engine::GameObject> oldGround(scenes.GetSceneByName("Stage")->Find("Ground"));
    scenes.UnloadSceneAsync("Stage");
    // Stage is still loaded when this is queued, but the unload ahead of it will take that copy
    // away, so the load has to build a new one. One scene is left, with a Ground of its own, and
    // the old reference is dead.
    auto reload = scenes.LoadSceneAsync("Stage");
    scenes.CompleteSceneOperations();
    EXPECT_FALSE(oldGround.IsAlive());
    EXPECT_EQ(scenes.SceneCount(), 1u);
    ASSERT_NE(reload->GetScene(), nullptr);
    EXPECT_NE(reload->GetScene()->Find("Ground"), nullptr);
}

TEST_F(SceneLoading, ActiveSceneCanBeChosenAndReceivesNewObjects) {
    scenes.LoadScene("Boot");
    engine::Scene* stage = scenes.LoadScene("Stage");
    ASSERT_NE(stage, nullptr);
    std::vector<engine::Scene*> changed;
    // Subscribed after both loads, so the list holds just the change made by SetActiveScene below.
    scenes.OnActiveSceneChanged().Subscribe(this, [&](engine::Scene& s) { changed.push_back(&s); });
    EXPECT_TRUE(scenes.SetActiveScene(*stage));
    EXPECT_EQ(changed, (std::vector<engine::Scene*>{stage}));
    engine::GameObject& made = scenes.CreateGameObject("Made");
    EXPECT_EQ(&made.GetScene(), stage);
}

TEST_F(SceneLoading, NewObjectsGoWhereTheyAreToldWhicheverSceneIsActive) {
    engine::Scene* boot = scenes.LoadScene("Boot");
    engine::Scene* stage = scenes.LoadScene("Stage");
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(scenes.GetActiveScene(), boot);
    engine::GameObject& made = scenes.CreateGameObject(*stage, "Made");
    EXPECT_EQ(&made.GetScene(), stage);
    EXPECT_EQ(made.GetParent(), nullptr);
    // A parent's scene wins over the one named.
    engine::GameObject& child = scenes.CreateGameObject(*boot, "Child", &made.GetTransform());
    EXPECT_EQ(&child.GetScene(), stage);
    EXPECT_EQ(child.GetParent(), &made);
    // The two roots are Ground, from Stage's builder, and Made; Child hangs below Made and is not
    // counted.
    EXPECT_EQ(stage->RootCount(), 2u);
}

TEST_F(SceneLoading, SingleModeUnloadsEveryOtherScene) {
    scenes.LoadScene("Boot");
    scenes.LoadScene("Core");
    // Boot and Core are loaded at this point. One scene step replaces both, and Stage becomes
    // active because the scene that was active is gone.
    auto operation = scenes.LoadSceneAsync("Stage", engine::LoadSceneMode::Single);
    scenes.CompleteSceneOperations();
    EXPECT_EQ(scenes.SceneCount(), 1u);
    EXPECT_EQ(scenes.GetActiveScene(), operation->GetScene());
}

struct BadRequest {
    const char* name;
    // Takes the manager as an argument because the table of cases is built before any fixture, and
    // its manager, exists.
    std::function<std::shared_ptr<engine::SceneOperation>(engine::SceneManager&)> request;
    engine::LogLevel level;
    const char* fragment;
};

class SceneRequestErrors : public SceneLoading, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(SceneRequestErrors, FailWithOneLogLineAndNeverComplete) {
    // Opened before the request is made, so the line is caught whether it is logged at the request
    // or at the scene step.
    engine::LogCapture log;
    auto operation = GetParam().request(scenes);
    bool completed = false;
    operation->Completed().Subscribe(this, [&](engine::SceneOperation&) { completed = true; });
    scenes.CompleteSceneOperations();
    EXPECT_TRUE(operation->Failed());
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.Count(GetParam().level, GetParam().fragment), 1);
    // Counts lines of every level, so a second message with a different text or level fails the
    // test as well.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(scenes.SceneCount(), 0u);
}

// Requests to load something unknown log errors, while unloads with nothing to unload log
// warnings. Core is registered but not loaded in its row, which sets it apart from an unknown
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneRequestErrors,
    ::testing::Values(BadRequest{"LoadUnknownName", [](auto& s) { return s.LoadSceneAsync("Nowhere"); },
                                 engine::LogLevel::Error, "\"Nowhere\""},
                      BadRequest{"LoadUnknownIndex", [](auto& s) { return s.LoadSceneAsync(42); },
                                 engine::LogLevel::Error, "build index 42"},
                      BadRequest{"UnloadNotLoaded", [](auto& s) { return s.UnloadSceneAsync("Core"); },
                                 engine::LogLevel::Warning, "not loaded"},
                      BadRequest{"UnloadUnknownIndex", [](auto& s) { return s.UnloadSceneAsync(7); },
                                 engine::LogLevel::Warning, "build index 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoading, ObjectsWithoutAnySceneGetAnUntitledOne) {
    // No scene has been loaded here, so the manager has to make one to hold the object, and that
    // scene becomes active.
    engine::GameObject& object = scenes.CreateGameObject("Lonely");
    EXPECT_EQ(object.GetScene().GetName(), "Untitled");
    EXPECT_EQ(scenes.GetActiveScene(), &object.GetScene());
}

TEST_F(SceneLoading, SceneRefDiesWithItsScene) {
    // The reference does not keep the scene loaded: after the unload it reports itself dead and
    // gives null.
    engine::Ref<engine::Scene> stage(scenes.LoadScene("Stage"));
    EXPECT_TRUE(stage.IsAlive());
    scenes.UnloadSceneAsync("Stage");
    scenes.CompleteSceneOperations();
    EXPECT_FALSE(stage.IsAlive());
    EXPECT_EQ(stage.Get(), nullptr);
}

}  // namespace
