/*
 * Screens a shader stage's text before it reaches a driver. Comments are blanked first, and the
 * checks then run on what is left, from emptiness to a version line to `main`; the first that
 * fails gives the phrase returned.
 */
#include "engine/render/ShaderSource.h"

#include <regex>

namespace engine {

namespace {

/// The source with its comments blanked out, so a commented-out line does not count.
std::string WithoutComments(const std::string& source) {
    std::string code;
    code.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            // The loop's own `++i` steps past the newline, which is put back so that a `#version`
            // on the next line still starts a line.
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
            code += '\n';
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            if (end == std::string::npos)
                break;
            code += ' ';
            i = end + 1;
        } else {
            code += source[i];
        }
    }
    return code;
}

}  // namespace

std::string ShaderSourceProblem(const std::string& source) {
    const std::string code = WithoutComments(source);
    if (code.find_first_not_of(" \t\r\n") == std::string::npos)
        return "is empty";
    // Static, so each pattern is compiled once, on first use.
    static const std::regex version(R"((^|\n)[ \t]*#[ \t]*version\b)");
    if (std::regex_search(code, version))
        return "has a #version line of its own; the renderer writes the one its context takes";
    static const std::regex main(R"(\bvoid\s+main\s*\()");
    if (!std::regex_search(code, main))
        return "has no main function";
    return {};
}

}  // namespace engine
