/*
 * Loads the publisher kit's authored timings, checks them against lower limits and hands them to
 * MoxCore with the command line's choices. Data flows one way: the JSON record is read into a
 * private struct, copied field by field into MoxSettings, joined by the remote fetch, then moved
 * into the core. A broken kit record stops the call before the core is touched, while a broken
 * remote-values file does not.
 */
#include "content/publisherkit/PublisherKit.h"

#include <boost/describe/class.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldLimits.h"
#include "engine/data/RecordChecks.h"
#include "engine/data/RecordJson.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxRemoteFile.h"

namespace content {

namespace {

/// The kit's authored timings.
struct PublisherKitRecord {
    float interstitialCloseAfterSeconds = 3.0f;
    // The publisher's pacing, overridden by its remote values of the same names.
    int interstitialFirstRequest = 1;
    int interstitialSpacing = 1;
    float interstitialDelaySeconds = 0.0f;
    float rewardedDurationSeconds = 5.0f;
    float rewardedReadyAfterSeconds = 2.0f;
    float rewardedToggleSeconds = 0.0f;
};

// Boost.Describe sees just the members listed here, so a new timing must be added to this list as
// well as to the struct, and then copied into the settings below.
BOOST_DESCRIBE_STRUCT(PublisherKitRecord, (),
                      (interstitialCloseAfterSeconds, interstitialFirstRequest, interstitialSpacing,
                       interstitialDelaySeconds, rewardedDurationSeconds, rewardedReadyAfterSeconds,
                       rewardedToggleSeconds))

}  // namespace

bool ConfigurePublisherKit(const std::string& contentDir, const PublisherKitChoice& choice) {
    const std::string kitPath = contentDir + "/publisher/kit.json";
    PublisherKitRecord kit;
    engine::DataResult read = engine::ReadRecordFile(kitPath, kit);
    if (read.ok) {
        using R = PublisherKitRecord;
        // The result replaces the read's own, so one branch below reports both kinds of failure.
        // Durations may be zero, but the two counts start at 1: an interstitialSpacing of 0 makes
        // the whole call return false.
        read = engine::CheckRecord(kit, kitPath, {}, engine::AssetLookup{},
                                   engine::FieldLimits<R>()
                                       .AtLeast(&R::interstitialCloseAfterSeconds, 0.0f)
                                       .AtLeast(&R::interstitialFirstRequest, 1)
                                       .AtLeast(&R::interstitialSpacing, 1)
                                       .AtLeast(&R::interstitialDelaySeconds, 0.0f)
                                       .AtLeast(&R::rewardedDurationSeconds, 0.0f)
                                       .AtLeast(&R::rewardedToggleSeconds, 0.0f));
    }
    if (!read.ok) {
        engine::log::Error("content: {}", read.error);
        return false;
    }
    publisherkit::MoxSettings settings;
    settings.adsEnabled = choice.adsEnabled;
    settings.interstitialCloseAfterSeconds = kit.interstitialCloseAfterSeconds;
    settings.interstitialFirstRequest = kit.interstitialFirstRequest;
    settings.interstitialSpacing = kit.interstitialSpacing;
    settings.interstitialDelaySeconds = kit.interstitialDelaySeconds;
    settings.rewardedDurationSeconds = kit.rewardedDurationSeconds;
    settings.rewardedReadyAfterSeconds = kit.rewardedReadyAfterSeconds;
    settings.rewardedToggleSeconds = kit.rewardedToggleSeconds;
    settings.eventsStorePath = choice.eventsStore;
    // The word is matched exactly and before any path is formed, so a file really called none has
    // to be given as ./none.
    if (choice.remoteConfig == "none") {
        settings.fetch.outcome = publisherkit::MoxRemoteFetch::Outcome::Never;
    } else {
        const std::string path =
            choice.remoteConfig.empty() ? contentDir + "/publisher/remote_values.json" : choice.remoteConfig;
        std::string error;
        if (!publisherkit::ReadMoxRemoteFile(path, settings.fetch, error))
            engine::log::Error("remote config: {}; the fetch fails and the game starts on its authored flags",
                               error);
    }
    // Reached only after kit.json has passed, so a false return leaves the core's earlier
    // configuration in place.
    publisherkit::MoxCore::Reset();
    publisherkit::MoxCore::Configure(std::move(settings));
    return true;
}

}  // namespace content
