/*
 * Keeps the set-up flag and the pause-music event in function-local statics, shared by all
 * callers.
 */
#include "engine/publisher/MoxCore.h"

namespace engine {

namespace {

bool& SetUp() {
    static bool setUp = false;
    return setUp;
}

}  // namespace

void MoxCore::Setup() {
    SetUp() = true;
}

bool MoxCore::IsSetUp() {
    return SetUp();
}

Event<bool>& MoxCore::PauseGameMusicEvent() {
    static Event<bool> event;
    return event;
}

// Clears only the flag; the event object lives on.
void MoxCore::Reset() {
    SetUp() = false;
}

}  // namespace engine
