#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A one-line text box (the record editor's values). Every change of its text by the player or by
/// SetText notifies OnValueChanged; SetTextWithoutNotify is for code that fills it in.
class TextInput final : public Selectable {
public:
    const std::string& Text() const { return _text; }
    /// Notifies only when the text really changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Subscribable<const std::string&>& OnValueChanged() { return _onValueChanged; }

    /// Characters, in UTF-8, typed at the end while the box is focused and may act.
    void TypeText(std::string_view characters);
    /// Removes the last character (a whole UTF-8 sequence) while focused and allowed.
    void Backspace();

    bool IsFocused() const { return _focused; }
    void SetFocused(bool focused) { _focused = focused; }
    /// A tap focuses the box.
    void OnTap() override;

    /// Most characters the text may hold; 0 for no limit.
    std::size_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(std::size_t limit) { _characterLimit = limit; }

private:
    bool AcceptsTyping() const;

    std::string _text;
    Event<const std::string&> _onValueChanged;
    std::size_t _characterLimit = 0;
    bool _focused = false;
};

}  // namespace engine
