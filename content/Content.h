#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Where the authored files are unless the command line says otherwise.
std::string DefaultContentDir();

/// Registers every scene builder and object template the authored data may name.
void RegisterAll(engine::Engine& engine);

}  // namespace content
