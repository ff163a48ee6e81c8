#pragma once

// Placeholder: the tween system's owner fills this in.
namespace engine {

class Tweens {
public:
    /// Advances scaled tweens by `scaledDelta` and unscaled ones by `unscaledDelta`.
    void Update(float scaledDelta, float unscaledDelta) {
        (void)scaledDelta;
        (void)unscaledDelta;
    }
};

}  // namespace engine
