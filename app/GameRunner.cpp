#include "app/GameRunner.h"

#include "app/GameMode.h"
#include "app/GameSession.h"

namespace app {

int RunGame(Options options) {
    std::unique_ptr<GameMode> mode = ChooseMode(options);
    if (!mode)
        return 2;
    auto session = std::make_unique<GameSession>(std::move(options), std::move(mode));
    if (!session->Open())
        return session->Finish();
    while (session->Step()) {
    }
    return session->Finish();
}

}  // namespace app
