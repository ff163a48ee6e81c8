#pragma once

#include "engine/scene/Component.h"

namespace engine {
class FadingGroup;
class TextLabel;
}  // namespace engine

namespace game {

/// The full-screen placeholder of the publisher's interstitial and rewarded adverts. While one is on
/// screen it covers everything and takes every tap; its countdown runs, then its close button shows.
class AdOverlayView final : public engine::Component {
public:
    /// Shows the seconds left; authored.
    engine::TextLabel* countdownLabel = nullptr;
    /// The group of the close button, shown once the advert may close.
    engine::FadingGroup* closeGroup = nullptr;
    /// Shown over an interstitial, hidden over a rewarded advert (and the other way round).
    engine::FadingGroup* interstitialGroup = nullptr;
    engine::FadingGroup* rewardedGroup = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
