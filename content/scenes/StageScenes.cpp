/*
 * Registers twelve scenes under zero-padded names, each with a builder that adds nothing to the
 * scene it is given.
 */
#include "content/scenes/StageScenes.h"

#include <cstdio>
#include <string>

#include "engine/scene/SceneManager.h"

namespace content {

void RegisterStageScenes(engine::SceneManager& scenes) {
    for (int i = 1; i <= 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Stage%02d", i);
        scenes.RegisterScene(name, [](engine::Scene&) {});
    }
}

}  // namespace content
