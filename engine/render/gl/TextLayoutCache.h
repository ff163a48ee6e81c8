#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/FontAtlas.h"

namespace engine {

/// Texts laid out once and kept while they are drawn: a text is laid out again only after it has
/// gone undrawn for a while. Looking up a text already kept allocates nothing.
class TextLayoutCache {
public:
    /// Frames a text may go undrawn before it is forgotten.
    static constexpr unsigned kKeptFrames = 600;

    explicit TextLayoutCache(const FontAtlas& font) : _font(font) {}

    /// The layout of `utf8`, valid until the next EndFrame that forgets it.
    const TextLayout& Get(std::string_view utf8);
    /// Ends a frame; now and then forgets the texts not drawn for kKeptFrames.
    void EndFrame();

    std::size_t Size() const { return _entries.size(); }
    /// How many layouts were made, for tests and benchmarks.
    std::size_t LayoutsMade() const { return _made; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Entry {
        TextLayout layout;
        unsigned lastUsed = 0;
    };

    const FontAtlas& _font;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _entries;
    unsigned _frame = 0;
    std::size_t _made = 0;
};

}  // namespace engine
