#include "engine/render/gl/TextLayoutCache.h"

namespace engine {

namespace {

// Forgetting walks every kept text, so it is done only this often.
constexpr unsigned kSweepEvery = 60;

}  // namespace

const TextLayout& TextLayoutCache::Get(std::string_view utf8) {
    auto it = _entries.find(utf8);
    if (it == _entries.end()) {
        it = _entries.emplace(std::string(utf8), Entry{_font.Layout(utf8), _frame}).first;
        ++_made;
    }
    it->second.lastUsed = _frame;
    return it->second.layout;
}

void TextLayoutCache::EndFrame() {
    ++_frame;
    if (_frame % kSweepEvery != 0)
        return;
    std::erase_if(_entries,
                  [this](const auto& entry) { return _frame - entry.second.lastUsed > kKeptFrames; });
}

}  // namespace engine
