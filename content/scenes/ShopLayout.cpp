/*
 * Builds the shop as a window under the canvas and puts the way into it, a button with a marker,
 * on the main menu beside a gold counter. BuildShop makes the window first, since the menu's
 * button keeps a pointer to it, then fills the panel from the ribbon and balance down to the tabs,
 * purchase button and close button. Views are wired to the objects they work on by pointers set
 * here. Coin-and-number pairs come from one helper, which returns the number's object so that the
 * caller can attach the view for its amount.
 */
#include "content/scenes/ShopLayout.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "content/templates/ShopTileTemplate.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/gold/CurrentGoldAmountLabelView.h"
#include "game/gold/EarnedGoldAmountLabelView.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/ShopOpenButton.h"
#include "game/progression/UnlockableNotificationView.h"
#include "game/progression/UnlockablePurchaseButtonView.h"
#include "game/progression/UnlockableTabButtonView.h"
#include "game/progression/UnlockableTabView.h"
#include "game/progression/UnlockableTabsView.h"
#include "game/progression/UnlockableWidgetsLayoutView.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/shared/Window.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/ui/HideUIElementUntilStage.h"
#include "game/ui/PhysicalButton.h"
#include "game/ui/WindowCloseButton.h"
#include "game/ui/WindowPopUpAnimation.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kCoin = "coin";

using kit::Decor;
using kit::Element;
using kit::Fill;
using kit::Text;
using kit::Translated;

/// A coin and a number to its right, filling `parent`.
GameObject& CoinAndNumber(GameObject& parent, float height, engine::Color color) {
    // The coin is a square of side `height`, set 10 units in from the left: at height 70 its
    // centre is at 45 and it covers 10 to 80.
    kit::Icon(parent, "Coin", kCoin, {0.0f, 0.5f}, {height, height}, {height * 0.5f + 10.0f, 0.0f},
              kit::kGold);
    GameObject& amount = parent.CreateChild("Amount");
    auto& rect = amount.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch the number over the parent, so a negative width trims it, and moving it
    // right by half the trim keeps the right edge in place. At height 70 it is 90 narrower and
    // moved by 45, so it starts 90 from the left, just past the coin.
    rect.SetSize({-(height + 20.0f), 0.0f});
    rect.SetAnchoredPosition({(height + 20.0f) * 0.5f, 0.0f});
    // White numbers get the rim; those in another colour, such as the ink on the balance plate, do
    // not.
    Text(amount, "0", height * 0.8f, color, color == kit::kWhite);
    return amount;
}

// The starting alpha also decides input: at 0 the group neither reacts to taps nor blocks them
// from what lies beneath, and above 0 it does both.
engine::FadingGroup& Group(GameObject& object, float alpha) {
    auto& group = object.AddComponent<engine::FadingGroup>();
    group.SetAlpha(alpha);
    group.SetInteractable(alpha > 0.0f);
    group.SetBlocksInput(alpha > 0.0f);
    return group;
}

// A round raised button like the settings' cog, its cart on the face and its name under it.
void BuildShopButton(GameObject& mainMenu, game::Window& shop) {
    constexpr float kSize = 200.0f;
    engine::Button& button = kit::RoundButton(mainMenu, "ShopButton", {1.0f, 0.0f}, kSize, {-150.0f, 780.0f},
                                              kit::kOrange, "shop-cart");
    AddTapFeedback(button);
    GameObject& object = button.GetGameObject();
    // The button keeps the window's address, so the window must live as long as the button does.
    object.AddComponent<game::ShopOpenButton>().shopWindow = &shop;
    // Hidden until the feature track announces the shop, so the track tells only what really opens.
    object.AddComponent<game::HideUIElementUntilStage>().showOnLevel = kShopOpensAtStage;
    Translated(Element(object, "Caption", {0.5f, 0.0f}, {260.0f, 60.0f}, {0.0f, -36.0f}), "SHOP", "Shop",
               48.0f, kit::kWhite, true);

    // The marker's own scale shows or hides it; its child bobs.
    GameObject& marker = Element(object, "Notification", {1.0f, 1.0f}, {80.0f, 80.0f}, {-10.0f, -10.0f});
    GameObject& bob = Element(marker, "Bob", {0.5f, 0.5f}, {80.0f, 80.0f});
    Decor(bob, kit::kWhite).SetSpriteId("shop-marker");
    marker.AddComponent<game::UnlockableNotificationView>()._animatedTransform = &bob.GetTransform();
}

