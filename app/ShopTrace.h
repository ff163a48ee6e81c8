#pragma once

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes the economy to the trace: every change of the balance, what each stage paid, every purchase
/// and selection in the shop, and the skin the crowd wears from each spawn (with how many members of
/// the crowd wear it). `engine` and `trace` must outlive the container's services.
void AttachShopTrace(engine::Container& container, engine::Engine& engine, TraceWriter& trace);

}  // namespace app
