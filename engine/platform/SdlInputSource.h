#pragma once

#include <memory>

#include "engine/input/InputSource.h"

namespace engine {

class SdlInputQueue;

/// The window's pointer, keys, text and size, handed to the game's input once a frame.
/// Made by SdlWindow::CreateInputSource; it shares the window's queue, so either may go first.
class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(std::shared_ptr<SdlInputQueue> queue) : _queue(std::move(queue)) {}

    void Poll(long long frame, InputEvents& events) override;

private:
    std::shared_ptr<SdlInputQueue> _queue;
};

}  // namespace engine
