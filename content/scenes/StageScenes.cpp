#include "content/scenes/StageScenes.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

namespace content {

void RegisterStageScenes(engine::Engine& engine) {
    for (int i = 1; i <= 12; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Stage%02d", i);
        engine.GetScenes().RegisterScene(name, [](engine::Scene&) {});
    }
}

}  // namespace content
