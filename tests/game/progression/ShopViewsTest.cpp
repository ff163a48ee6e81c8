/*
 * Checks the shop's interface components against real gold and unlockables services, without the
 * authored scene. Each test builds the objects it needs in code, injects the components that use
 * services, then clicks buttons or adds gold and reads back labels, alphas and scales. Purchases
 * go through the same services that the views listen to, so the tests also show which changes
 * reach the views at once and which need a window opening or a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/ShopTileTemplate.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/UnlockableNotificationView.h"
#include "game/progression/UnlockablePurchaseButtonView.h"
#include "game/progression/UnlockableTabButtonView.h"
#include "game/progression/UnlockableTabView.h"
#include "game/progression/UnlockableTabsView.h"
#include "game/progression/UnlockableWidgetView.h"
#include "game/progression/UnlockableWidgetsLayoutView.h"
#include "game/shared/Window.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using game::EUnlockableType;
using game::UnlockableWidgetView;

/// The shop's components on a bare scene over the real gold and unlockables services.
class ShopViews : public test::ProgressionFixture {
protected:
    // The tile template must be registered and named in the installer's config before Start()
    // installs that config; the grid makes its tiles from it.
    void SetUp() override {
        ProgressionFixture::SetUp();
        content::ShopTileTemplate::Register(engine.GetTemplates());
        installer.config.widgetPrefab = content::ShopTileTemplate::kId;
        Start();
    }

    // Components added by hand get their services here. A failed injection is reported but does
    // not stop the test, and the same component is returned so that calls can be chained.
    template <typename T>
    T& Injected(T& component) {
        EXPECT_TRUE(container->Inject(component));
        return component;
    }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return parent != nullptr ? parent->CreateChild(name) : engine.GetScenes().CreateGameObject(name);
    }

    game::Window& MakeWindow(engine::GameObject& object) {
        auto& group = object.AddComponent<engine::FadingGroup>();
        // Alpha 0 is set before the Window is added, so that the window starts out closed.
        group.SetAlpha(0.0f);
        return Injected(object.AddComponent<game::Window>());
    }

    /// A grid of the catalogue inside a closed window.
    game::UnlockableWidgetsLayoutView& MakeGrid() {
        engine::GameObject& page = Make("Page");
        // The page's window is kept in `window` so that a test can open it later; the grid must
        // sit below that page.
        window = &MakeWindow(page);
        return Injected(Make("Grid", &page).AddComponent<game::UnlockableWidgetsLayoutView>());
    }

    // One letter per tile in catalogue order: L locked, U unlocked, S selected. A letter needs
    // exactly one group at full alpha and the other two at 0, so a tile caught halfway or showing
    // two states gives "?".
    static std::string Looks(const game::UnlockableWidgetsLayoutView& grid) {
        std::string looks;
        for (const auto& tile : grid.SpawnedUnlockables()) {
            const UnlockableWidgetView& view = *tile.Get();
            const float locked = view._lockedState->Alpha();
            const float unlocked = view._unlockedState->Alpha();
            const float selected = view._selectedState->Alpha();
            looks += locked == 1.0f && unlocked == 0.0f && selected == 0.0f   ? "L"
                     : locked == 0.0f && unlocked == 1.0f && selected == 0.0f ? "U"
                     : locked == 0.0f && unlocked == 0.0f && selected == 1.0f ? "S"
                                                                              : "?";
        }
        return looks;
    }

    // A sixteenth of a second is exact in binary, so repeated frames add up without rounding
    // error.
    void Frame() { engine.Frame(1.0f / 16.0f); }

    game::Window* window = nullptr;
};

TEST_F(ShopViews, TheGridMakesOneTilePerCatalogueItemWithItsPictureAndTheTemplatesLook) {
    gold->AddGold(500);
    unlockables->UnlockItem(EUnlockableType::None);
    auto& grid = MakeGrid();
    ASSERT_EQ(grid.SpawnedUnlockables().size(), 4u);
    // Compares addresses: the tile must point at the catalogue's own entry, not at a copy of it.
    EXPECT_EQ(grid.SpawnedUnlockables()[2].Get()->Item(), &Catalogue(2));
    EXPECT_EQ(grid.SpawnedUnlockables()[2].Get()->_uiImage->SpriteId(), "shop-c");
    // Nothing has refreshed the tiles yet, though the first item is owned.
    EXPECT_EQ(Looks(grid), "LLLL");
    // Opening the window is what refreshes the tiles; the item bought before the grid existed now
    // shows as selected.
    window->Open();
    EXPECT_EQ(Looks(grid), "SLLL");
}

TEST_F(ShopViews, ClickingALockedTileChangesNothingAndAnUnlockedOneSelectsIt) {
    gold->AddGold(1500);
    auto& grid = MakeGrid();
    unlockables->UnlockItem(EUnlockableType::None);
    unlockables->UnlockItem(EUnlockableType::None);
    // The two purchases cost 500 + 1000, and the later one holds the selection. The window was
    // never opened, so the tiles follow purchases on their own.
    EXPECT_EQ(Looks(grid), "USLL");
    // Subscribed after the purchases, so that just the clicks below are counted.
    test::EventRecorder<const game::UnlockableConfig&> selected(unlockables->OnItemSelected());
    grid.SpawnedUnlockables()[3].Get()->GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(selected.Count(), 0u);
    EXPECT_EQ(Looks(grid), "USLL");
    grid.SpawnedUnlockables()[0].Get()->GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(selected.Count(), 1u);
    EXPECT_EQ(Looks(grid), "SULL");
}

/// A purchase button with its price label below it, and the marker with the part that bobs.
struct Purchase {
    engine::Button* button = nullptr;
    engine::TextLabel* price = nullptr;
    game::UnlockableNotificationView* marker = nullptr;
    engine::Transform* bob = nullptr;
};

// Adds the purchase button and the marker to the shop fixture; both react to the balance and to
// the next price.
class ShopButtons : public ShopViews {
protected:
    Purchase MakePurchase() {
        Purchase p;
        engine::GameObject& object = Make("Purchase");
        p.button = &object.AddComponent<engine::Button>();
        p.price = &Make("Price", &object).AddComponent<engine::TextLabel>();
        Injected(object.AddComponent<game::UnlockablePurchaseButtonView>());
        engine::GameObject& marker = Make("Marker");
        p.bob = &Make("Bob", &marker).GetTransform();
        p.marker = &marker.AddComponent<game::UnlockableNotificationView>();
        // The bobbing part is assigned before the injection, so the marker has it from the start.
        p.marker->_animatedTransform = p.bob;
        Injected(*p.marker);
        // One frame lets the new components settle before a test reads them. Gold added earlier is
        // therefore already reflected in what MakePurchase() returns.
        Frame();
        return p;
    }
};

// The first price is 500, so 499 and 500 are the two sides of the limit. The marker hides by
// scaling to 0 rather than by being deactivated, and the last coin must show it without another
// frame.
TEST_F(ShopButtons, With499GoldNothingIsAffordableAndOneMoreMakesBothActive) {
    gold->AddGold(499);
    Purchase p = MakePurchase();
    EXPECT_EQ(p.price->Text(), "500");
    EXPECT_FALSE(p.button->Interactable());
    EXPECT_EQ(p.marker->GetTransform().LocalScale(), engine::Vec3(0.0f));
    gold->AddGold(1);
    EXPECT_TRUE(p.button->Interactable());
    EXPECT_EQ(p.marker->GetTransform().LocalScale(), engine::Vec3(1.0f));
}

TEST_F(ShopButtons, APurchaseShowsTheNextPriceAndTheMarkerMeasuresTheBalanceAgainstIt) {
    gold->AddGold(1200);
    Purchase p = MakePurchase();
    p.button->Invoke();
    EXPECT_EQ(gold->GoldAmount(), 700);
    EXPECT_EQ(p.price->Text(), "1000");
    EXPECT_FALSE(p.button->Interactable());
    // 700 covers the 500 just paid, not the next 1000: the marker says nothing is affordable.
    EXPECT_FALSE(p.marker->IsVisible());
    EXPECT_EQ(p.marker->GetTransform().LocalScale(), engine::Vec3(0.0f));
    // 700 + 300 is exactly the next price of 1000, and an exact match counts as affordable.
    gold->AddGold(300);
    EXPECT_TRUE(p.marker->IsVisible());
}

TEST_F(ShopButtons, ASoldOutShopSaysSoTakesNoTapAndShowsNoMarkerWhateverTheBalance) {
    gold->AddGold(100000);
    Purchase p = MakePurchase();
    engine::GameObject& purchase = p.button->GetGameObject();
    auto* view = purchase.GetComponent<game::UnlockablePurchaseButtonView>();
    // The two objects are assigned after the view was injected but before the first purchase, in
    // time for the switch to sold out.
    view->priceObject = &p.price->GetGameObject();
    view->soldOutObject = &Make("SoldOut", &purchase);
    int clicks = 0;
    p.button->OnClick().Subscribe(&clicks, [&] { ++clicks; });  // what the tap's sound and buzz follow
    // Ten is more than the four items sold, so a shop that never reports being sold out ends at
    // the assertion below instead of looping forever.
    for (int bought = 0; bought < 10 && !view->IsSoldOut(); ++bought)
        ASSERT_TRUE(p.button->Invoke());
    ASSERT_TRUE(view->IsSoldOut());
    // The gold spent and the cleared click count form the baseline: the refused tap must change
    // neither, although the remaining balance is large.
    const int spent = 100000 - gold->GoldAmount();
    clicks = 0;
    EXPECT_FALSE(p.button->Interactable());
    EXPECT_FALSE(p.button->Invoke()) << "a tap on a sold-out shop does nothing, so nothing sounds or buzzes";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(100000 - gold->GoldAmount(), spent);
    EXPECT_TRUE(view->soldOutObject->ActiveSelf());
    EXPECT_FALSE(view->priceObject->ActiveSelf());
    EXPECT_FALSE(p.marker->IsVisible()) << "nothing is left to buy, however rich the player";
}

TEST_F(ShopButtons, TheMarkerBobsUpToEightUnitsWhileShown) {
    gold->AddGold(500);
    Purchase p = MakePurchase();
    float highest = 0.0f;
    // Forty frames of 1/16 s cover 2.5 seconds. The bounds are checked on each frame, while the
    // peak must pass 6 so that a marker that hardly moves fails too.
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_GE(p.bob->LocalPosition().y, 0.0f);
        EXPECT_LE(p.bob->LocalPosition().y, game::UnlockableNotificationView::_animationMagnitude);
        highest = std::max(highest, p.bob->LocalPosition().y);
    }
    EXPECT_GT(highest, 6.0f);
}

TEST_F(ShopViews, TabsOpenTheCurrentCategorysPageAndClickingItAgainDoesNothing) {
    engine::GameObject& root = Make("Tabs");
    // The tree stays inactive while it is built, so that the tab button, its groups and the page
    // are all in place when the tabs come alive on activation.
    root.SetActive(false);
    engine::GameObject& tabObject = Make("Tab", &root);
    auto& tabButton = tabObject.AddComponent<engine::Button>();
    auto& active = Make("Active", &tabObject).AddComponent<engine::FadingGroup>();
    auto& inactive = Make("Inactive", &tabObject).AddComponent<engine::FadingGroup>();
    auto& tab = tabObject.AddComponent<game::UnlockableTabButtonView>();
    tab._activeGroup = &active;
    tab._inactiveGroup = &inactive;
    engine::GameObject& pageObject = Make("Page", &root);
    game::Window& page = MakeWindow(pageObject);
    pageObject.AddComponent<game::UnlockableTabView>();
    auto& tabs = root.AddComponent<game::UnlockableTabsView>();
    root.SetActive(true);
    int opened = 0;
    // Subscribed before the first frame, so the opening that the tabs trigger by themselves is
    // counted. The address of `opened` serves as the subscriber's key.
    page.Opened().Subscribe(&opened, [&] { ++opened; });
    Frame();
    EXPECT_TRUE(page.IsOpened());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(active.Alpha(), 1.0f);
    EXPECT_EQ(inactive.Alpha(), 0.0f);
    EXPECT_FALSE(inactive.Interactable());
    // The tab is already current, so the click must not open its page a second time: the count
    // stays at 1.
    tabButton.Invoke();
    EXPECT_EQ(tabs.CurrentTab(), EUnlockableType::None);
    EXPECT_EQ(opened, 1);
}

}  // namespace
