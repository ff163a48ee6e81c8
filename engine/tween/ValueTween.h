#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenBody.h"
#include "engine/tween/TweenLerp.h"

namespace engine {

/// Animates one value from whatever it is when the tween begins to a fixed end value.
template <typename T>
class ValueTween final : public TweenBody {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    void Begin() override { _start = _getter(); }

    void Apply(float progress, Ease ease) override {
        const float eased = Eased(ease, progress);
        // The ends are written as they are: start + (end - start) * 1 need not equal end in floats.
        if (eased == 1.0f)
            _setter(_end);
        else if (eased == 0.0f)
            _setter(_start);
        else
            _setter(tween::Lerp(_start, _end, eased));
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end{};
};

}  // namespace engine
