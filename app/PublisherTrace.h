#pragma once

#include "engine/core/Connections.h"

namespace engine {
class Container;
class Engine;
}  // namespace engine

namespace app {

class TraceWriter;

/// Writes the publisher's side of a run to the trace: scenes loading and unloading (the start-up
/// scene's hand-over), every analytics event, the music pause of adverts, the banner and each
/// interstitial's impression and completion.
class PublisherTrace {
public:
    PublisherTrace(engine::Engine& engine, TraceWriter& trace);

    /// The game scene's advert events and the banner, once composed.
    void Attach(engine::Container& container);

private:
    engine::Engine& _engine;
    TraceWriter& _trace;
    engine::Connections _connections;
};

}  // namespace app
