/*
 * Reads a JSON file that describes how the remote fetch behaves: its delay, its outcome and its
 * values, all kept as text. The result is built in a local and handed over only when the whole
 * file has been accepted. A structural mistake rejects the file and leaves a failing fetch with an
 * error text, while a bad pacing value is only logged and left out.
 */
#include "publisherkit/MoxRemoteFile.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"

namespace publisherkit {

namespace {

// Overwrites the output with an empty, failing fetch, so a caller that ignores the result still
// gets no values. It returns false so that callers can return it directly.
bool Fail(const std::filesystem::path& path, const std::string& problem, MoxRemoteFetch& out,
          std::string& error) {
    out = MoxRemoteFetch{};
    out.outcome = MoxRemoteFetch::Outcome::Fails;
    error = path.generic_string() + ": " + problem;
    return false;
}

/// The kit's own pacing values are counts and seconds; the others are the game's to read.
bool IsPacingKey(const std::string& key) {
    return key == "InterstitialFirstRequest" || key == "InterstitialSpacing" ||
           key == "InterstitialDelaySeconds";
}

/// A number of at least 0, given as one or as text that reads wholly as one.
bool IsPacingNumber(const nlohmann::ordered_json& value) {
    if (value.is_number())
        return std::isfinite(value.get<double>()) && value.get<double>() >= 0.0;
    if (!value.is_string())
        return false;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text: "2.5" passes and "2s" does not. Empty text
    // needs its own check, since there the parse stops at the start, which is also the end.
    // Infinity and NaN are refused as not finite.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(number) && number >= 0.0;
}

}  // namespace

bool ReadMoxRemoteFile(const std::filesystem::path& path, MoxRemoteFetch& out, std::string& error) {
    nlohmann::ordered_json json;
    if (const engine::DataResult read = engine::ReadJsonFile(path, json); !read.ok) {
        // Called only to reset the output; the reader's own message then replaces the error text.
        Fail(path, "", out, error);
        error = read.error;
        return false;
    }
    if (!json.is_object())
        return Fail(path, "expected an object with \"fetchDelaySeconds\", \"fetchSucceeds\" and \"values\"",
                    out, error);
    MoxRemoteFetch fetch;
    for (const auto& [key, value] : json.items()) {
        if (key == "fetchDelaySeconds") {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
                return Fail(path, "field \"fetchDelaySeconds\": expected seconds of at least 0", out, error);
            fetch.delaySeconds = value.get<float>();
        } else if (key == "fetchSucceeds") {
            if (!value.is_boolean())
                return Fail(path, "field \"fetchSucceeds\": expected true or false", out, error);
            fetch.outcome =
                value.get<bool>() ? MoxRemoteFetch::Outcome::Completes : MoxRemoteFetch::Outcome::Fails;
        } else if (key == "values") {
            if (!value.is_object())
                return Fail(path, "field \"values\": expected an object of values by feature id", out, error);
            for (const auto& [id, v] : value.items()) {
                // One bad pacing value is left out, so that value alone stays as authored.
                if (IsPacingKey(id) && !IsPacingNumber(v)) {
                    engine::log::Error(
                        "remote config: {}: field \"values.{}\": expected a number of at least 0, got {}; "
                        "the "
                        "authored value stays",
                        path.generic_string(), id, v.dump());
                    continue;
                }
                // Text is kept as it stands, true becomes "true" and 3 becomes "3". A fractional
                // number is accepted only for a pacing key, where 2.5 becomes "2.5"; under another
                // key it rejects the whole file.
                if (v.is_string())
                    fetch.values[id] = v.get<std::string>();
                else if (v.is_boolean())
                    fetch.values[id] = v.get<bool>() ? "true" : "false";
                else if (v.is_number_integer())
                    fetch.values[id] = std::to_string(v.get<long long>());
                else if (IsPacingKey(id))
                    fetch.values[id] = v.dump();
                else
                    return Fail(path,
                                "field \"values." + id + "\": expected text, true/false or a whole number",
                                out, error);
            }
        } else {
            // Unknown fields are errors, so a misspelt name is reported instead of silently
            // leaving a default in force.
            return Fail(path, "unknown field \"" + key + "\"", out, error);
        }
    }
    // The outcome must be stated; the delay and the values may be left out and then keep the
    // defaults of a new fetch.
    if (!json.contains("fetchSucceeds"))
        return Fail(path, "field \"fetchSucceeds\": missing", out, error);
    out = std::move(fetch);
    return true;
}

}  // namespace publisherkit
