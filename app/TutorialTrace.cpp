/*
 * Subscribes to the tutorial and feature-unlock services, each only if the container has it bound,
 * and writes their notifications as lines of kind "tutorial" and "feature". The trace's address is
 * the owner key for these subscriptions, and the handlers use the engine and trace by reference.
 */
#include "app/TutorialTrace.h"

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/features/FeatureUnlockConfig.h"
#include "game/features/FeatureUnlockService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/tutorial/TutorialStateConfig.h"

namespace app {

void AttachTutorialTrace(engine::Engine& engine, TraceWriter& trace, engine::Container& container) {
    if (container.IsBound<game::ITutorialService>()) {
        auto& tutorial = *container.Resolve<game::ITutorialService>();
        // Makes the handler for both tutorial events, which differ only in the "step" value:
        // step("shown") and step("ended") write the same fields. The text is kept as a pointer, so
        // it must outlive the subscription, as a literal does.
        auto step = [&engine, &trace](const char* what) {
            return [&engine, &trace, what](int index, const game::TutorialStateConfig& state) {
                if (!trace.IsOpen())
                    return;
                trace.Line(engine.FrameCount(), "tutorial",
                           {{"step", what},
                            {"index", index},
                            {"id", state.id},
                            {"stage", state.stageId},
                            {"pauseGame", state.pauseGame}});
            };
        };
        tutorial.OnTutorialShown().Subscribe(&trace, step("shown"));
        tutorial.OnTutorialEnded().Subscribe(&trace, step("ended"));
    }
    if (container.IsBound<game::FeatureUnlockService>())
        container.Resolve<game::FeatureUnlockService>()->OnFeatureAnnounced().Subscribe(
            &trace, [&engine, &trace](int stageId, const game::FeatureUnlockConfig& feature) {
                // Tested before the braces below build a JSON object, so a run without a trace
                // skips that work.
                if (!trace.IsOpen())
                    return;
                trace.Line(
                    engine.FrameCount(), "feature",
                    {{"stage", stageId}, {"name", feature.featureName}, {"sprite", feature.featureSprite}});
            });
}

}  // namespace app
