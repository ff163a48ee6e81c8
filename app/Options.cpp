/*
 * Turns the words of the command line into an Options record and holds the help text. ParseOptions
 * walks the words once from left to right, and an option that needs a value takes the next word
 * through one of two small helpers. The first bad word ends the parse with a message in error and
 * no record, so a caller gets either a full result or none. A repeated value option keeps its last
 * value. Options are checked one at a time, not against each other.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace app {

namespace {

// Beyond this a frame is shorter than the clocks the game counts in are fine.
constexpr int kMaxFps = 1000;

// Succeeds only if the whole text is a number that fits T: "12x" stops at the x, and empty text, a
// leading space, a plus sign or an overflow fail too. A minus sign passes for signed types, so
// callers check the range themselves. On failure out may already hold the leading digits.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Only a finite number: "nan" and "inf" read as floats but mean nothing as a time.
bool ParseFloat(const std::string& text, float& out) {
    // strtod takes a value too small for a float or a double (1e-45, 1e-400) as the nearest one it
    // has; only an overflow, a fraction of the text or no number at all is refused.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as "0.3s". A text like 1e400 overflows to infinity,
    // and 1e39 is a finite double but above the float maximum of about 3.4e38, so both are turned
    // away before the cast below, which is undefined for values out of range.
    if (end != text.c_str() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

// The defaults quoted here are plain text that nothing ties to the values in Options, so change
// both together.
const char* UsageText() {
    return "usage: crowdlight [options]\n"
           "       crowdlight prefs get|set|delete|list [KEY] [VALUE] [--prefs PATH] [--wait MS]\n"
           "       crowdlight check-content [DIR]   check every authored file without playing\n"
           "       crowdlight balance [--stages N] [--seeds K] [--jobs J] [--careless RATE] [--png FILE]\n"
           "                          [--content DIR]   a careful and a careless bot on every stage\n"
           "       crowdlight analytics [--prefs PATH]   the level funnel of the logged events\n"
           "\n"
           "  --headless            run without a window (null renderer, scripted or bot input)\n"
           "  --seed N              random seed (default 1)\n"
           "  --frames N            stop after N frames\n"
           "  --fps N               headless frames per second: a fixed step of 1/N s (default 60)\n"
           "  --until finished      stop after the first stage result\n"
           "  --until stages:N      stop after N stage results\n"
           "  --stage-frames N      with --until, give up when one stage takes more than N frames\n"
           "                        (default 36000, ten minutes of play)\n"
           "  --nav-meshes DIR      keep the built walkable meshes in DIR and take them from there,\n"
           "                        so runs of the same stages build each ground once\n"
           "  --input FILE          scripted pointer and key events by frame (JSON); pointer positions\n"
           "                        are window pixels counted from the bottom-left corner\n"
           "  --bot                 play by itself: hold while green, lift when the warning begins\n"
           "  --bot-reaction SECS   the bot's delay before lifting (default 0.3)\n"
           "  --bot-lift SECS|never lift this long after the warning begins (the warning lasts until\n"
           "                        \"STOP!\"), or never lift and run through the red light\n"
           "  --bot-mistakes RATE   share of rows (0..1) on which the bot takes the worse gate\n"
           "  --bot-shops           the bot buys in the shop on the menu whenever it can\n"
           "  --autostart           start every spawned stage without the start button\n"
           "  --prefs PATH          the store file (default under $XDG_DATA_HOME/crowdlight)\n"
           "  --trace FILE          write every stage event, log line and store write as JSON lines\n"
           "  --content DIR         authored content folder\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --gallery DIR         play with the bot and write the golden moments as PNGs into DIR\n"
           "                        (menu, run, warning, red, clash, win, loss, settings-de)\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --remote-config FILE  the publisher's remote values and fetch delay (JSON); \"none\" for a\n"
           "                        fetch that never completes (default: the shipped file)\n"
           "  --ads on|off          adverts (default on); off makes every advert fail to show\n"
           "  --help                this text\n";
}

// The words must come without the program name, since the first one is already read as an option.
// A command word such as "prefs" would also end in the unknown-option branch. The error text is
// set only when the result is empty.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This stays bound to the option's own word after the value helper moves i on, so messages
        // still name the option.
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, so "--frames -5" reaches the range check and
        // gets that option's own message. Moving i here keeps the loop from reading the value as
        // an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty path would quietly mean the default or the working folder.
        auto path = [&](std::string& out) {
            if (!value(out))
                return false;
            if (out.empty()) {
                error = "option " + a + " needs a path, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad word later in the line still yields an error
            // instead of the help flag.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-shops") {
            o.botShops = true;
        } else if (a == "--autostart") {
            o.autostart = true;
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            // Parsing straight into the record is fine even when it fails, because the record is
            // dropped with the empty result.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            // Zero is a real limit, distinct from leaving the option out: GameSession then ends at
            // its first Step without running a frame.
            long long n = 0;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of at least 0, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--fps") {
            if (!value(v))
                return std::nullopt;
            int fps = 0;
            if (!ParseNumber(v, fps) || fps < 1 || fps > kMaxFps) {
                error =
                    "--fps takes a whole number from 1 to " + std::to_string(kMaxFps) + ", got \"" + v + "\"";
                return std::nullopt;
            }
            // The lower bound of 1 rules out a division by zero. For example 60 gives about 0.0167
            // s and 1000 gives 0.001 s. An interactive window run measures real time instead of
            // using this step.
            o.fixedDelta = 1.0f / static_cast<float>(fps);
        } else if (a == "--until") {
            if (!value(v))
                return std::nullopt;
            int n = 0;
            // "finished" means the same as "stages:1". The prefix is seven characters long, so
            // "stages:3" leaves "3" to parse, while a bare "stages:" leaves empty text and is
            // refused.
            if (v == "finished") {
                o.untilStages = 1;
            } else if (v.rfind("stages:", 0) == 0 && ParseNumber(v.substr(7), n) && n > 0) {
                o.untilStages = n;
            } else {
                error = "--until takes \"finished\" or \"stages:N\" with N at least 1, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--stage-frames") {
            if (!value(v))
                return std::nullopt;
            // GameSession reads this limit only in an --until run and starts the count again at
            // each new stage result.
            if (!ParseNumber(v, o.stageFrameLimit) || o.stageFrameLimit < 1) {
                error = "--stage-frames takes a whole number of at least 1, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--bot-reaction") {
            if (!value(v))
                return std::nullopt;
            // A plain comparison is enough for the range, since ParseFloat has already refused
            // NaN, which would pass it.
            if (!ParseFloat(v, o.botReaction) || o.botReaction < 0.0f) {
                error = "--bot-reaction takes seconds of at least 0, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--bot-lift") {
            if (!value(v))
                return std::nullopt;
            // A number given here takes the place of --bot-reaction in whichever order the two
            // appear, because GameSession falls back to the reaction only when no lift is set.
            // "never" sets a flag of its own and leaves the number alone.
            float lift = 0.0f;
            if (v == "never") {
                o.botNeverLifts = true;
            } else if (ParseFloat(v, lift) && lift >= 0.0f) {
                o.botLift = lift;
            } else {
                error = "--bot-lift takes seconds of at least 0 or \"never\", got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--bot-mistakes") {
            if (!value(v))
                return std::nullopt;
            // Both ends are allowed: 0 for no wrong gates on purpose, 1 for the worse gate on
            // every row.
            if (!ParseFloat(v, o.botMistakes) || o.botMistakes < 0.0f || o.botMistakes > 1.0f) {
                error = "--bot-mistakes takes a share from 0 to 1, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v))
                return std::nullopt;
            // Splits at the first small x, so "540x960" gives 540 and 960. In "540x960x2" the
            // second part is "960x2", which is not a whole number and is refused. The test for a
            // missing x has to come first, as the substr calls rely on a real position.
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64) {
                error = "--window takes WIDTHxHEIGHT of at least 64x64, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--input") {
            // The path options check only that the text is not empty. Whether the file or folder
            // exists or can be opened is left to the code that uses it.
            if (!path(o.inputFile))
                return std::nullopt;
        } else if (a == "--prefs") {
            if (!path(o.prefsPath))
                return std::nullopt;
        } else if (a == "--nav-meshes") {
            if (!path(o.navMeshFolder))
                return std::nullopt;
        } else if (a == "--trace") {
            if (!path(o.traceFile))
                return std::nullopt;
        } else if (a == "--content") {
            if (!path(o.contentDir))
                return std::nullopt;
        } else if (a == "--remote-config") {
            // The word "none" passes through here unchanged, like any other path.
            if (!path(o.remoteConfig))
                return std::nullopt;
        } else if (a == "--ads") {
            if (!value(v))
                return std::nullopt;
            // The match is exact, so "ON" or "1" is an error rather than a silent "off".
            if (v != "on" && v != "off") {
                error = "--ads takes \"on\" or \"off\", got \"" + v + "\"";
                return std::nullopt;
            }
            o.adsEnabled = v == "on";
        } else if (a == "--screenshot") {
            if (!path(o.screenshotFile))
                return std::nullopt;
        } else if (a == "--gallery") {
            if (!path(o.galleryDir))
                return std::nullopt;
        } else {
            // Bare words land here too, as does the joined form "--seed=5", because a value has to
            // be a word of its own.
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
