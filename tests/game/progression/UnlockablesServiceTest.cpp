/*
 * Drives the unlockables service through a composed game: gold is added, purchases are made, and
 * the outcome is read back from the service, its events and the stored text. Items are bought in a
 * fixed order, so the number already unlocked decides both the next item and its price: 500, 1000,
 * 1500, then 2000. Tests that need other stored text or another catalogue set it before Start(),
 * because loading happens there. The plain tests at the end check the text format and the config
 * lookups without a running game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/UnlockablesPrefs.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using game::EUnlockableType;
using game::UnlockableConfig;
using game::UnlockablesPrefs;
using test::Item;

constexpr EUnlockableType kNone = EUnlockableType::None;

class Unlockables : public test::ProgressionFixture {};

TEST_F(Unlockables, TheFirstPurchaseCosts500UnlocksSelectsAndStoresTheFirstItem) {
    Start();
    gold->AddGold(600);
    std::vector<std::string> order;
    unlockables->OnItemSelected().Subscribe(
        &order, [&](const UnlockableConfig& i) { order.push_back("selected " + i.id); });
    unlockables->OnItemUnlocked().Subscribe(
        &order, [&](const UnlockableConfig& i) { order.push_back("unlocked " + i.id); });
    EXPECT_EQ(unlockables->GetItemPrice(kNone), 500);
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(gold->GoldAmount(), 100);
    EXPECT_TRUE(unlockables->IsItemUnlocked(Catalogue(0)));
    EXPECT_TRUE(unlockables->IsItemSelected(Catalogue(0)));
    // A purchase selects the item before it announces the unlock, so a handler of the unlock event
    // already finds the new item selected.
    EXPECT_EQ(order, (std::vector<std::string>{"selected a", "unlocked a"}));
    // The leading separator comes from an empty first field: the empty store loads as one empty
    // id, and writing puts a separator after each id, giving "" + ";" + "a" + ";".
    EXPECT_EQ(prefs->GetString(UnlockablesPrefs::UnlockedItems), ";a;");
    EXPECT_EQ(prefs->GetString("None_Selected"), "a");
    EXPECT_EQ(unlockables->GetItemPrice(kNone), 1000);
}

TEST_F(Unlockables, TheGoldIsSpentWhileTheCountHasNotGrownYet) {
    Start();
    gold->AddGold(500);
    int priceSeenBySpend = 0;
    // The handler runs inside the purchase, while the gold is being spent. It must still see 500;
    // had the item been counted first, it would read 1000. The initial 0 also proves that the
    // handler ran.
    gold->OnGoldAmountChanged().Subscribe(&priceSeenBySpend,
                                          [&](int) { priceSeenBySpend = unlockables->GetItemPrice(kNone); });
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(priceSeenBySpend, 500);
}

TEST_F(Unlockables, APurchaseOneShortOfThePriceChangesNothing) {
    Start();
    gold->AddGold(499);
    test::EventRecorder<const UnlockableConfig&> unlocked(unlockables->OnItemUnlocked());
    test::EventRecorder<const UnlockableConfig&> selected(unlockables->OnItemSelected());
    test::EventRecorder<int> changed(gold->OnGoldAmountChanged());
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(gold->GoldAmount(), 499);
    EXPECT_FALSE(unlockables->IsItemUnlocked(Catalogue(0)));
    // One sum covers all three events: a refused purchase must raise none of them, not even a gold
    // change of zero.
    EXPECT_EQ(unlocked.Count() + selected.Count() + changed.Count(), 0u);
    EXPECT_FALSE(prefs->HasKey(UnlockablesPrefs::UnlockedItems));
}

TEST_F(Unlockables, WhenEveryItemIsSoldFurtherPurchasesDoNothing) {
    Start();
    // The four items cost 5000 together, so 5000 is left over. The fifth purchase therefore stops
    // because the order has run out, not because gold is short.
    gold->AddGold(500 + 1000 + 1500 + 2000 + 5000);
    for (int i = 0; i < 4; ++i)
        unlockables->UnlockItem(kNone);
    EXPECT_EQ(gold->GoldAmount(), 5000);
    test::EventRecorder<const UnlockableConfig&> unlocked(unlockables->OnItemUnlocked());
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(gold->GoldAmount(), 5000);
    EXPECT_EQ(unlocked.Count(), 0u);
    EXPECT_EQ(prefs->GetString(UnlockablesPrefs::UnlockedItems), ";a;b;c;d;");
}

// Empty stored text splits into one empty id, and that id matches an item whose own id is empty.
// The item is appended behind a to d, hence index 4.
TEST_F(Unlockables, AnItemWithAnEmptyIdCountsAsUnlockedFromTheFirstLoad) {
    installer.config.unlockables.push_back(Item(""));
    Start();
    EXPECT_TRUE(unlockables->IsItemUnlocked(Catalogue(4)));
    EXPECT_FALSE(unlockables->IsItemUnlocked(Catalogue(0)));
}

TEST_F(Unlockables, AStoredIdTwiceLoadsOnceAndIsWrittenBackOnce) {
    // The repeated id loads once, so the count is 1 and the next purchase is b. Counting it twice
    // would have sold c.
    prefs->SetString(UnlockablesPrefs::UnlockedItems, ";a;a;");
    Start();
    gold->AddGold(10000);
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(prefs->GetString(UnlockablesPrefs::UnlockedItems), ";a;b;");
}

TEST_F(Unlockables, NothingIsSelectedAtFirst) {
    Start();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(unlockables->IsItemSelected(Catalogue(i)));
    EXPECT_EQ(unlockables->GetSelectedItem(kNone), nullptr);
}

TEST_F(Unlockables, SelectingALockedItemDoesNothingAndAnUnlockedOneRaisesEveryTime) {
    Start();
    // Exactly the price of a and b (500 + 1000). The later purchase selects itself, so b is
    // selected when the recorder starts.
    gold->AddGold(1500);
    unlockables->UnlockItem(kNone);
    unlockables->UnlockItem(kNone);
    test::EventRecorder<const UnlockableConfig&> selected(unlockables->OnItemSelected());
    unlockables->SelectItem(Catalogue(2));
    EXPECT_EQ(selected.Count(), 0u);
    EXPECT_TRUE(unlockables->IsItemSelected(Catalogue(1)));
    unlockables->SelectItem(Catalogue(0));
    // Selecting the item that is already selected still raises the event; listeners can't take it
    // as proof of a change.
    unlockables->SelectItem(Catalogue(0));
    EXPECT_EQ(selected.Count(), 2u);
    EXPECT_EQ(unlockables->GetSelectedItem(kNone), &Catalogue(0));
    EXPECT_EQ(prefs->GetString("None_Selected"), "a");
}

TEST_F(Unlockables, TheCatalogueListsItemsOutsideTheOrderThatCanNeverBeBought) {
    // The item goes into the catalogue list but not into the purchase order. Six purchases with
    // ample gold run past the four ordered items and still never reach it.
    installer.config.unlockables.insert(installer.config.unlockables.begin() + 1, Item("gift"));
    Start();
    std::vector<std::string> ids;
    for (const UnlockableConfig* item : unlockables->GetUnlockablesOfType(kNone))
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "gift", "b", "c", "d"}));
    gold->AddGold(100000);
    for (int i = 0; i < 6; ++i)
        unlockables->UnlockItem(kNone);
    EXPECT_FALSE(unlockables->IsItemUnlocked(Catalogue(1)));
}

// After a restart the shop sells the next unsold item at its price and keeps what was selected.
TEST_F(Unlockables, TheCountAndTheSelectionSurviveARestart) {
    Start();
    // Three purchases use 3000 of the 5000, which leaves exactly the 2000 that the fourth item
    // costs after the restart.
    gold->AddGold(500 + 1000 + 1500 + 2000);
    for (int i = 0; i < 3; ++i)
        unlockables->UnlockItem(kNone);
    unlockables->SelectItem(Catalogue(1));
    Restart();
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(unlockables->GetItemPrice(kNone), 2000);
    EXPECT_TRUE(unlockables->IsItemSelected(Catalogue(1)));
    EXPECT_EQ(gold->GoldAmount(), 2000);
    test::EventRecorder<const UnlockableConfig&> unlocked(unlockables->OnItemUnlocked());
    unlockables->UnlockItem(kNone);
    ASSERT_EQ(unlocked.Count(), 1u);
    EXPECT_EQ(std::get<0>(unlocked.Last()).id, "d");
    EXPECT_EQ(gold->GoldAmount(), 0);
    // The purchase moves the selection from the restored b to the new d.
    EXPECT_TRUE(unlockables->IsItemSelected(Catalogue(3)));
    EXPECT_EQ(prefs->GetString(UnlockablesPrefs::UnlockedItems), ";a;b;c;d;");
}

// One stored state and what start-up must make of it. The count covers just the ids that the
// catalogue still knows.
struct RestoreCase {
    const char* name;
    const char* storedItems;
    const char* storedSelection;  // null: no selection stored
    int count;
    const char* selected;  // null: nothing selected
};

// Stores written by an earlier version hold no selection; ids the catalogue dropped count for nothing.
TEST_F(Unlockables, StartUpRestoresFromWhatIsStored) {
    const RestoreCase cases[] = {
        {"an earlier version's store selects the last bought item", ";a;b;", nullptr, 2, "b"},
        {"a stored selection wins", ";a;b;c;", "a", 3, "a"},
        {"a stored selection of a locked item falls back", ";a;", "c", 1, "a"},
        {"an id the catalogue dropped is kept but not counted", ";a;retired;", nullptr, 1, "a"},
        {"an empty store text sells from the start", "", nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->SetString(UnlockablesPrefs::UnlockedItems, c.storedItems);
        // The store is shared by all cases, so a null selection has to delete the key; otherwise
        // the selection of an earlier case would remain.
        if (c.storedSelection != nullptr)
            prefs->SetString("None_Selected", c.storedSelection);
        else
            prefs->DeleteKey("None_Selected");
        Start();
        EXPECT_EQ(Count(), c.count);
        const UnlockableConfig* selected = unlockables->GetSelectedItem(kNone);
        // Null becomes the same text on both sides, so "nothing selected" can be compared and
        // printed like an id.
        EXPECT_EQ(selected != nullptr ? selected->id : "(none)",
                  c.selected != nullptr ? c.selected : "(none)");
        if (selected != nullptr) {
            EXPECT_TRUE(unlockables->IsItemSelected(*selected));
        }
        // Ends this case's services before the next case rewrites the store; the next Start() then
        // loads from the new text.
        container.reset();
    }
}

TEST_F(Unlockables, AnIdTheCatalogueDroppedIsWrittenBackWithTheNextPurchase) {
    prefs->SetString(UnlockablesPrefs::UnlockedItems, ";a;retired;");
    Start();
    // Enough for the second item and no more. If the dropped id were counted, the price would be
    // 1500 and nothing would be bought.
    gold->AddGold(1000);
    unlockables->UnlockItem(kNone);
    EXPECT_EQ(prefs->GetString(UnlockablesPrefs::UnlockedItems), ";a;retired;b;");
}

TEST(UnlockablesText, SplitsAtEverySeparatorKeepingEmptyFieldsAndDroppingRepeats) {
    using game::UnlockablesService;
    EXPECT_EQ(UnlockablesService::ParseUnlockedItems(""), (std::vector<std::string>{""}));
    // The text splits into "", "a" and ""; the last field repeats the first and is dropped.
    EXPECT_EQ(UnlockablesService::ParseUnlockedItems(";a;"), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(UnlockablesService::ParseUnlockedItems("a;;b;a"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(UnlockablesService::FormatUnlockedItems({"", "a", "b"}), ";a;b;");
    // An empty list and a list holding one empty id are different: the first gives no text, while
    // empty text parses to the second.
    EXPECT_EQ(UnlockablesService::FormatUnlockedItems({}), "");
}

TEST(UnlockablesConfig, InitBuildsTheCategoryListsAndTheDefaultFromTheOrder) {
    game::UnlockablesConfig config;
    config.unlockables = {Item("a"), Item("b"), Item("c")};
    config.unlockablesOrder = {Item("c"), Item("only-bought"), Item("a")};
    config.Init();
    ASSERT_EQ(config.GetUnlockablesOfType(EUnlockableType::None).size(), 3u);
    // An order entry equal to a catalogue item is that very item.
    EXPECT_EQ(config.GetNextUnlockableToUnlock(EUnlockableType::None, 0), &config.unlockables[2]);
    EXPECT_EQ(config.GetNextUnlockableToUnlock(EUnlockableType::None, 1)->id, "only-bought");
    EXPECT_EQ(config.GetNextUnlockableToUnlock(EUnlockableType::None, 3), nullptr);
    // The default is the first entry of the purchase order, c, not the first catalogue item.
    EXPECT_EQ(config.GetDefaultUnlockableOfType(EUnlockableType::None), &config.unlockables[2]);
    EXPECT_EQ(config.GetUnlockable("b"), &config.unlockables[1]);
    EXPECT_EQ(config.GetUnlockable("only-bought"), nullptr);
    // The lists hold pointers into the config's own items, so a copy must point at its own
    // elements rather than at those of the source.
    const game::UnlockablesConfig copy = config;
    EXPECT_EQ(copy.GetNextUnlockableToUnlock(EUnlockableType::None, 0), &copy.unlockables[2]);
}

TEST(UnlockablesConfig, TheContentCheckNamesWhatTheTwoListsDisagreeOn) {
    game::UnlockablesConfig config;
    config.unlockables = {Item("a"), Item("tile-only")};
    config.unlockablesOrder = {Item("a"), Item("bought-only")};
    // The check works on the two raw lists; Init() isn't needed before it.
    const std::string text = game::UnlockablesInstaller::Disagreements(config);
    EXPECT_NE(text.find("\"bought-only\" can be bought but the shop shows no tile"), std::string::npos);
    EXPECT_NE(text.find("\"tile-only\" has a tile but no purchase unlocks it"), std::string::npos);
    config.unlockablesOrder = config.unlockables;
    EXPECT_EQ(game::UnlockablesInstaller::Disagreements(config), "");
}

}  // namespace
