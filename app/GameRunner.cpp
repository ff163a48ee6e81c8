#include "app/GameRunner.h"

#include "app/GameMode.h"
#include "app/GameSession.h"
#if __EMSCRIPTEN__
#include "app/WebPage.h"
#endif

namespace app {

int RunGame(Options options) {
    std::unique_ptr<GameMode> mode = ChooseMode(options);
    if (!mode)
        return 2;
    auto session = std::make_unique<GameSession>(std::move(options), std::move(mode));
    if (!session->Open())
        return session->Finish();
#if __EMSCRIPTEN__
    // The browser calls back once per animation frame; a loop here would never let the page draw.
    RunInPage(std::move(session));
    return 0;
#else
    while (session->Step()) {
    }
    return session->Finish();
#endif
}

}  // namespace app
