/*
 * Answers whether an id of a given kind exists by asking the engine's registries, the key names or
 * the icons folder; an unknown kind answers no.
 */
#include "game/frame/ContentAssets.h"

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Key.h"
#include "engine/render/Material.h"
#include "engine/render/PictureCheck.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace game {

engine::AssetLookup ContentAssets(engine::Engine& engine, std::string contentDir) {
    // The engine is asked at each call, so assets registered after the lookup was made are found
    // too.
    return [&engine, contentDir = std::move(contentDir)](const std::string& kind, const std::string& id) {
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
        if (kind == asset::kPicture) {
            // The name is tested before it is joined into a path, so one with folder parts cannot
            // point outside the icons folder.
            if (!engine::IsPlainPictureName(id))
                return false;
            // With an error_code the file test answers false on failure instead of throwing.
            std::error_code error;
            return contentDir.empty() ||
                   std::filesystem::is_regular_file(contentDir + "/icons/" + id + ".svg", error);
        }
        return false;
    };
}

}  // namespace game
