#pragma once

#include <memory>

#include "app/GameSession.h"

namespace app {

/// Hands the session to the browser page, which steps it once per animation frame (several frames
/// per animation frame for a run that is not played in real time) and learns from it when the first
/// frame is up, when the store was written and how the run ended. Returns at once; the page keeps
/// the session.
void RunInPage(std::unique_ptr<GameSession> session);

}  // namespace app
