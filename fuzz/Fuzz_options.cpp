// The command line: any words (split at newlines) are options or one error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
            args.emplace_back();
        else
            args.back().push_back(c);
    }
    std::string error;
    (void)app::ParseOptions(args, error);
    return 0;
}
