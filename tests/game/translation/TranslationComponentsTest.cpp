/*
 * Checks how labels and buttons in a scene follow the translation service. The fixture makes the
 * service first, then opens a scene, and helpers add components and inject them by hand. A button
 * press goes to the service, which raises its change event, and the subscribed labels then fetch
 * their new text. Interface labels are already right after injection, while world labels and
 * buttons need a frame to start, so several tests run one before acting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/translation/Translatable3DLabel.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/translation/TranslationCurrentLanguageLabel.h"
#include "game/translation/TranslationNextLanguageButton.h"
#include "game/translation/TranslationPreviousLanguageButton.h"
#include "tests/game/translation/TranslationFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

/// A scene with one of each component, injected as the game scene's components are.
class TranslationComponents : public testing::Test {
protected:
    // Asking for the service composes the container and picks the language, so components injected
    // later find it chosen. With no expected languages and nothing stored, the start is English.
    void SetUp() override {
        service = f.Service();
        ASSERT_NE(service, nullptr);
        f.engine.GetScenes().CreateScene("Core");
    }

    template <typename T>
    T& Inject(T& component) {
        EXPECT_TRUE(f.container.Inject(component));
        return component;
    }

    // The text label is added before the translatable, and the code is set before injection,
    // because injection alone already replaces the authored text.
    engine::TextLabel& UiLabel(const std::string& code, const std::string& authored) {
        auto& object = f.engine.GetScenes().CreateGameObject("Label " + code);
        auto& label = object.AddComponent<engine::TextLabel>();
        label.SetText(authored);
        auto& translatable = object.AddComponent<game::TranslatableUILabel>();
        translatable.translationCode = code;
        Inject(translatable);
        return label;
    }

    // Unlike the interface label, injection leaves the text at \"authored\"; updateOnStart decides
    // whether the first frame replaces it or only a later language change does.
    engine::TextLabel3D& WorldLabel(const std::string& code, bool updateOnStart) {
        auto& object = f.engine.GetScenes().CreateGameObject("World " + code);
        auto& label = object.AddComponent<engine::TextLabel3D>();
        label.SetText("authored");
        auto& translatable = object.AddComponent<game::Translatable3DLabel>();
        translatable.translationCode = code;
        translatable.updateOnStart = updateOnStart;
        Inject(translatable);
        return label;
    }

    // Adds the engine button first and returns it, so that a test can press it with Invoke. The
    // language component needs a frame before the press has an effect.
    template <typename T>
    engine::Button& LanguageButton() {
        auto& object = f.engine.GetScenes().CreateGameObject("Language button");
        auto& button = object.AddComponent<engine::Button>();
        Inject(object.AddComponent<T>());
        return button;
    }

    test::TranslationFixture f;
    // Resolved from the container inside f, so it is not deleted here.
    game::TranslationService* service = nullptr;
};

TEST_F(TranslationComponents, InterfaceLabelsShowTheCurrentLanguageFromTheirCreation) {
    auto& label = UiLabel("HELLO", "authored");
    EXPECT_EQ(label.Text(), "Hello") << "the language was chosen before the label was made";
    service->ChangeLanguageToNext();
    EXPECT_EQ(label.Text(), "Hallo");
    service->ChangeLanguageToPrevious();
    EXPECT_EQ(label.Text(), "Hello");
}

TEST(TranslationComponentsAfterRestart, LabelsMadeAfterAStoredLanguageShowItAtOnce) {
    test::TranslationFixture f;
    // The stored id has to be in place before Service() is called, since the language is picked
    // while the service is made.
    f.prefs->SetString("LANG", "de-de");
    ASSERT_NE(f.Service(), nullptr);
    f.engine.GetScenes().CreateScene("Core");
    auto& object = f.engine.GetScenes().CreateGameObject("Labels");
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText("Hello");
    auto& translatable = object.AddComponent<game::TranslatableUILabel>();
    translatable.translationCode = "HELLO";
    ASSERT_TRUE(f.container.Inject(translatable));
    auto& nameObject = f.engine.GetScenes().CreateGameObject("Language name");
    auto& name = nameObject.AddComponent<engine::TextLabel>();
    name.SetText("English");
    // Injection is the last step and no frame follows, so the texts checked below can only come
    // from injection itself.
    ASSERT_TRUE(f.container.Inject(nameObject.AddComponent<game::TranslationCurrentLanguageLabel>()));
    EXPECT_EQ(label.Text(), "Hallo");
    EXPECT_EQ(name.Text(), "Deutsch");
}

TEST_F(TranslationComponents, AWorldLabelAskedToUpdateOnStartShowsTheCurrentLanguageFromItsFirstFrame) {
    auto& label = WorldLabel("HELLO", true);
    EXPECT_EQ(label.Text(), "authored");
    // Injection left the authored text alone; this first frame is what applies the translation.
    f.engine.Frame(kDt);
    EXPECT_EQ(label.Text(), "Hello");
}

TEST_F(TranslationComponents, AWorldLabelWithoutUpdateOnStartWaitsForAChange) {
    auto& label = WorldLabel("HELLO", false);
    f.engine.Frame(kDt);
    EXPECT_EQ(label.Text(), "authored");
    // English is the first column, so stepping back wraps to the last one, French.
    service->ChangeLanguageToPrevious();
    EXPECT_EQ(label.Text(), "Bonjour");
}

TEST_F(TranslationComponents, TheCurrentLanguageLabelNamesTheLanguageInItself) {
    auto& object = f.engine.GetScenes().CreateGameObject("Language name");
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText("authored");
    Inject(object.AddComponent<game::TranslationCurrentLanguageLabel>());
    EXPECT_EQ(label.Text(), "English");
    service->ChangeLanguageToNext();
    EXPECT_EQ(label.Text(), "Deutsch");
    service->ChangeLanguageToNext();
    EXPECT_EQ(label.Text(), "Francais");
}

TEST_F(TranslationComponents, ANextPressRaisesOneChangeAndEveryLiveLabelUpdatesOnce) {
    auto& hello = UiLabel("HELLO", "a");
    auto& missing = UiLabel("MISSING_CODE", "b");
    auto& world = WorldLabel("HELLO", false);
    auto& next = LanguageButton<game::TranslationNextLanguageButton>();
    // Gives the language button its first frame, in which it finds the engine button on its
    // object.
    f.engine.Frame(kDt);
    // The recorder is attached just before the press, so the count covers that press alone.
    test::EventRecorder<const std::string&> changes(service->OnLanguageChanged());
    ASSERT_TRUE(next.Invoke());
    EXPECT_EQ(changes.Count(), 1u);
    EXPECT_EQ(hello.Text(), "Hallo");
    // A code without a row is shown as itself, and it does not keep the other labels from
    // updating.
    EXPECT_EQ(missing.Text(), "MISSING_CODE");
    EXPECT_EQ(world.Text(), "Hallo");
    EXPECT_EQ(f.prefs->GetString("LANG"), "de-de");
}

TEST_F(TranslationComponents, ThePreviousButtonStepsBackAndWraps) {
    auto& label = UiLabel("HELLO", "a");
    auto& previous = LanguageButton<game::TranslationPreviousLanguageButton>();
    f.engine.Frame(kDt);
    ASSERT_TRUE(previous.Invoke());
    EXPECT_EQ(service->CurrentLanguageId(), "fr-fr");
    EXPECT_EQ(label.Text(), "Bonjour");
    // The first press wrapped from en-us to fr-fr; this one steps to de-de, the middle column.
    ASSERT_TRUE(previous.Invoke());
    EXPECT_EQ(label.Text(), "Hallo");
}

TEST_F(TranslationComponents, ADestroyedLabelReceivesNoFurtherUpdates) {
    auto& kept = UiLabel("HELLO", "a");
    auto& gone = UiLabel("HELLO", "b");
    f.engine.Frame(kDt);
    gone.GetGameObject().Destroy();
    // The frame after Destroy lets the removal take place before the language changes. From here
    // on the reference gone must not be read, so only kept is checked.
    f.engine.Frame(kDt);
    test::EventRecorder<const std::string&> changes(service->OnLanguageChanged());
    service->ChangeLanguageToNext();
    EXPECT_EQ(kept.Text(), "Hallo");
    EXPECT_EQ(changes.Count(), 1u);
}

TEST_F(TranslationComponents, ADestroyedButtonNoLongerChangesTheLanguage) {
    auto& next = LanguageButton<game::TranslationNextLanguageButton>();
    auto& object = next.GetGameObject();
    f.engine.Frame(kDt);
    // Only the language button goes; its object and button stay.
    object.GetComponent<game::TranslationNextLanguageButton>()->Destroy();
    f.engine.Frame(kDt);
    // The result of the press is left unchecked, because what matters is that the language stays
    // as it was.
    next.Invoke();
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
}

TEST_F(TranslationComponents, AButtonAddedAfterTheLanguageButtonIsFoundOnTheFirstFrame) {
    auto& object = f.engine.GetScenes().CreateGameObject("Late button");
    // The language component comes before the button it needs, so this passes only if the lookup
    // waits for the first frame rather than happening on being added or injected.
    Inject(object.AddComponent<game::TranslationNextLanguageButton>());
    auto& button = object.AddComponent<engine::Button>();
    f.engine.Frame(kDt);
    ASSERT_TRUE(button.Invoke());
    EXPECT_EQ(service->CurrentLanguageId(), "de-de");
}

TEST_F(TranslationComponents, MissingPartsAreReportedAndNeverCrash) {
    engine::LogCapture log;
    // This object gets neither a text label nor an engine button, so both components lack their
    // counterpart.
    auto& bare = f.engine.GetScenes().CreateGameObject("Bare");
    auto& translatable = bare.AddComponent<game::TranslatableUILabel>();
    translatable.translationCode = "HELLO";
    Inject(translatable);
    Inject(bare.AddComponent<game::TranslationNextLanguageButton>());
    f.engine.Frame(kDt);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no button"), 1);
    service->ChangeLanguageToNext();
    // A second change shows that the missing text label is reported once and not again at every
    // update.
    service->ChangeLanguageToNext();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no text label"), 1);
}

TEST_F(TranslationComponents, AButtonClickedBeforeInjectionIsReportedAndIgnored) {
    engine::LogCapture log;
    auto& object = f.engine.GetScenes().CreateGameObject("Uninjected");
    auto& button = object.AddComponent<engine::Button>();
    // Deliberately not passed to Inject, so the component has no service when the press arrives.
    // The frame still connects it to the button, which is why the press produces a warning.
    object.AddComponent<game::TranslationPreviousLanguageButton>();
    f.engine.Frame(kDt);
    button.Invoke();
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "before it received the translation service"), 1);
}

}  // namespace
