/*
 * Edits text at its end in whole UTF-8 characters. TypeText and Backspace check AcceptsTyping,
 * build the result in a copy and hand it to SetText, so one call raises the event at most once,
 * however many characters it adds.
 */
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) {
    // Continuation bytes have the top bits 10, so "é" (C3 A9) counts once, by its first byte.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c))
            ++count;
    return count;
}

}  // namespace

void TextInput::SetText(std::string text) {
    if (text == _text)
        return;
    // Stored before the event is raised, so a handler that reads Text() sees the new value.
    _text = std::move(text);
    _onValueChanged.Raise(_text);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
}

bool TextInput::AcceptsTyping() const {
    return _focused && IsInteractableInHierarchy();
}

void TextInput::TypeText(std::string_view characters) {
    if (!AcceptsTyping() || characters.empty())
        return;
    std::string next = _text;
    std::size_t count = CountCharacters(next);
    // Whole characters only, so a limit never cuts a UTF-8 sequence in two.
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t end = i + 1;
        while (end < characters.size() && IsContinuationByte(characters[end]))
            ++end;
        // Text already over the limit, as SetText allows, is not shortened; typing just adds
        // nothing.
        if (_characterLimit != 0 && count >= _characterLimit)
            break;
        next.append(characters.substr(i, end - i));
        ++count;
        i = end;
    }
    SetText(std::move(next));
}

void TextInput::Backspace() {
    if (!AcceptsTyping() || _text.empty())
        return;
    std::string next = _text;
    std::size_t cut = next.size() - 1;
    // For "aé" the cut moves from 2 back to 1, where C3 starts, leaving "a".
    while (cut > 0 && IsContinuationByte(next[cut]))
        --cut;
    next.erase(cut);
    SetText(std::move(next));
}

void TextInput::OnTap() {
    if (IsInteractableInHierarchy())
        _focused = true;
}

}  // namespace engine
