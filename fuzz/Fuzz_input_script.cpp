// Input scripts come from the command line: any text is a script or one error line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::ScriptedInputSource::FromJson(text, "fuzz");
    return 0;
}
