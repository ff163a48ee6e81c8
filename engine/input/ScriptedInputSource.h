#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSource.h"

namespace engine {

/// Input played back by frame number, built in code or from an input script:
/// {"screen":[w,h],"events":[{"frame":30,"pointer":"down","x":270,"y":300},
///  {"frame":90,"pointer":"move","x":330,"y":300},{"frame":600,"pointer":"up"},
///  {"frame":700,"key":"Escape"},{"frame":710,"text":"abc"}]}
class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource() = default;

    /// Null, with one error line naming `sourceName` and the problem, when the script is malformed.
    static std::unique_ptr<ScriptedInputSource> FromJson(std::string_view json,
                                                         const std::string& sourceName);
    static std::unique_ptr<ScriptedInputSource> FromFile(const std::string& path);

    void SetScreen(int width, int height) { _screen = ScreenSize{width, height}; }
    void PointerDownAt(long long frame, Vec2 position);
    void PointerMoveTo(long long frame, Vec2 position);
    void PointerUpAt(long long frame);
    void KeyAt(long long frame, Key key);
    void TextAt(long long frame, std::string text);

    /// Events of every frame up to and including `frame` not yet delivered.
    void Poll(long long frame, InputEvents& events) override;
    /// The last frame that has an event (0 for none).
    long long LastFrame() const;

private:
    std::map<long long, InputEvents> _events;
    std::optional<ScreenSize> _screen;
    bool _screenSent = false;
};

}  // namespace engine
