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

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kPanel{0.96f, 0.95f, 0.92f, 1.0f};
const Color kGreen{0.18f, 0.72f, 0.36f, 1.0f};
const Color kOrange{0.96f, 0.55f, 0.15f, 1.0f};
const Color kPill{0.0f, 0.0f, 0.0f, 0.35f};
const Color kGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr const char* kCoin = "coin";

using kit::Element;
using kit::Fill;

engine::Image& Decor(GameObject& object, Color color, const std::string& sprite = {}) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetTapTarget(false);
    if (!sprite.empty())
        image.SetSpriteId(sprite);
    return image;
}
using kit::Text;
using kit::Translated;

/// A coin and a number to its right, filling `parent`.
GameObject& CoinAndNumber(GameObject& parent, float height, Color color) {
    Decor(Element(parent, "Coin", {0.0f, 0.5f}, {height, height}, {height * 0.5f + 10.0f, 0.0f}), kGold,
          kCoin);
    GameObject& amount = parent.CreateChild("Amount");
    auto& rect = amount.AddComponent<engine::UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({-(height + 20.0f), 0.0f});
    rect.SetAnchoredPosition({(height + 20.0f) * 0.5f, 0.0f});
    Text(amount, "0", height * 0.8f, color);
    return amount;
}

engine::FadingGroup& Group(GameObject& object, float alpha) {
    auto& group = object.AddComponent<engine::FadingGroup>();
    group.SetAlpha(alpha);
    group.SetInteractable(alpha > 0.0f);
    group.SetBlocksInput(alpha > 0.0f);
    return group;
}

void BuildShopButton(GameObject& mainMenu, game::Window& shop) {
    GameObject& button = Element(mainMenu, "ShopButton", {1.0f, 0.0f}, {220.0f, 220.0f}, {-150.0f, 760.0f});
    button.AddComponent<engine::Image>().SetColor(kOrange);
    AddTapFeedback(button.AddComponent<engine::Button>());
    button.AddComponent<game::ShopOpenButton>().shopWindow = &shop;
    // Hidden until the feature track announces the shop, so the track tells only what really opens.
    button.AddComponent<game::HideUIElementUntilStage>().showOnLevel = kShopOpensAtStage;
    Decor(Element(button, "Icon", {0.5f, 0.5f}, {120.0f, 120.0f}, {0.0f, 20.0f}), kWhite, "shop-cart");
    Translated(Element(button, "Caption", {0.5f, 0.0f}, {220.0f, 60.0f}, {0.0f, 40.0f}), "SHOP", "Shop",
               44.0f, kWhite);

    // The marker's own scale shows or hides it; its child bobs.
    GameObject& marker = Element(button, "Notification", {1.0f, 1.0f}, {80.0f, 80.0f}, {-10.0f, -10.0f});
    GameObject& bob = Element(marker, "Bob", {0.5f, 0.5f}, {80.0f, 80.0f});
    Decor(bob, kWhite, "shop-marker");
    marker.AddComponent<game::UnlockableNotificationView>()._animatedTransform = &bob.GetTransform();
}

