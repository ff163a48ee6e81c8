/*
 * Runs the clock of a particle effect: Play starts it, Update feeds scaled frame time to Advance,
 * and Stop or the end of the duration halts it. Updates are wanted only while it plays, so
 * PlaySelf and StopSelf change _playing and that wish together.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleEffect::PlaySelf() {
    _playing = true;
    SetWantsUpdate(true);
    _elapsed = 0.0f;
    ++_playCount;
}

void ParticleEffect::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    GetGameObject().ForEachComponentInChildren<ParticleEffect>(
        [](ParticleEffect& effect) { effect.PlaySelf(); }, true);
}

void ParticleEffect::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    GetGameObject().ForEachComponentInChildren<ParticleEffect>(
        [](ParticleEffect& effect) { effect.StopSelf(); }, true);
}

void ParticleEffect::Advance(float deltaTime) {
    if (!_playing || deltaTime <= 0.0f)
        return;
    _elapsed += deltaTime;
    // A looping effect skips this, so its elapsed time grows past the duration without wrapping.
    if (!_looping && _elapsed >= _duration)
        StopSelf();
}

void ParticleEffect::StopSelf() {
    _playing = false;
    SetWantsUpdate(false);
}

void ParticleEffect::Update() {
    if (Engine* engine = GetEngine())
        Advance(engine->GetTime().DeltaTime());
}

}  // namespace engine
