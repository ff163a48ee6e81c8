/*
 * Turns scene, analytics, music-pause and advert notifications into trace lines stamped with the
 * engine's frame at that moment. The constructor connects the sources that need no container, so
 * they are recorded before Attach is called; Attach adds the advert service's events. Both store
 * their connections in _connections, and the handlers capture this, so they depend on this object
 * staying at its address while connected.
 */
#include "app/PublisherTrace.h"

#include <variant>

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneManager.h"
#include "game/interfaces/IAdsService.h"
#include "publisherkit/MoxAnalytics.h"
#include "publisherkit/MoxBanners.h"
#include "publisherkit/MoxCore.h"

namespace app {

namespace {

// std::visit passes on the alternative each parameter holds, so a number stays a number instead of
// becoming text. Starting from object() makes an event without parameters give {} rather than
// null.
nlohmann::json ToJson(const publisherkit::MoxEventParams& params) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : params)
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    return json;
}

}  // namespace

PublisherTrace::PublisherTrace(engine::Engine& engine, TraceWriter& trace) : _engine(engine), _trace(trace) {
    auto& scenes = engine.GetScenes();
    // Loading and unloading share the kind "scene" and differ only in "loaded", so a reader pairs
    // them by name or build index.
    _connections.Add(scenes.OnSceneLoaded().Connect([this](engine::Scene& scene, engine::LoadSceneMode) {
        _trace.Line(_engine.FrameCount(), "scene",
                    {{"name", scene.GetName()}, {"buildIndex", scene.GetBuildIndex()}, {"loaded", true}});
    }));
    _connections.Add(scenes.OnSceneUnloaded().Connect([this](engine::Scene& scene) {
        _trace.Line(_engine.FrameCount(), "scene",
                    {{"name", scene.GetName()}, {"buildIndex", scene.GetBuildIndex()}, {"loaded", false}});
    }));
    _connections.Add(publisherkit::MoxAnalytics::OnEventLogged().Connect(
        [this](const std::string& name, const publisherkit::MoxEventParams& params) {
            _trace.Line(_engine.FrameCount(), "analytics", {{"name", name}, {"params", ToJson(params)}});
        }));
    _connections.Add(publisherkit::MoxCore::PauseGameMusicEvent().Connect(
        [this](bool pause) { _trace.Event(_engine.FrameCount(), "PauseGameMusicEvent", {pause}); }));
}

void PublisherTrace::Attach(engine::Container& container) {
    // The banner is sampled once, here: a later show or hide adds no line.
    if (publisherkit::MoxBanners::IsShowing())
        _trace.Line(_engine.FrameCount(), "banner", {{"showing", true}});
    if (!container.IsBound<game::IAdsService>())
        return;
    auto* ads = container.Resolve<game::IAdsService>();
    _connections.Add(ads->OnInterstitialImpression().Connect([this](const std::string& location) {
        _trace.Event(_engine.FrameCount(), "OnInterstitialImpression", {location});
    }));
    _connections.Add(ads->OnInterstitialCompleted().Connect([this](const std::string& location) {
        _trace.Event(_engine.FrameCount(), "OnInterstitialCompleted", {location});
    }));
    // The enum is written as its integer value, so renumbering RewardedVideoType would change what
    // the trace says.
    _connections.Add(ads->OnRewardedVideoImpression().Connect([this](game::RewardedVideoType type) {
        _trace.Event(_engine.FrameCount(), "OnRewardedVideoImpression", {static_cast<int>(type)});
    }));
    _connections.Add(ads->OnRewardedVideoCompleted().Connect([this](game::RewardedVideoType type) {
        _trace.Event(_engine.FrameCount(), "OnRewardedVideoCompleted", {static_cast<int>(type)});
    }));
}

}  // namespace app
