/*
 * Checks what the container does with wrong or badly timed wiring. Missing bindings, double
 * bindings and a null installer make Compose return false, and Resolve then gives null. Calls made
 * too early or too late are refused or ignored, and composing twice is harmless. Each problem
 * leaves a log line, which the tests compare with expected text, so rewording a message or
 * renaming a class used here means changing both sides. The journal shows whether any service was
 * created along the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "tests/engine/di/Journal.h"

namespace {

using test::Journal;

struct GoldConfig {
    int reward = 0;
};
struct IGoldService {
    virtual ~IGoldService() = default;
};
class GoldService : public IGoldService {
public:
    GoldService() { Journal().push_back("new Gold"); }

private:
    friend class engine::ContainerAccess;
    // The parameter is unnamed because only its type matters: it makes GoldConfig a dependency.
    // UnlockablesService needs IGoldService in the same way, giving a chain of two steps in which
    // either link can be left out.
    void Construct(const GoldConfig&) { Journal().push_back("construct Gold"); }
};
struct IUnlockablesService {
    virtual ~IUnlockablesService() = default;
};
class UnlockablesService : public IUnlockablesService {
public:
    UnlockablesService() { Journal().push_back("new Unlockables"); }

private:
    friend class engine::ContainerAccess;
    void Construct(IGoldService&) { Journal().push_back("construct Unlockables"); }
};

class ContainerErrors : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // Collects log lines while it exists. As a fixture member it is new for each test, so counts
    // start at zero.
    engine::LogCapture log;
};

// One way of leaving a binding out. The name becomes part of the test's name, so it must be unique
// and made of letters and digits. bind receives a config owned by the test body, which therefore
// outlives the lambda.
struct MissingCase {
    const char* name;
    std::function<void(engine::Container&, GoldConfig&)> bind;
    const char* line;
};

// Joins the shared fixture with the parameter interface, so the cases get the same log capture and
// journal reset as the plain tests.
class MissingBinding : public ContainerErrors, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingBinding, StopsCompositionWithOneLineNamingTheTypeAndWhoAskedAndCreatesNothing) {
    GoldConfig config;
    engine::Container container;
    GetParam().bind(container, config);
    EXPECT_FALSE(container.Compose());
    // The total is checked as well as the expected text, so a second, different error would fail
    // the test too. It has to be read before the Resolve below, which logs an error of its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().line), 1) << "got: " << log.Lines().front().text;
    // Dependencies are checked before anything is created, so a failed composition leaves no
    // half-built services, not even eager ones.
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(container.Resolve<IUnlockablesService>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: IUnlockablesService asked for but composition failed"),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingBinding,
    ::testing::Values(
        MissingCase{"MissingInterface",
                    [](engine::Container& c, GoldConfig&) {
                        c.Bind<IUnlockablesService, UnlockablesService>().Eager();
                    },
                    "di: no binding for IGoldService, asked for by UnlockablesService::Construct"},
        MissingCase{"MissingRecord",
                    [](engine::Container& c, GoldConfig&) {
                        // IGoldService is found this time and the search goes one level deeper.
                        // GoldConfig is what is missing, so the line names GoldService as the one
                        // asking and not the eager service where the search began.
                        c.Bind<IUnlockablesService, UnlockablesService>().Eager();
                        c.Bind<IGoldService, GoldService>();
                    },
                    "di: no binding for GoldConfig, asked for by GoldService::Construct"},
        // Checked even though nothing would ask for it yet: a later request must not fail mid-game.
        MissingCase{"MissingBelowAnOnRequestService",
                    [](engine::Container& c, GoldConfig& config) {
                        c.BindInstance(config);
                        c.Bind<IUnlockablesService, UnlockablesService>();
                    },
                    "di: no binding for IGoldService, asked for by UnlockablesService::Construct"}),
    [](const auto& info) { return std::string(info.param.name); });

class FirstGoldInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        container.Bind<IGoldService, GoldService>();
    }
};
// The class name is part of the expected message, because the container reports which installer
// made the repeated binding.
class SecondGoldInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        container.Bind<IGoldService, GoldService>();
    }
};

TEST_F(ContainerErrors, ASecondBindingOfOneInterfaceNamesTheInstallerAndFailsComposition) {
    GoldConfig config;
    FirstGoldInstaller first;
    SecondGoldInstaller second;
    engine::Container container;
    container.BindInstance(config);
    container.Install({&first, &second});
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "di: IGoldService is bound twice, again by SecondGoldInstaller; the first binding stays"),
        1);
    // The duplicate was reported when it was bound. Compose fails because of it without logging
    // again, so the total stays at 1.
    EXPECT_FALSE(container.Compose());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(Journal().empty());
}

// Bound directly and not through an installer, so the message has no "again by" part. The first
// binding stays registered, yet Resolve gives null because composition failed.
TEST_F(ContainerErrors, ASecondInstanceBindingOfOneRecordFailsComposition) {
    GoldConfig first{1}, second{2};
    engine::Container container;
    container.BindInstance(first);
    container.BindInstance(second);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: GoldConfig is bound twice; the first binding stays"),
              1);
    EXPECT_FALSE(container.Compose());
    EXPECT_EQ(container.Resolve<GoldConfig>(), nullptr);
}

TEST_F(ContainerErrors, AMissingInstallerInTheListFailsComposition) {
    FirstGoldInstaller first;
    engine::Container container;
    // Positions in the message count from 1, so the null at index 1 is reported as installer 2 of
    // 2.
    container.Install({&first, nullptr});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: installer 2 of 2 in the list is missing"), 1);
    EXPECT_FALSE(container.Compose());
}

TEST_F(ContainerErrors, ResolvingBeforeCompositionOrWithoutABindingGivesNullAndALine) {
    GoldConfig config;
    engine::Container container;
    container.BindInstance(config);
    // Asking too early is answered with null and a line, but it does not spoil the container: the
    // Compose below still succeeds and the same request then works.
    EXPECT_EQ(container.Resolve<GoldConfig>(), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "di: GoldConfig asked for before the container was composed"), 1);

    ASSERT_TRUE(container.Compose());
    EXPECT_EQ(container.Resolve<GoldConfig>(), &config);
    EXPECT_EQ(container.Resolve<IGoldService>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: no binding for IGoldService, asked for by Resolve"), 1);
}

// An empty container composes successfully. Later bindings are dropped, and Bind must still return
// something Eager can be called on, as the chained call shows.
TEST_F(ContainerErrors, BindingAfterCompositionIsIgnoredWithALine) {
    GoldConfig config;
    engine::Container container;
    ASSERT_TRUE(container.Compose());
    container.BindInstance(config);
    container.Bind<IGoldService, GoldService>().Eager();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: binding GoldConfig after composition is ignored"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "di: binding IGoldService after composition is ignored"), 1);
    EXPECT_FALSE(container.IsBound<IGoldService>());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ContainerErrors, ComposingTwiceCreatesNothingTwice) {
    GoldConfig config;
    engine::Container container;
    container.BindInstance(config);
    container.Bind<IGoldService, GoldService>().Eager();
    ASSERT_TRUE(container.Compose());
    // The second call reports success because the container is already in the composed state. It
    // warns and leaves the existing services alone.
    EXPECT_TRUE(container.Compose());
    EXPECT_EQ(test::JournalCount("new Gold"), 1);
    EXPECT_EQ(test::JournalCount("construct Gold"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already composed"), 1);
}

}  // namespace
