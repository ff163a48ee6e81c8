#pragma once

namespace engine {
class Templates;
}

namespace content {

/// The number floating over a crowd, readable from the gameplay camera: white on a rounded plate in
/// the crowd's colour.
struct CounterTemplate {
    /// The player's crowd's, on blue.
    static constexpr const char* kId = "Counter";
    /// The rival's, on red.
    static constexpr const char* kRivalId = "RivalCounter";

    static void Register(engine::Templates& templates);
};

}  // namespace content
