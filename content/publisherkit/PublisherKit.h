#pragma once

#include <filesystem>
#include <string>

namespace content {

/// What the command line says of the publisher's kit.
struct PublisherKitChoice {
    /// The simulated fetch's file; empty for the one shipped in content, "none" for a fetch that never
    /// completes.
    std::string remoteConfig;
    bool adsEnabled = true;
    /// Where logged events are kept; empty keeps them in the trace only.
    std::filesystem::path eventsStore;
};

/// Configures the kit from "publisher/kit.json" and the chosen remote-values file. A remote-values file
/// that is missing, unreadable or malformed is one error line and a failed fetch: the game starts on
/// its authored flags. False only for a broken "publisher/kit.json", after one error line.
bool ConfigurePublisherKit(const std::string& contentDir, const PublisherKitChoice& choice);

}  // namespace content
