#pragma once

#include "engine/core/Math.h"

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

/// The player's balance with a coin, (`x`, `y`) from the screen's point `anchor` (its top left unless
/// told): the main menu's, or the gameplay overlay's top right.
void BuildGoldCounter(engine::GameObject& screen, float x, float y, engine::Vec2 anchor = {0.0f, 1.0f});

/// What the finished stage paid ("+100") with a coin, filling `slot`.
void BuildEarnedGold(engine::GameObject& slot);

/// The shop: its window under `canvas` (tiles, purchase button, close button, the back key), and on
/// `mainMenu` the balance and the shop button with its marker. Build it after the quit prompt, which
/// must hear the back key first and leave it alone while the shop is open.
game::Window& BuildShop(engine::GameObject& canvas, game::Window& mainMenu);

}  // namespace content
