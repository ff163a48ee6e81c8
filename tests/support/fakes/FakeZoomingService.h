/*
 * Returns whatever step the test last stored, zero until then.
 */
#pragma once

#include "game/interfaces/IZoomingService.h"

namespace test {

class FakeZoomingService : public game::IZoomingService {
public:
    float ZoomingStep() const override { return step; }
    float step = 0.0f;
};

}  // namespace test
