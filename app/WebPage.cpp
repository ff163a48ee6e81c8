#include "app/WebPage.h"

#if __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <chrono>

#include "engine/prefs/Prefs.h"

namespace app {

namespace {

GameSession* session = nullptr;
bool shownSaid = false;

// A run that is not played in real time (the bot to an end, a fixed number of frames) takes more than
// one frame per animation frame, up to about this much of it.
constexpr auto kBatchBudget = std::chrono::milliseconds(12);

void End() {
    emscripten_cancel_main_loop();
    const int code = session->Finish();
    delete session;
    session = nullptr;
    EM_ASM(
        {
            if (Module.onGameOver)
                Module.onGameOver($0);
        },
        code);
}

void AnimationFrame() {
    if (!session)
        return;
    const auto began = std::chrono::steady_clock::now();
    do {
        const auto stepBegan = std::chrono::steady_clock::now();
        if (!session->Step()) {
            End();
            return;
        }
        // The game's own work in this frame, GL calls issued included, for the page's measurements.
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepBegan).count();
        EM_ASM(
            {
                if (Module.frameWork)
                    Module.frameWork($0);
            },
            milliseconds);
        if (!shownSaid && session->IsShown()) {
            shownSaid = true;
            EM_ASM({
                if (Module.onFirstFrame)
                    Module.onFirstFrame();
            });
        }
    } while (!session->IsShown() && !session->IsInteractive() &&
             std::chrono::steady_clock::now() - began < kBatchBudget);
}

}  // namespace

void RunInPage(std::unique_ptr<GameSession> owned) {
    session = owned.release();
    engine::Engine& engine = session->GetEngine();
    // Every committed write of the store is copied to the browser's own storage by the page.
    engine.GetPrefs()->OnWritten().Subscribe(session, [](const std::string&, const engine::PrefValue&) {
        EM_ASM({
            if (Module.storeWritten)
                Module.storeWritten();
        });
    });
    engine.GetPrefs()->OnDeleted().Subscribe(session, [](const std::string&) {
        EM_ASM({
            if (Module.storeWritten)
                Module.storeWritten();
        });
    });
    // The page opens web addresses in a new tab.
    engine.GetApplication().SetUrlOpener([](const std::string& url) {
        return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank") ? 1 : 0; }, url.c_str()) != 0;
    });
    emscripten_set_main_loop(AnimationFrame, 0, false);
}

}  // namespace app

// The page's back button (a phone's back key) is the game's back key, as a native phone reports it.
extern "C" EMSCRIPTEN_KEEPALIVE void crowdlight_back_key() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

#endif
