#pragma once

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes the tutorial steps shown and ended and the features announced, each as its own kind of line.
/// The subscriptions live as long as the services; nothing is written where the services are not bound.
void AttachTutorialTrace(engine::Engine& engine, TraceWriter& trace, engine::Container& container);

}  // namespace app
