#pragma once

#include <filesystem>
#include <string>

#include "publisherkit/MoxSettings.h"

namespace publisherkit {

/// Reads the simulated fetch from a JSON file:
///
///     {"fetchDelaySeconds": 0.25, "fetchSucceeds": true, "values": {"ShopButton": "true"}}
///
/// A value may be text, a boolean or a whole number (read as its text); the kit's pacing values
/// ("InterstitialFirstRequest", "InterstitialSpacing", "InterstitialDelaySeconds") must read as a number
/// of at least 0, and one that does not is one error line and left out, so it stays as authored. False, with
/// `error` naming the file, the field and the problem, when the file is missing, unreadable or malformed;
/// `out` is then a fetch that fails at once, so the game starts on its authored flags.
bool ReadMoxRemoteFile(const std::filesystem::path& path, MoxRemoteFetch& out, std::string& error);

}  // namespace publisherkit
