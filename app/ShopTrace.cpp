/*
 * Subscribes to the gold, unlockables and skin services and writes their notifications as event
 * lines. Each service is looked up on its own, so a missing one silences only its own events. The
 * handlers hold references to the engine and the trace, and are subscribed under the trace's
 * address as owner key.
 */
#include "app/ShopTrace.h"

#include <string>

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/interfaces/ICrowdSkinService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/progression/CrowdSkinView.h"
#include "game/progression/UnlockableConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace app {

void AttachShopTrace(engine::Container& container, engine::Engine& engine, TraceWriter& trace) {
    // Builds one handler per event name: number("OnGoldEarned"), later called with 25, writes the
    // args [25]. The inner lambda keeps only the pointer to the name, so pass a string literal or
    // something that lives as long.
    const auto number = [&engine, &trace](const char* name) {
        return [&engine, &trace, name](int value) {
            trace.Event(engine.FrameCount(), name, nlohmann::json::array({value}));
        };
    };
    if (auto* gold = container.Find<game::IGoldService>()) {
        gold->OnGoldAmountChanged().Subscribe(&trace, number("OnGoldAmountChanged"));
        gold->OnGoldEarned().Subscribe(&trace, number("OnGoldEarned"));
    }
    if (auto* unlockables = container.Find<game::IUnlockablesService>()) {
        unlockables->OnItemUnlocked().Subscribe(
            &trace, [&engine, &trace](const game::UnlockableConfig& item) {
                trace.Event(engine.FrameCount(), "OnItemUnlocked", nlohmann::json::array({item.id}));
            });
        unlockables->OnItemSelected().Subscribe(
            &trace, [&engine, &trace](const game::UnlockableConfig& item) {
                trace.Event(engine.FrameCount(), "OnItemSelected", nlohmann::json::array({item.id}));
            });
    }
    // Looked up once and captured as a pointer by the skin handler; it may be null, and the count
    // then stays 0.
    auto* player = container.Find<game::IPlayerService>();
    if (auto* skins = container.Find<game::ICrowdSkinService>())
        skins->OnSkinWorn().Subscribe(&trace, [&engine, &trace, player](const std::string& id) {
            // Counted afresh at each event: with 12 characters of which 10 have a view wearing
            // this id, the args are [id, 10]. Characters without a CrowdSkinView are passed over.
            int wearing = 0;
            if (player != nullptr)
                for (const auto& entry : player->Characters())
                    if (const auto* view = entry.view->GetComponent<game::CrowdSkinView>();
                        view != nullptr && view->WornSkinId() == id)
                        ++wearing;
            trace.Event(engine.FrameCount(), "OnSkinWorn", nlohmann::json::array({id, wearing}));
        });
}

}  // namespace app
