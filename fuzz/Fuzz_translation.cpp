// The translation table is a text asset anyone can edit: any bytes must parse to a table or an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/translation/TranslationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::TranslationTable table = game::TranslationTable::Parse(text, "fuzz.csv");
    if (!table.HasError())
        for (const auto& language : table.Languages())
            (void)table.Find(language);
    return 0;
}
