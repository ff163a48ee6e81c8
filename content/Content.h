#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Where the authored files are unless the command line says otherwise.
std::string DefaultContentDir();

/// Registers every scene builder, object template, shader, particle look and audio clip the authored data may
/// name. False, with one error line, when the authored looks in `contentDir` cannot be read.
bool RegisterAll(engine::Engine& engine, const std::string& contentDir = DefaultContentDir());

}  // namespace content
