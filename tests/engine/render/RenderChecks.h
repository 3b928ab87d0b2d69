#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace render_test {

/// Component-wise closeness, with both vectors in the failure message.
inline testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// A color whose channels are exact bytes, so that stored pixels compare exactly.
inline engine::Rgba Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace render_test
