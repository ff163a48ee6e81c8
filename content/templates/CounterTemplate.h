#pragma once

namespace engine {
class Templates;
}

namespace content {

/// The number floating over a crowd, readable from the gameplay camera.
struct CounterTemplate {
    static constexpr const char* kId = "Counter";

    static void Register(engine::Templates& templates);
};

}  // namespace content
