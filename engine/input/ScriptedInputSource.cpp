/*
 * Turns a JSON script into input that plays back frame by frame. The text is parsed and checked
 * event by event, and each accepted event is filed under its frame number through the same methods
 * that code can call to build a script by hand. Polling then moves everything due into the
 * caller's events and drops it from the store, so a script plays once. One bad entry rejects the
 * whole script: an error is logged and the caller gets null instead of a half-read source.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/core/FileRead.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Compares in double, before any narrowing, and accepts both signs: -3e38 passes, while 1e39 is
// refused because the largest float is about 3.4e38.
bool FitsFloat(double value) {
    return std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads one event into `source`; returns the problem, or empty when it is fine.
std::string ReadEvent(const json& e, ScriptedInputSource& source) {
    if (!e.is_object())
        return "is not an object";
    auto frameIt = e.find("frame");
    if (frameIt == e.end())
        return "has no \"frame\"";
    // The type test comes first because get would throw on a string. A fraction such as 3.0 is
    // refused too, since the parser stores it as a float.
    if (!frameIt->is_number_integer() || frameIt->get<long long>() < 0)
        return "\"frame\" must be a whole number >= 0";
    const long long frame = frameIt->get<long long>();

    // Counts the kinds present, so an entry with both "key" and "text" gives 2 and one with only
    // "frame" gives 0; both are refused.
    const int kinds = static_cast<int>(e.contains("pointer")) + static_cast<int>(e.contains("key")) +
                      static_cast<int>(e.contains("text"));
    if (kinds != 1)
        return "must have exactly one of \"pointer\", \"key\" or \"text\"";

    if (auto it = e.find("pointer"); it != e.end()) {
        // A "pointer" that is not a string becomes empty text here and is refused by the kind
        // check below, without get throwing.
        const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
        // Handled before the coordinates are looked up, so an "up" needs no "x" or "y".
        if (kind == "up") {
            source.PointerUpAt(frame);
            return {};
        }
        if (kind != "down" && kind != "move")
            return "\"pointer\" must be \"down\", \"move\" or \"up\"";
        auto x = e.find("x");
        auto y = e.find("y");
        if (x == e.end() || y == e.end() || !x->is_number() || !y->is_number())
            return "pointer \"" + kind + "\" needs numbers \"x\" and \"y\"";
        // A pixel position beyond what a float holds would turn into infinity on the way in.
        if (!FitsFloat(x->get<double>()) || !FitsFloat(y->get<double>()))
            return "pointer \"" + kind + "\" has \"x\" or \"y\" too large for a screen position";
        const Vec2 position{x->get<float>(), y->get<float>()};
        if (kind == "down")
            source.PointerDownAt(frame, position);
        else
            source.PointerMoveTo(frame, position);
        return {};
    }
    if (auto it = e.find("key"); it != e.end()) {
        if (!it->is_string())
            return "\"key\" must be a key name such as \"Escape\"";
        auto key = KeyFromName(it->get<std::string>());
        if (!key)
            return "\"key\" names no known key: \"" + it->get<std::string>() + "\"";
        source.KeyAt(frame, *key);
        return {};
    }
    // Neither branch above returned, so the count of exactly one kind guarantees "text" exists;
    // indexing a const object by a missing key would be undefined.
    const json& text = e["text"];
    if (!text.is_string())
        return "\"text\" must be a string";
    source.TextAt(frame, text.get<std::string>());
    return {};
}

// Fills `source` as it goes, so after a returned problem it may already hold the screen and
// earlier events. The caller has to discard it then.
std::string Read(const json& root, ScriptedInputSource& source) {
    if (!root.is_object())
        return "the script must be a JSON object with \"events\"";
    if (auto screen = root.find("screen"); screen != root.end()) {
        // Type and length are tested before any element is read as an int, so a malformed value
        // yields the message rather than an exception.
        if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
            !(*screen)[1].is_number_integer() || (*screen)[0].get<int>() <= 0 || (*screen)[1].get<int>() <= 0)
            return "\"screen\" must be [width, height] in whole pixels above 0";
        source.SetScreen((*screen)[0].get<int>(), (*screen)[1].get<int>());
    }
    auto events = root.find("events");
    if (events == root.end())
        return "there is no \"events\" list";
    if (!events->is_array())
        return "\"events\" must be a list";
    for (std::size_t i = 0; i < events->size(); ++i) {
        std::string problem = ReadEvent((*events)[i], source);
        // The index counts from 0: a third entry without a frame reads `events[2] has no "frame"`.
        if (!problem.empty())
            return "events[" + std::to_string(i) + "] " + problem;
    }
    return {};
}

}  // namespace

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromJson(std::string_view text,
                                                                   const std::string& sourceName) {
    if (const auto shape = JsonShapeProblem(text)) {
        log::Error("Input script \"{}\": {}; no scripted input is used.", sourceName, *shape);
        return nullptr;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        // Parse again for the position of the fault; the first pass keeps exceptions out of normal runs.
        std::string problem = "it is not valid JSON";
        // out_of_range derives from json::exception, so its handler must stay first or the number
        // message would never be chosen.
        try {
            json again = json::parse(text.begin(), text.end());
            (void)again;
        } catch (const json::out_of_range& e) {
            problem = "it holds a number too large to read (" + std::string(e.what()) + ")";
        } catch (const json::exception& e) {
            problem = "it is not valid JSON (" + std::string(e.what()) + ")";
        }
        log::Error("Input script \"{}\": {}; no scripted input is used.", sourceName, problem);
        return nullptr;
    }
    auto source = std::make_unique<ScriptedInputSource>();
    std::string problem = Read(root, *source);
    if (!problem.empty()) {
        log::Error("Input script \"{}\": {}; no scripted input is used.", sourceName, problem);
        return nullptr;
    }
    return source;
}

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromFile(const std::string& path) {
    std::string text;
    std::string problem;
    // Scripts are small; a pipe or a device here would block or never end.
    if (!ReadWholeFile(path, text, problem, 4u * 1024u * 1024u)) {
        log::Error("Input script \"{}\": {}; no scripted input is used.", path, problem);
        return nullptr;
    }
    return FromJson(text, path);
}

void ScriptedInputSource::PointerDownAt(long long frame, Vec2 position) {
    _events[frame].pointer.push_back({PointerEvent::Kind::Down, position});
}

void ScriptedInputSource::PointerMoveTo(long long frame, Vec2 position) {
    _events[frame].pointer.push_back({PointerEvent::Kind::Move, position});
}

void ScriptedInputSource::PointerUpAt(long long frame) {
    _events[frame].pointer.push_back({PointerEvent::Kind::Up, Vec2(0.0f)});
}

void ScriptedInputSource::KeyAt(long long frame, Key key) {
    _events[frame].keys.push_back(key);
}

void ScriptedInputSource::TextAt(long long frame, std::string text) {
    // Texts for one frame join in call order: "ab" then "c" arrives as "abc".
    _events[frame].text += text;
}

void ScriptedInputSource::Poll(long long frame, InputEvents& events) {
    // The screen size goes out with the first poll only, whatever frame that is.
    if (_screen && !_screenSent) {
        events.screen = _screen;
        _screenSent = true;
    }
    // Takes every frame up to the current one, lowest first, so skipped frames are caught up.
    // Events at frames 0 and 1 both arrive when the first poll asks for frame 1.
    while (!_events.empty() && _events.begin()->first <= frame) {
        const InputEvents& due = _events.begin()->second;
        events.pointer.insert(events.pointer.end(), due.pointer.begin(), due.pointer.end());
        events.keys.insert(events.keys.end(), due.keys.begin(), due.keys.end());
        events.text += due.text;
        // Erased only after copying, because `due` refers into this entry.
        _events.erase(_events.begin());
    }
}

long long ScriptedInputSource::LastFrame() const {
    // Sees only events not yet polled, so the result falls to 0 once the script has played out.
    return _events.empty() ? 0 : _events.rbegin()->first;
}

}  // namespace engine
