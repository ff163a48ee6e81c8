#pragma once

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes a "sniper" line for every member a sniper kills: which crowd, and how many of it still live.
/// `owner` keys the subscriptions, so they go with the trace that asked for them.
void AttachSniperTrace(const void* owner, engine::Container& container, engine::Engine& engine,
                       TraceWriter& trace);

}  // namespace app
