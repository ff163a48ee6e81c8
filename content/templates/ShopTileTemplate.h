#pragma once

namespace engine {
class Templates;
}

namespace content {

/// One tile of the shop's grid: the item's picture over a card, and its locked, unlocked and selected
/// looks, the locked one showing until the grid first refreshes.
struct ShopTileTemplate {
    static constexpr const char* kId = "ShopTile";
    /// The tile's side in reference pixels.
    static constexpr float kSize = 260.0f;

    static void Register(engine::Templates& templates);
};

}  // namespace content
