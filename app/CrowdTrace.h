#pragma once

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes a "crowds" line every half second of play: for each crowd with living members, their mean
/// position across the ground and how far they spread from it; for the player's crowd also the farthest
/// any member stands from its formation place. Runs with different navigation compare line by line.
/// `owner` keys the subscription, so it goes with the trace that asked for it.
void AttachCrowdTrace(const void* owner, engine::Container& container, engine::Engine& engine,
                      TraceWriter& trace);

}  // namespace app
