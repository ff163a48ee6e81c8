#include "content/scenes/ClashBannerLayout.h"

#include "content/scenes/InterfaceKit.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/ClashBannerView.h"

namespace content {

namespace {
using namespace kit;
// The crowds' own colours, a shade lighter so they glow on the dark plate.
constexpr engine::Color kPlayerBlue{0.3f, 0.62f, 1.0f, 1.0f};
constexpr engine::Color kRivalRed{1.0f, 0.3f, 0.26f, 1.0f};
constexpr engine::Color kPlate{0.06f, 0.08f, 0.18f, 0.88f};
}  // namespace

void BuildClashBanner(engine::GameObject& canvas) {
    // High where the clash camera shows only track beyond the rival, clear of the advert strip.
    engine::GameObject& root =
        Element(canvas, "ClashBanner", {0.5f, 1.0f}, {760.0f, 190.0f}, {0.0f, -160.0f});
    auto& view = root.AddComponent<game::ClashBannerView>();
    engine::GameObject& plate = Fill(root, "Plate");
    Decor(plate, kPlate, 95.0f);
    view.plate = &plate;

    engine::GameObject& player =
        Element(plate, "PlayerCount", {0.0f, 0.5f}, {300.0f, 150.0f}, {180.0f, 0.0f});
    view.playerText = &Text(player, "0", 130.0f, kPlayerBlue, true);
    engine::GameObject& versus = Element(plate, "Versus", {0.5f, 0.5f}, {140.0f, 110.0f});
    Text(versus, "vs", 72.0f, kWhite, true);
    engine::GameObject& rival = Element(plate, "RivalCount", {1.0f, 0.5f}, {300.0f, 150.0f}, {-180.0f, 0.0f});
    view.rivalText = &Text(rival, "0", 130.0f, kRivalRed, true);
}

}  // namespace content