/// One of the tab's two looks: a rounded plate under its caption.
GameObject& TabLook(GameObject& tab, const std::string& name, engine::Color plate) {
    // Both looks fill the tab and carry the same caption, so they lie on top of each other; the
    // fading groups they are given decide which one is seen.
    GameObject& look = Fill(tab, name);
    Decor(look, plate, 40.0f);
    Translated(Fill(look, "Caption", {20.0f, 8.0f}), "SHOP_SKINS", "Skins", 52.0f, kit::kWhite, true);
    return look;
}

// Offsets run from the anchored edge to an element's centre, so a change of height needs a change
// of offset. From the panel's top the balance covers 100 to 200 and the tabs begin at 220; from
// its bottom the close button covers 60 to 190 and the purchase button 230 to 380.
void BuildShopPanel(GameObject& panel) {
    // The shop's name heads the panel on a ribbon, as the result's stage does.
    GameObject& ribbon = Element(panel, "Ribbon", {0.5f, 1.0f}, {560.0f, 130.0f}, {0.0f, 0.0f});
    Decor(ribbon, kit::kOrange.face, 40.0f);
    Translated(Fill(ribbon, "Title", {30.0f, 12.0f}), "SHOP", "Shop", 84.0f, kit::kWhite, true);
    GameObject& balance = Element(panel, "Balance", {0.5f, 1.0f}, {360.0f, 100.0f}, {0.0f, -150.0f});
    Decor(balance, kit::kPanelLine, 50.0f);
    CoinAndNumber(balance, 70.0f, kit::kInk).AddComponent<game::CurrentGoldAmountLabelView>();

    // One category today; the tabs still work per category, so a second one is a tab and a page more.
    GameObject& tabs = Element(panel, "Tabs", {0.5f, 1.0f}, {860.0f, 1000.0f}, {0.0f, -720.0f});
    tabs.AddComponent<game::UnlockableTabsView>();
    GameObject& tab = Element(tabs, "SkinsTab", {0.5f, 1.0f}, {300.0f, 90.0f}, {0.0f, -45.0f});
    // The tab's own image is clear, so what the player sees is the look drawn over it.
    tab.AddComponent<engine::Image>().SetColor(kit::kClear);
    AddTapFeedback(tab.AddComponent<engine::Button>());
    GameObject& active = TabLook(tab, "Active", kit::kGreen.face);
    GameObject& inactive = TabLook(tab, "Inactive", kit::kGrey.face);
    auto& tabButton = tab.AddComponent<game::UnlockableTabButtonView>();
    // The active look starts opaque and the inactive one fully faded, so the two captions do not
    // show at once.
    tabButton._activeGroup = &Group(active, 1.0f);
    tabButton._inactiveGroup = &Group(inactive, 0.0f);

    // Inside the tabs' box the tab takes the top 90 units and the page runs from 100 to the bottom
    // at 1000. The page starts faded out and out of reach of taps.
    GameObject& page = Element(tabs, "SkinsPage", {0.5f, 1.0f}, {860.0f, 900.0f}, {0.0f, -550.0f});
    Group(page, 0.0f);
    page.AddComponent<game::Window>();
    page.AddComponent<game::UnlockableTabView>();
    GameObject& grid = Element(page, "Grid", {0.5f, 1.0f}, {860.0f, 900.0f}, {0.0f, -450.0f});
    // The spacing is a pitch from tile to tile, made of the tile's size plus a gap of 30 across
    // and 16 down, so the gaps hold if the size changes.
    auto& layout = grid.AddComponent<game::UnlockableWidgetsLayoutView>();
    layout.columns = 3;
    // Rows a little closer than columns, so the third row stands clear of the purchase button.
    layout.cellSpacing = {ShopTileTemplate::kSize + 30.0f, ShopTileTemplate::kSize + 16.0f};

    engine::Button& purchaseButton = kit::RaisedButton(panel, "PurchaseButton", {0.5f, 0.0f},
                                                       {460.0f, 150.0f}, {0.0f, 305.0f}, kit::kGreen);
    // The purchase and close buttons name their sounds; the tab and the shop button take the
    // default.
    AddTapFeedback(purchaseButton, TapSound::Purchase);
    GameObject& purchase = purchaseButton.GetGameObject();
    // The child is used without a check, so RaisedButton has to go on providing one named Face.
    GameObject& face = *purchase.FindChild("Face");
    GameObject& price = Element(face, "Price", {0.5f, 0.5f}, {300.0f, 100.0f});
    CoinAndNumber(price, 90.0f, kit::kWhite);
    // The price and the sold-out text share the centre of the face, so they must not be active
    // together. The price starts shown, and the view holds pointers to both.
    GameObject& soldOut = Element(face, "SoldOut", {0.5f, 0.5f}, {420.0f, 100.0f});
    Translated(soldOut, "SOLD_OUT", "Sold out", 64.0f, kit::kWhite, true);
    soldOut.SetActive(false);
    auto& purchaseView = purchase.AddComponent<game::UnlockablePurchaseButtonView>();
    purchaseView.priceObject = &price;
    purchaseView.soldOutObject = &soldOut;

    engine::Button& close = kit::CaptionButton(panel, "CloseButton", {0.5f, 0.0f}, {460.0f, 130.0f},
                                               {0.0f, 125.0f}, kit::kGrey, "CLOSE", "Close");
    AddTapFeedback(close, TapSound::Negative);
    close.GetGameObject().AddComponent<game::WindowCloseButton>();
    // The back key closes the shop as the close button does.
    close.GetGameObject().AddComponent<game::PhysicalButton>().triggerKey = engine::Key::Escape;
}

}  // namespace

