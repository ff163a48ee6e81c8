#include "engine/render/ParticleEffect.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleEffect::PlaySelf() {
    _playing = true;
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
        _playing = false;
        return;
    }
    GetGameObject().ForEachComponentInChildren<ParticleEffect>(
        [](ParticleEffect& effect) { effect._playing = false; }, true);
}

void ParticleEffect::Advance(float deltaTime) {
    if (!_playing || deltaTime <= 0.0f)
        return;
    _elapsed += deltaTime;
    if (!_looping && _elapsed >= _duration)
        _playing = false;
}

void ParticleEffect::Update() {
    // Most effects stand still most frames; they need not reach for the clock.
    if (!_playing)
        return;
    if (Engine* engine = GetEngine())
        Advance(engine->GetTime().DeltaTime());
}

}  // namespace engine
