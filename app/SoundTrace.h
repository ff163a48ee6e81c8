#pragma once

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes a "sound" line for every theme and effect played (the clip and whether its source is
/// muted) and a "haptics" line for every vibration request (the pattern, forced or not, and what
/// became of it). Services that are not part of the game are skipped.
void TraceSound(engine::Container& container, engine::Engine& engine, TraceWriter& trace);

}  // namespace app
