#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace publisherkit {

/// What the simulated fetch of remote values does once the kit is set up.
struct MoxRemoteFetch {
    enum class Outcome { Completes, Fails, Never };
    Outcome outcome = Outcome::Never;
    /// Seconds of the kit's clock from set-up to the report. [Limit: >= 0]
    float delaySeconds = 0.0f;
    /// Remote values by feature id, readable once the fetch has completed.
    std::map<std::string, std::string> values;
};

/// How the kit behaves: its fetch, its adverts and where it keeps the events it logs.
struct MoxSettings {
    MoxRemoteFetch fetch;
    /// Off: every advert fails to show, as on a device with adverts blocked.
    bool adsEnabled = true;
    /// Seconds an interstitial stays on screen before it offers its close button. [Limit: >= 0]
    float interstitialCloseAfterSeconds = 3.0f;
    /// Interstitial pacing, as the publisher tunes it remotely; the remote values of the same names
    /// ("InterstitialFirstRequest", "InterstitialSpacing", "InterstitialDelaySeconds") override these
    /// once the fetch has completed. Requests before the first one that may show, and requests fewer than
    /// `interstitialSpacing` after the last one shown, are declined as an advert that cannot show.
    /// The first request, counted from 1, that may show an interstitial. [Limit: >= 1]
    int interstitialFirstRequest = 1;
    /// Requests from one interstitial shown to the next that may show. [Limit: >= 1]
    int interstitialSpacing = 1;
    /// Seconds from an accepted request until the interstitial comes on screen. [Limit: >= 0]
    float interstitialDelaySeconds = 0.0f;
    /// Seconds a rewarded advert must run to count as watched. [Limit: >= 0]
    float rewardedDurationSeconds = 5.0f;
    /// A rewarded advert becomes ready this long after set-up and after each one shown; below 0 never.
    float rewardedReadyAfterSeconds = 2.0f;
    /// Once ready, readiness flips every this many seconds; 0 keeps it ready. [Limit: >= 0]
    float rewardedToggleSeconds = 0.0f;
    /// The events store; empty keeps logged events in the trace only.
    std::filesystem::path eventsStorePath;
};

}  // namespace publisherkit
