/*
 * Adds the publisher-driven parts to a game canvas whose screens already exist: a version label, a
 * rewarded-video button, components that tie objects to remote flags, and the advert layout.
 * Objects are found by name in the canvas tree, so names given by the other layouts must match
 * those used here. The label and the button are made before the tagging pass, because that pass
 * looks them up too. A missing window quietly skips its addition, while a missing tagged object is
 * logged as an error.
 */
#include "content/scenes/PublisherLayout.h"

#include <string>

#include "content/scenes/AdsLayout.h"
#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/publisher/AdsConfig.h"
#include "game/publisher/RewardedVideoButton.h"
#include "game/publisher/VornDestroyOnFeatureDisabled.h"
#include "game/publisher/VornDestroyOnFeatureEnabled.h"
#include "game/publisher/VornRemoteConfig.h"
#include "game/publisher/VornRemoteVersionLabel.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

// The object name and the flag id may differ: HapticsToggle answers to VibrationToggle. The rows
// leave removeWhenEnabled at false, so each object found gets the component for a disabled
// feature.
constexpr FeatureTag kFeatureTags[] = {
    {"HoldToRunHint", "HoldToRunHint"},   {"RewardedGoldButton", "RewardedGold"},
    {"VersionLabel", "VersionLabel"},     {"ShopButton", "ShopButton"},
    {"HapticsToggle", "VibrationToggle"}, {"FeatureTrack", "FeatureTrack"},
};

// Searches depth first, starting with `root` itself, and returns the first exact match, so of two
// objects with one name the earlier in the tree wins.
GameObject* FindByName(GameObject& root, const std::string& name) {
    if (root.GetName() == name)
        return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (GameObject* found = FindByName(root.GetChild(i), name))
            return found;
    return nullptr;
}

void BuildVersionLabel(GameObject& canvas) {
    GameObject* menu = FindByName(canvas, "MainMenuWindow");
    if (menu == nullptr)
        return;
    GameObject& label = kit::Element(*menu, "VersionLabel", {0.0f, 0.0f}, {420.0f, 50.0f}, {230.0f, 40.0f});
    // Small print straight over the track: the rim keeps it from melting into a pale ground.
    kit::Text(label, "", 30.0f, kit::kFaint, true).SetAlignment(engine::TextAlignment::Left);
    label.AddComponent<game::VornRemoteVersionLabel>();
}

void BuildRewardedGoldButton(GameObject& canvas) {
    // The panel is looked up inside the result window rather than from the canvas, since the shop
    // window has a child named Panel too.
    GameObject* window = FindByName(canvas, "StageFinishedWindow");
    GameObject* panel = window != nullptr ? FindByName(*window, "Panel") : nullptr;
    if (panel == nullptr)
        return;
    // A raised button like the others on the result, in violet, with the play sign of a video.
    engine::Button& button =
        kit::CaptionButton(*panel, "RewardedGoldButton", {0.5f, 0.0f}, {600.0f, 120.0f}, {0.0f, 490.0f},
                           kit::kViolet, "ADS_MULTIPLY_GOLD", "Watch an advert: gold x3", "play");
    AddTapFeedback(button);
    button.GetGameObject().AddComponent<game::RewardedVideoButton>().adType =
        game::RewardedVideoType::MultiplyGold;
}

void TagFeatureObjects(GameObject& canvas) {
    for (const FeatureTag& tag : kFeatureTags) {
        GameObject* object = FindByName(canvas, tag.objectName);
        if (object == nullptr) {
            // The flag would do nothing at all: say so, as content that names a missing asset does.
            engine::log::Error(
                "content: the remote flag \"{}\" removes the object \"{}\", which the interface does not "
                "hold; the flag does nothing",
                tag.featureId, tag.objectName);
            continue;
        }
        if (tag.removeWhenEnabled)
            object->AddComponent<game::VornDestroyOnFeatureEnabled>().featureId = tag.featureId;
        else
            object->AddComponent<game::VornDestroyOnFeatureDisabled>().featureId = tag.featureId;
    }
}

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const FeatureTag> FeatureTags() {
    return kFeatureTags;
}

void BuildPublisherLayout(engine::Scene& scene, GameObject& gameCanvas) {
    BuildVersionLabel(gameCanvas);
    BuildRewardedGoldButton(gameCanvas);
    TagFeatureObjects(gameCanvas);
    // Without a Canvas component the adverts are left out, but the additions above still stand.
    if (auto* canvas = gameCanvas.GetComponent<engine::Canvas>())
        BuildAdsLayout(scene, *canvas);
}

}  // namespace content
