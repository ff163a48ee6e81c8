#pragma once

#include <string>

namespace game {

class ITranslationService;

/// The text of a displayed stage number: the bare number, or a prefix before it — the translation of
/// `prefixTranslationCode`, or "Level " when no code is authored.
std::string StageNumberText(ITranslationService& translation, bool addPrefix,
                            const std::string& prefixTranslationCode, int number);

}  // namespace game
