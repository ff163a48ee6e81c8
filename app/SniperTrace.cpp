/*
 * Listens for sniper kills and writes, for each, the victim's crowd and that crowd's living count.
 * The sniper and character services are required, and without them nothing is subscribed; the
 * player and rival services are optional and only narrow down whose member was killed.
 */
#include "app/SniperTrace.h"

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/ISniperService.h"
#include "game/redlight/SniperService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace app {

void AttachSniperTrace(const void* owner, engine::Container& container, engine::Engine& engine,
                       TraceWriter& trace) {
    if (!container.IsBound<game::ISniperService>() || !container.IsBound<game::ICharacterService>())
        return;
    // The kill event is taken from the concrete class, so another implementation of the interface
    // gives null here and leaves the trace without sniper lines.
    auto* snipers = dynamic_cast<game::SniperService*>(container.Resolve<game::ISniperService>());
    auto* characters = container.Resolve<game::ICharacterService>();
    if (snipers == nullptr || characters == nullptr)
        return;
    auto* player = container.Find<game::IPlayerService>();
    auto* rival = container.Find<game::IEnemyService>();
    snipers->OnSniperKill().Subscribe(
        owner, [&engine, &trace, characters, player, rival](game::CharacterView* killed) {
            // Checked first so that an unwritten trace costs no crowd lookups or counting.
            if (!trace.IsOpen())
                return;
            // The player's crowd is tested first and the rival's only if that fails, so one kill
            // never counts for both. A victim in neither is written as "other" with living -1,
            // which keeps it apart from a crowd with 0 left.
            const bool ofPlayer = player != nullptr && player->Characters().Contains(killed);
            const bool ofRival = !ofPlayer && rival != nullptr && rival->Characters().Contains(killed);
            const char* crowd = ofPlayer ? "player" : ofRival ? "rival" : "other";
            int living = -1;
            if (ofPlayer)
                living = characters->GetLivingCount(player->Characters());
            else if (ofRival)
                living = characters->GetLivingCount(rival->Characters());
            trace.Line(engine.FrameCount(), "sniper", {{"crowd", crowd}, {"living", living}});
        });
}

}  // namespace app
