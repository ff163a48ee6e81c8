#pragma once

namespace engine {
class GameObject;
}

namespace game {
class Window;
}

namespace content {

/// The stage number (from 0) from which the shop button shows: the stage whose milestone on the feature
/// track announces the shop.
constexpr int kShopOpensAtStage = 3;

/// The player's balance with a coin, `position` from the top left of a screen (the main menu, the
/// gameplay overlay).
void BuildGoldCounter(engine::GameObject& screen, float x, float y);

/// What the finished stage paid ("+100") with a coin, filling `slot`.
void BuildEarnedGold(engine::GameObject& slot);

/// The shop: its window under `canvas` (tiles, purchase button, close button, the back key), and on
/// `mainMenu` the balance and the shop button with its marker. Build it after the quit prompt, which
/// must hear the back key first and leave it alone while the shop is open.
game::Window& BuildShop(engine::GameObject& canvas, game::Window& mainMenu);

}  // namespace content
