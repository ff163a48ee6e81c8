#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace content {

/// Reference pixels of the banner strip at the bottom of the screen. The game's canvas reserves them
/// (Canvas::SetBottomInset), so nothing of its interface is laid out under the banner.
constexpr float kBannerHeight = 100.0f;

/// The publisher's placeholders: the banner strip for the whole run and the full-screen advert overlay
/// (interstitials and rewarded adverts), each on a canvas of its own over the game's, which is laid out
/// above the strip.
void BuildAdsLayout(engine::Scene& scene, engine::Canvas& gameCanvas);

}  // namespace content
