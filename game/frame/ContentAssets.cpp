#include "game/frame/ContentAssets.h"

#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Key.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace game {

engine::AssetLookup ContentAssets(engine::Engine& engine) {
    return [&engine](const std::string& kind, const std::string& id) {
        if (kind == asset::kTemplate)
            return engine.GetTemplates().Has(id);
        if (kind == asset::kMaterial)
            return engine.GetAssets().Has<engine::Material>(id);
        if (kind == asset::kScene)
            return engine.GetScenes().IsRegistered(id);
        if (kind == asset::kAudioClip)
            return engine.GetAssets().Has<engine::AudioClip>(id);
        if (kind == asset::kKey)
            return engine::KeyFromName(id).has_value();
        return false;
    };
}

}  // namespace game
