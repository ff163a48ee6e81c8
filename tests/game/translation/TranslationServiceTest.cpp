/*
 * Checks the translation service without any scene: how it picks its first language, steps through
 * the table, answers codes and reports trouble. A fixture holds the container, an in-memory store
 * and a device set to Japanese; stored ids, expected entries and log captures must be set up
 * before Service(), since the service chooses its language while it is made. A stored id known to
 * the table comes first, then the first expected entry for the device language, then en-us.
 * Recorders on the change event and on the store show how often something happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/Game.h"
#include "tests/game/translation/TranslationFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using test::TranslationFixture;

// Reduces the recorded calls to their language ids in order, so one comparison checks the number
// of announcements as well as their content.
std::vector<std::string> LanguagesOf(const test::EventRecorder<const std::string&>& recorder) {
    std::vector<std::string> languages;
    for (const auto& call : recorder.Calls())
        languages.push_back(std::get<0>(call));
    return languages;
}

TEST(TranslationService, AnswersTheRowsTextInTheCurrentLanguage) {
    // The first header cell is only a title and the others are language ids, taken as written: a
    // plain A works as well as en-us.
    TranslationFixture f("Title;A;en-us\nK;a;b");
    f.prefs->SetString("LANG", "A");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetTranslatedString("K"), "a");
    service->ChangeLanguageToNext();
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
    EXPECT_EQ(service->GetTranslatedString("K"), "b");
}

TEST(TranslationService, ACodeWithoutARowIsShownAsItself) {
    TranslationFixture f;
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    // The code comes back unchanged, so a forgotten row shows up on screen as its own name.
    EXPECT_EQ(service->GetTranslatedString("NOT_IN_THE_TABLE"), "NOT_IN_THE_TABLE");
    EXPECT_EQ(service->GetTranslatedString(""), "");
}

TEST(TranslationService, FirstStartOnAnUnexpectedDeviceLanguagePicksEnglishAndStoresIt) {
    TranslationFixture f;
    // Only German is expected while the device is Japanese, so no entry matches and English is the
    // fallback.
    f.Expect("German", "de-de");
    // Attached before Service() because the write under test happens while the service is made.
    test::EventRecorder<const std::string&, const engine::PrefValue&> writes(f.prefs->OnWritten());
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Hello");
    ASSERT_EQ(writes.Count(), 1u);
    EXPECT_EQ(std::get<0>(writes.Last()), "LANG");
    EXPECT_EQ(f.prefs->GetString("LANG"), "en-us");
}

TEST(TranslationService, AStoredChoiceNoLongerLooksAtTheDeviceLanguage) {
    TranslationFixture f;
    // This entry matches the device, so fr-fr would be the result if the stored choice did not
    // come first.
    f.Expect("Japanese", "fr-fr");
    f.prefs->SetString("LANG", "de-de");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "de-de");
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Hallo");
}

TEST(TranslationService, TheFirstExpectedEntryOfTheDeviceLanguageWins) {
    TranslationFixture f;
    // The German entry is passed over, then the first Japanese one gives fr-fr and the later one
    // for de-de is not used.
    f.Expect("German", "de-de");
    f.Expect("Japanese", "fr-fr");
    f.Expect("Japanese", "de-de");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "fr-fr");
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Bonjour");
    EXPECT_EQ(f.prefs->GetString("LANG"), "fr-fr");
}

TEST(TranslationService, AChoiceSurvivesIntoTheNextStartThroughTheStore) {
    std::string stored;
    {
        // The inner scope ends the first start completely; only the copied id passes into the
        // second, whose store begins empty.
        TranslationFixture first;
        auto* service = first.Service();
        ASSERT_NE(service, nullptr);
        service->ChangeLanguageToNext();
        stored = first.prefs->GetString("LANG");
    }
    EXPECT_EQ(stored, "de-de");
    TranslationFixture second;
    second.prefs->SetString("LANG", stored);
    auto* service = second.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "Hallo");
}

// One step through the table: the language to start from, the direction, and the id expected
// afterwards. The name becomes the suffix of the test's name.
struct StepCase {
    const char* name;
    const char* start;
    bool next;
    const char* expected;
};

class LanguageStep : public testing::TestWithParam<StepCase> {};

TEST_P(LanguageStep, WrapsAroundTheTablesLanguages) {
    const auto& c = GetParam();
    TranslationFixture f;
    f.prefs->SetString("LANG", c.start);
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    // Attached after the service is made, so the list holds only what the step itself announces.
    test::EventRecorder<const std::string&> changes(service->OnLanguageChanged());
    if (c.next)
        service->ChangeLanguageToNext();
    else
        service->ChangeLanguageToPrevious();
    EXPECT_EQ(service->CurrentLanguageId(), c.expected);
    // Comparing with a one-element list also proves that the step announces exactly once.
    EXPECT_EQ(LanguagesOf(changes), std::vector<std::string>{c.expected});
    EXPECT_EQ(f.prefs->GetString("LANG"), c.expected);
}

// The columns run en-us, de-de, fr-fr. The cases cover both ends, where a step must wrap: next
// from fr-fr gives en-us, previous from en-us gives fr-fr.
INSTANTIATE_TEST_SUITE_P(Table, LanguageStep,
                         testing::Values(StepCase{"NextFromFirst", "en-us", true, "de-de"},
                                         StepCase{"NextFromMiddle", "de-de", true, "fr-fr"},
                                         StepCase{"NextFromLastWraps", "fr-fr", true, "en-us"},
                                         StepCase{"PreviousFromLast", "fr-fr", false, "de-de"},
                                         StepCase{"PreviousFromFirstWraps", "en-us", false, "fr-fr"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationService, WithOneLanguageBothStepsReselectItAndAnnounceIt) {
    // With a single column each step wraps back to the same language, yet listeners are still
    // told, so two steps give two announcements.
    TranslationFixture f("T;en-us\nK;only");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    test::EventRecorder<const std::string&> changes(service->OnLanguageChanged());
    service->ChangeLanguageToNext();
    service->ChangeLanguageToPrevious();
    EXPECT_EQ(LanguagesOf(changes), (std::vector<std::string>{"en-us", "en-us"}));
    EXPECT_EQ(service->GetTranslatedString("K"), "only");
}

// A device language together with the id the service should fall back to when the stored one is
// not in the table.
struct UnknownStoredCase {
    const char* name;
    const char* deviceLanguage;
    const char* expected;
};

class UnknownStoredLanguage : public testing::TestWithParam<UnknownStoredCase> {};

TEST_P(UnknownStoredLanguage, FallsBackWithOneWarningAndTheButtonsStillStep) {
    TranslationFixture f;
    f.Expect("French", "fr-fr");
    // Overrides the fixture's Japanese default, and must come before Service(), which reads the
    // device language during the fallback.
    f.engine.GetApplication().SetSystemLanguageOverride(GetParam().deviceLanguage);
    f.prefs->SetString("LANG", "xx-xx");
    engine::LogCapture log;
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"xx-xx\" is not in the table"), 1);
    EXPECT_EQ(service->CurrentLanguageId(), GetParam().expected);
    // The fallback is written back, so the unknown id is gone from the store.
    EXPECT_EQ(f.prefs->GetString("LANG"), GetParam().expected);
    // Held as a separate string so that the step below cannot alter the value it is compared with.
    const std::string before = service->CurrentLanguageId();
    service->ChangeLanguageToNext();
    EXPECT_NE(service->CurrentLanguageId(), before) << "the next button must still step";
}

// French matches the expected entry and gives fr-fr; Japanese matches none and ends at en-us.
INSTANTIATE_TEST_SUITE_P(Fallback, UnknownStoredLanguage,
                         testing::Values(UnknownStoredCase{"ToTheDeviceLanguage", "French", "fr-fr"},
                                         UnknownStoredCase{"ElseToEnglish", "Japanese", "en-us"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationService, AnnouncesTheChangeAfterTheTextsSwitchAndBeforeTheIdIsStored) {
    TranslationFixture f;
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    std::string textSeen;
    std::string storedSeen;
    // The listener looks at the service from inside the announcement. Labels fetch their text at
    // this moment, so the new texts must already be active.
    service->OnLanguageChanged().Subscribe(&f, [&](const std::string&) {
        textSeen = service->GetTranslatedString("HELLO");
        storedSeen = f.prefs->GetString("LANG");
    });
    service->ChangeLanguageToNext();
    EXPECT_EQ(textSeen, "Hallo");
    // A listener that reads the store still finds the old id; only after the announcement does it
    // become de-de.
    EXPECT_EQ(storedSeen, "en-us");
    EXPECT_EQ(f.prefs->GetString("LANG"), "de-de");
}

TEST(TranslationService, AMalformedTableGivesOneErrorLineAndStillAnswers) {
    engine::LogCapture log;
    // The row SHORT has two cells under a three-cell header. It is left out and its code is shown
    // as itself, while the row after it still loads.
    TranslationFixture f("T;en-us;de-de\nHELLO;Hello;Hallo\nSHORT;s\nBYE;Bye;Tschuess");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    service->ChangeLanguageToNext();
    EXPECT_EQ(service->GetTranslatedString("BYE"), "Tschuess");
    EXPECT_EQ(service->GetTranslatedString("SHORT"), "SHORT");
    // The first count covers errors of every wording and the second the expected one, so together
    // they rule out any further error line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "test.csv: line 3"), 1);
}

TEST(TranslationService, ATableWithoutEnglishShowsCodesForUnknownLanguages) {
    engine::LogCapture log;
    // Neither a stored id nor an expected entry applies, so the choice is en-us even though the
    // table has no such column; lookups then return the code.
    TranslationFixture f("T;de-de\nHELLO;Hallo");
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
    EXPECT_EQ(service->GetTranslatedString("HELLO"), "HELLO");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no \"en-us\" column"), 1);
}

TEST(TranslationService, WithoutAStoreItStillPicksALanguageAndSaysItIsNotKept) {
    engine::LogCapture log;
    TranslationFixture f;
    f.engine.SetPrefs(nullptr);
    // Cleared along with the store, because the fixture's pointer must not be used once the engine
    // has let the store go.
    f.prefs = nullptr;
    auto* service = f.Service();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->CurrentLanguageId(), "en-us");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not kept"), 1);
}

TEST(TranslationService, IsMadeOnlyWhenFirstAskedFor) {
    TranslationFixture f;
    // Repeats by hand the steps Service() takes before it resolves, so the state between composing
    // and the first request can be seen.
    game::Game::BindFacilities(f.container, f.engine);
    f.container.Install(f.installer);
    ASSERT_TRUE(f.container.Compose());
    EXPECT_FALSE(f.prefs->HasKey("LANG"));
    // The container is already composed, so this call only resolves the service; that creates it
    // and writes the chosen language.
    ASSERT_NE(f.Service(), nullptr);
    EXPECT_TRUE(f.prefs->HasKey("LANG"));
}

}  // namespace
