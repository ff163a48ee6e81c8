/*
 * Connects the music, effects and haptics services to the trace with handlers keyed by the
 * writer's address. Music and effects share one kind of handler, made by a small factory that
 * fixes the source label, while haptics has its own. The handlers keep references to the engine
 * and the writer, so both must outlive the subscriptions.
 */
#include "app/SoundTrace.h"

#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "app/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/Container.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxService.h"
#include "game/haptics/HapticFeedbackService.h"

namespace app {

void TraceSound(engine::Container& container, engine::Engine& engine, TraceWriter& trace) {
    // Makes handlers rather than being one: sound("sfx") returns a callable that takes the clip
    // and the muted flag. The label is kept as a bare pointer, which holds because string literals
    // live for the whole program.
    auto sound = [&engine, &trace](const char* source) {
        return [&engine, &trace, source](const std::string& clip, bool muted) {
            if (trace.IsOpen())
                trace.Line(engine.FrameCount(), "sound",
                           {{"source", source}, {"clip", clip}, {"muted", muted}});
        };
    };
    if (container.IsBound<game::MusicService>()) {
        game::MusicService& music = *container.Resolve<game::MusicService>();
        // The first theme started while the services were composed, before anyone could listen.
        if (const engine::AudioSource* source = music.Source(); source && source->Clip())
            sound("music")(source->Clip()->Name(), source->IsMuted());
        music.OnThemePlayed().Subscribe(&trace, sound("music"));
    }
    if (container.IsBound<game::SfxService>())
        container.Resolve<game::SfxService>()->OnEffectPlayed().Subscribe(&trace, sound("sfx"));
    if (container.IsBound<game::HapticFeedbackService>())
        container.Resolve<game::HapticFeedbackService>()->OnHapticsRequested().Subscribe(
            &trace, [&engine, &trace](game::HapticPattern pattern, bool force, game::HapticOutcome outcome) {
                if (!trace.IsOpen())
                    return;
                // enum_to_string falls back to the empty string given here when a value has no
                // described name.
                trace.Line(engine.FrameCount(), "haptics",
                           {{"pattern", boost::describe::enum_to_string(pattern, "")},
                            {"force", force},
                            {"outcome", boost::describe::enum_to_string(outcome, "")}});
            });
}

}  // namespace app