void BuildShopPanel(GameObject& panel) {
    Translated(Element(panel, "Title", {0.5f, 1.0f}, {800.0f, 130.0f}, {0.0f, -100.0f}), "SHOP", "Shop",
               88.0f, kInk);
    GameObject& balance = Element(panel, "Balance", {0.5f, 1.0f}, {360.0f, 90.0f}, {0.0f, -210.0f});
    Decor(balance, kPill);
    CoinAndNumber(balance, 70.0f, kWhite).AddComponent<game::CurrentGoldAmountLabelView>();

    // One category today; the tabs still work per category, so a second one is a tab and a page more.
    GameObject& tabs = Element(panel, "Tabs", {0.5f, 1.0f}, {860.0f, 1000.0f}, {0.0f, -770.0f});
    tabs.AddComponent<game::UnlockableTabsView>();
    GameObject& tab = Element(tabs, "SkinsTab", {0.5f, 1.0f}, {300.0f, 90.0f}, {0.0f, -45.0f});
    tab.AddComponent<engine::Image>().SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    AddTapFeedback(tab.AddComponent<engine::Button>());
    GameObject& active = Fill(tab, "Active");
    Decor(active, kGreen);
    Translated(Fill(active, "Caption"), "SHOP_SKINS", "Skins", 52.0f, kWhite);
    GameObject& inactive = Fill(tab, "Inactive");
    Decor(inactive, kPill);
    Translated(Fill(inactive, "Caption"), "SHOP_SKINS", "Skins", 52.0f, kWhite);
    auto& tabButton = tab.AddComponent<game::UnlockableTabButtonView>();
    tabButton._activeGroup = &Group(active, 1.0f);
    tabButton._inactiveGroup = &Group(inactive, 0.0f);

    GameObject& page = Element(tabs, "SkinsPage", {0.5f, 1.0f}, {860.0f, 900.0f}, {0.0f, -550.0f});
    Group(page, 0.0f);
    page.AddComponent<game::Window>();
    page.AddComponent<game::UnlockableTabView>();
    GameObject& grid = Element(page, "Grid", {0.5f, 1.0f}, {860.0f, 900.0f}, {0.0f, -450.0f});
    auto& layout = grid.AddComponent<game::UnlockableWidgetsLayoutView>();
    layout.columns = 3;
    // Rows a little closer than columns, so the third row stands clear of the purchase button.
    layout.cellSpacing = {ShopTileTemplate::kSize + 30.0f, ShopTileTemplate::kSize + 16.0f};

    GameObject& purchase = Element(panel, "PurchaseButton", {0.5f, 0.0f}, {460.0f, 150.0f}, {0.0f, 305.0f});
    purchase.AddComponent<engine::Image>().SetColor(kGreen);
    AddTapFeedback(purchase.AddComponent<engine::Button>(), TapSound::Purchase);
    GameObject& price = Element(purchase, "Price", {0.5f, 0.5f}, {300.0f, 100.0f});
    CoinAndNumber(price, 90.0f, kWhite);
    GameObject& soldOut = Element(purchase, "SoldOut", {0.5f, 0.5f}, {420.0f, 100.0f});
    Translated(soldOut, "SOLD_OUT", "Sold out", 64.0f, kWhite);
    soldOut.SetActive(false);
    auto& purchaseView = purchase.AddComponent<game::UnlockablePurchaseButtonView>();
    purchaseView.priceObject = &price;
    purchaseView.soldOutObject = &soldOut;

    GameObject& close = Element(panel, "CloseButton", {0.5f, 0.0f}, {460.0f, 130.0f}, {0.0f, 125.0f});
    close.AddComponent<engine::Image>().SetColor(Color{0.55f, 0.57f, 0.6f, 1.0f});
    AddTapFeedback(close.AddComponent<engine::Button>(), TapSound::Negative);
    Translated(Fill(close, "Caption"), "CLOSE", "Close", 56.0f, kWhite);
    close.AddComponent<game::WindowCloseButton>();
    // The back key closes the shop as the close button does.
    close.AddComponent<game::PhysicalButton>().triggerKey = engine::Key::Escape;
}

}  // namespace

void BuildGoldCounter(GameObject& screen, float x, float y, engine::Vec2 anchor) {
    GameObject& counter = Element(screen, "GoldCounter", anchor, {300.0f, 90.0f}, {x, y});
    Decor(counter, kPill);
    CoinAndNumber(counter, 70.0f, kWhite).AddComponent<game::CurrentGoldAmountLabelView>();
}

void BuildEarnedGold(GameObject& slot) {
    GameObject& earned = Element(slot, "EarnedGold", {0.5f, 0.5f}, {320.0f, 110.0f});
    CoinAndNumber(earned, 90.0f, kInk).AddComponent<game::EarnedGoldAmountLabelView>();
}

game::Window& BuildShop(GameObject& canvas, game::Window& mainMenu) {
    GameObject& root = Fill(canvas, "ShopWindow");
    Group(root, 0.0f);
    auto& window = root.AddComponent<game::Window>();
    Decor(Fill(root, "Backdrop"), kDim).SetTapTarget(true);
    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {960.0f, 1600.0f});
    panel.AddComponent<engine::Image>().SetColor(kPanel);
    panel.AddComponent<game::WindowPopUpAnimation>();
    BuildShopPanel(panel);

    BuildGoldCounter(mainMenu.GetGameObject(), 190.0f, -100.0f);
    BuildShopButton(mainMenu.GetGameObject(), window);
    return window;
}

}  // namespace content