// The corner radius of 45 is half the plate's height, which rounds its ends fully. On the main
// menu, (190, -100) from the top left puts the 300-unit plate between 40 and 340 across.
void BuildGoldCounter(GameObject& screen, float x, float y, engine::Vec2 anchor) {
    GameObject& counter = Element(screen, "GoldCounter", anchor, {300.0f, 90.0f}, {x, y});
    Decor(counter, kit::kHudBack, 45.0f);
    CoinAndNumber(counter, 70.0f, kit::kWhite).AddComponent<game::CurrentGoldAmountLabelView>();
}

void BuildEarnedGold(GameObject& slot) {
    // A coin 90 high makes the number begin at 110, which leaves it 210 of the 320 units.
    GameObject& earned = Element(slot, "EarnedGold", {0.5f, 0.5f}, {320.0f, 110.0f});
    CoinAndNumber(earned, 90.0f, kit::kInk).AddComponent<game::EarnedGoldAmountLabelView>();
}

game::Window& BuildShop(GameObject& canvas, game::Window& mainMenu) {
    GameObject& root = Fill(canvas, "ShopWindow");
    // The shop starts invisible and lets taps through, so the main menu stays usable until the
    // window opens.
    Group(root, 0.0f);
    auto& window = root.AddComponent<game::Window>();
    // Once the shop is open, the backdrop takes the taps that miss the panel, which would
    // otherwise reach the menu behind it.
    Decor(Fill(root, "Backdrop"), kit::kDim).SetTapTarget(true);
    GameObject& panel = kit::Panel(root, "Panel", {0.5f, 0.5f}, {960.0f, 1560.0f}, {0.0f, -40.0f});
    panel.AddComponent<game::WindowPopUpAnimation>();
    BuildShopPanel(panel);

    // These two go on the main menu's object and not under `root`, whose fading group would hide
    // them while the shop is closed.
    BuildGoldCounter(mainMenu.GetGameObject(), 190.0f, -100.0f);
    BuildShopButton(mainMenu.GetGameObject(), window);
    return window;
}

}  // namespace content
