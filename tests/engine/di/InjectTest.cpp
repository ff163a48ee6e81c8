/*
 * Checks injection into objects the container did not create, such as labels in a scene. Inject
 * resolves the parameters of an object's Construct and calls it, while InjectAll walks a list of
 * base pointers and does so for the entries that derive from Injected. Both need a composed
 * container and return false on failure. Services bound on request are created when the first
 * injected object needs them and shared after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injected.h"
#include "tests/engine/di/Journal.h"

namespace {

using test::Journal;

struct TranslationConfig {
    int language = 0;
};
struct ITranslationService {
    virtual ~ITranslationService() = default;
};
class TranslationService : public ITranslationService {
public:
    TranslationService() { Journal().push_back("new Translation"); }

private:
    friend class engine::ContainerAccess;
    void Construct(const TranslationConfig&) { Journal().push_back("construct Translation"); }
};
struct IGoldService {
    virtual ~IGoldService() = default;
};

// Stands in for the engine's component base: InjectAll only sees the base type.
struct Node {
    virtual ~Node() = default;
};

// Deriving from Injected with its own type is what makes a label recognisable to InjectAll, which
// is given only Node pointers. Construct stays private and is reached through the friend
// declaration.
class TranslatedLabel : public Node, public engine::Injected<TranslatedLabel> {
public:
    ITranslationService* Translation() const { return _translation; }
    const TranslationConfig* Config() const { return _config; }
    int Constructs() const { return _constructs; }

private:
    friend class engine::ContainerAccess;
    void Construct(ITranslationService& translation, const TranslationConfig& config) {
        _translation = &translation;
        _config = &config;
        ++_constructs;
    }
    ITranslationService* _translation = nullptr;
    const TranslationConfig* _config = nullptr;
    int _constructs = 0;
};

// Asks for IGoldService, which the fixture leaves unbound, so injecting it fails.
class GoldLabel : public Node, public engine::Injected<GoldLabel> {
public:
    int Constructs() const { return _constructs; }

private:
    friend class engine::ContainerAccess;
    void Construct(IGoldService&) { ++_constructs; }
    int _constructs = 0;
};

// A Node without the Injected base, which InjectAll has to pass over without an error.
struct Decoration : Node {};

class Inject : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        container.BindInstance(config);
        container.Bind<ITranslationService, TranslationService>();
        ASSERT_TRUE(container.Compose());
    }
    // Declared before the container so that it is destroyed after it, since the container holds
    // its address.
    TranslationConfig config;
    engine::Container container;
    engine::LogCapture log;
};

// The translation service is not eager, so the journal is free of it until Inject needs it. The
// Resolve call below must return the object made for the label.
TEST_F(Inject, AnObjectTheContainerDidNotCreateReceivesTheBoundInstances) {
    TranslatedLabel label;
    EXPECT_FALSE(test::JournalHas("new Translation"));
    ASSERT_TRUE(container.Inject(label));
    EXPECT_EQ(label.Constructs(), 1);
    EXPECT_EQ(label.Config(), &config);
    EXPECT_EQ(label.Translation(), container.Resolve<ITranslationService>());
    // The on-request service was made for the label, and only once.
    EXPECT_EQ(test::JournalCount("new Translation"), 1);
    EXPECT_EQ(test::JournalCount("construct Translation"), 1);
}

TEST_F(Inject, AMissingBindingNamesTheObjectAndSkipsItsConstruct) {
    GoldLabel label;
    EXPECT_FALSE(container.Inject(label));
    // Construct takes references, so it cannot be called with one missing. The label stays as it
    // was.
    EXPECT_EQ(label.Constructs(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "di: no binding for IGoldService, asked for by GoldLabel::Construct"),
              1);
}

TEST_F(Inject, InjectAllInjectsEveryInjectableAndSkipsTheRest) {
    std::vector<std::unique_ptr<Node>> scene;
    scene.push_back(std::make_unique<TranslatedLabel>());
    scene.push_back(std::make_unique<Decoration>());
    // A null entry is skipped like a node that is not injectable, and InjectAll still returns
    // true. The two labels are at indexes 0 and 3.
    scene.push_back(nullptr);
    scene.push_back(std::make_unique<TranslatedLabel>());
    ASSERT_TRUE(container.InjectAll(scene));
    auto* first = dynamic_cast<TranslatedLabel*>(scene[0].get());
    auto* second = dynamic_cast<TranslatedLabel*>(scene[3].get());
    EXPECT_EQ(first->Constructs(), 1);
    EXPECT_EQ(second->Constructs(), 1);
    EXPECT_EQ(first->Translation(), second->Translation());
}

// A failure ends the walk but undoes nothing: the label before it keeps its injection, the one
// after it is not reached, and one error is logged. The list holds plain pointers here, so
// InjectAll works with those as well as with unique_ptr.
TEST_F(Inject, InjectAllStopsAtTheFirstFailure) {
    TranslatedLabel before, after;
    GoldLabel broken;
    std::vector<Node*> scene{&before, &broken, &after};
    EXPECT_FALSE(container.InjectAll(scene));
    EXPECT_EQ(before.Constructs(), 1);
    EXPECT_EQ(after.Constructs(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Does not use the fixture, whose SetUp would already have composed the container.
TEST(InjectBeforeComposition, IsRefusedWithALine) {
    engine::LogCapture log;
    engine::Container container;
    TranslatedLabel label;
    EXPECT_FALSE(container.Inject(label));
    EXPECT_EQ(label.Constructs(), 0);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "di: TranslatedLabel injected before the container was composed"),
        1);
}

}  // namespace
