/*
 * Shortens demangled C++ type names in two passes: qualifiers are stripped first, then allocator
 * arguments and the spaces before closing brackets. The second pass searches for "std::allocator",
 * which it can still find because the first one leaves std:: in place.
 */
#include "engine/core/TypeName.h"

#include <cctype>
#include <string_view>

#include <boost/core/demangle.hpp>

namespace engine {

namespace {

// The cast matters because isalnum is undefined for negative char values.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Keeps std:: because "vector<StageConfig>" alone reads like one of ours.
std::string StripQualifiers(const std::string& name) {
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        if (std::string_view(name).substr(i, kAnonymous.size()) == kAnonymous) {
            i += kAnonymous.size();
            continue;
        }
        if (IsIdentifierChar(name[i])) {
            std::size_t end = i;
            while (end < name.size() && IsIdentifierChar(name[end]))
                ++end;
            const std::string_view identifier(name.data() + i, end - i);
            // An identifier followed by "::" is a qualifier and is skipped with its colons, so
            // "std::chrono::seconds" becomes "std::seconds". At the end of the name, `end` equals
            // the size, which compare accepts, and the last identifier is kept.
            if (name.compare(end, 2, "::") == 0 && identifier != "std") {
                i = end + 2;
                continue;
            }
            out.append(identifier);
            i = end;
            continue;
        }
        out.push_back(name[i++]);
    }
    return out;
}

// Counts angle brackets to find where each allocator ends, however deeply its argument nests.
// "std::vector<int, std::allocator<int> >" first becomes "std::vector<int >", then
// "std::vector<int>".
std::string DropDefaultAllocators(std::string name) {
    constexpr std::string_view kAllocator = ", std::allocator<";
    for (std::size_t at = name.find(kAllocator); at != std::string::npos; at = name.find(kAllocator)) {
        std::size_t end = at + kAllocator.size();
        for (int depth = 1; end < name.size() && depth > 0; ++end) {
            if (name[end] == '<')
                ++depth;
            else if (name[end] == '>')
                --depth;
        }
        name.erase(at, end - at);
    }
    for (std::size_t at = name.find(" >"); at != std::string::npos; at = name.find(" >"))
        name.erase(at, 1);
    return name;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    return DropDefaultAllocators(StripQualifiers(boost::core::demangle(type.name())));
}

std::string ReadableTypeName(std::type_index type) {
    return DropDefaultAllocators(StripQualifiers(boost::core::demangle(type.name())));
}

}  // namespace engine
