#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/services/Random.h"
#include "game/support/Enums.h"

namespace engine {
class AudioClip;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace game {

using engine::Vec2;
using engine::Vec3;

/// Stateless helpers shared by every game subsystem: tolerance tests, vector arithmetic,
/// angles, ratios, random picks and name cleaning.
///
/// Other components rely on the exact comparisons: every tolerance band is inclusive at both
/// ends, the out-of-bound tests are strict, and all arithmetic is single precision. The random
/// routines draw from engine::Random::Shared(), so they change its state (except where noted).
class Support {
public:
    Support() = delete;

    /// Degrees in one radian: the single-precision value nearest to 180/pi.
    static constexpr float OneRadiansDegreeAmount = 57.29578f;
    /// Day-month-year date and 24-hour time, hour without a leading zero. Nothing reads it yet.
    static constexpr std::string_view TimeFormat = "dd-MM-yyyy H:mm:ss";

    // --- Comparisons ------------------------------------------------------------------------

    /// True when number - offset <= checkingNumber <= number + offset.
    static bool IsNumberBetweenGivenNumberOffset(float number, float checkingNumber, float offset);

    /// True when checking.x is within offsetX of matching.x, checking.z within offsetZ of
    /// matching.z and, unless dontCheckY, checking.y within offsetZ of matching.y. Careful: the
    /// y band uses offsetZ; there is no separate y offset.
    static bool IsVectorMatchesWithPosition(Vec3 matchingPosition, Vec3 checkingPosition,
                                            float offsetX, float offsetZ, bool dontCheckY);

    /// IsVectorMatchesWithPosition with `offset` as both the x and the z (and y) offset.
    static bool IsVectorMatchesWithPositionSingleOffset(Vec3 matchingPosition,
                                                        Vec3 checkingPosition, float offset,
                                                        bool dontCheckY);

    /// True when x and y of checkingPosition are both within `offset` of matchingPosition's.
    /// z is not compared.
    static bool IsVectorMatchesWithPositionXY(Vec3 matchingPosition, Vec3 checkingPosition,
                                              float offset);

    /// True when x is within offsetX and y within offsetY of matchingPosition's. z is not
    /// compared.
    static bool IsVectorMatchesWithPositionXY(Vec3 matchingPosition, Vec3 checkingPosition,
                                              float offsetX, float offsetY);

    /// With h = offset * scaling: true when uiPosition.x is within h of matchingPosition.x and
    /// uiPosition.z is within h of matchingPosition.y (a UI position keeps its second screen
    /// coordinate in z).
    static bool IsUIVectorMatchesWithPosition(Vec3 matchingPosition, Vec3 uiPosition, float offset,
                                              float scaling);

    /// True when x and z are exactly equal; y is ignored. Two NaNs count as equal and -0 equals
    /// 0, so a vector always matches itself.
    static bool AreVectorsAtTheSamePoint(Vec3 a, Vec3 b);

    /// True when value > max or value < min; a value equal to a bound is inside.
    static bool IsMinMaxIfOutOfBound(float value, float min, float max);

    // --- Vector arithmetic ------------------------------------------------------------------

    /// The unit vector from initialPoint towards endPoint; zero when they are 0.00001 or less
    /// apart.
    static Vec3 GetMovementDirectionForPoints(Vec3 initialPoint, Vec3 endPoint);

    /// The length of b - a.
    static float GetDistanceBetweenTwoVectors(Vec3 a, Vec3 b);

    /// (x1*x2, y1*y2, z1*z2).
    static Vec3 MultiplyVectorsEachComponent(Vec3 vector1, Vec3 vector2);

    /// x1*x2 + y1*y2.
    static float DotProductOfTwoVectors(Vec2 a, Vec2 b);

    /// The component named by `axis`; x for X and for any value outside the enumeration.
    static float GetVectorAxis(Vec3 vector, Enums::Axises axis);

    /// A copy of `vector` with the component named by `axis` set to `value`; unchanged for any
    /// value outside the enumeration.
    static Vec3 SetVectorsSingleAxis(Vec3 vector, Enums::Axises axis, float value);

    /// A copy of `vector` with the component named by `axis` taken from byVectorsAxis;
    /// unchanged for any value outside the enumeration.
    static Vec3 SetVectorsSingleAxis(Vec3 vector, Vec3 byVectorsAxis, Enums::Axises axis);

    /// GetMinMaxIfOutOfBound per component. With a min above the max, the max wins.
    static Vec3 SetVectorInLimit(Vec3 vector, Vec3 min, Vec3 max);

    // --- Angles -----------------------------------------------------------------------------

    /// The angle between a and b in degrees, 0..180. Neither vector may have zero length (the
    /// result is then NaN). Rounding that pushes the cosine past +-1 is clamped, so parallel
    /// vectors give 0 or 180 rather than NaN.
    static float GetAngleBetweenTwoVectors(Vec2 a, Vec2 b);

    /// radians * 57.295776 (180 / single-precision pi, one float below OneRadiansDegreeAmount).
    static float ConvertRadiansToDegrees(float radians);

    /// Wraps an angle in degrees once, with strict tests: R180 subtracts 360 above 180, R90
    /// subtracts 180 above 90, L180 adds 360 below -180, L90 adds 180 below -90; None and any
    /// other value leave it. An angle on the bound is unchanged.
    static float GetAngle(float angle, Enums::EulerLimits limit);

    /// The signed angle in degrees between `direction` and the x axis in the xy plane, capped at
    /// 60 either way; nothing for the exact zero vector. Negative when x >= 0 and y < 0 or when
    /// x < 0 and y >= 0. Tiny directions (length 0.00001 or less) are rescaled before
    /// normalizing, so they get the same angle as a longer vector of the same direction.
    static std::optional<float> GetZRotationFromDirection(Vec3 direction);

    // --- Random picks -----------------------------------------------------------------------

    /// Three draws from the shared generator in the order x, y, z, each in [min, max] with both
    /// ends inclusive.
    static Vec3 GetRandomVector(Vec3 min, Vec3 max);

    /// A copy of a random element: nothing when `elements` is empty, and then no number is
    /// drawn; otherwise the element at an index drawn from [0, size) of the shared generator.
    template <class T>
    static std::optional<T> GetRandomElement(const std::vector<T>& elements) {
        if (elements.empty()) return std::nullopt;
        int index = engine::Random::Shared().Range(0, static_cast<int>(elements.size()));
        return elements[static_cast<std::size_t>(index)];
    }

    /// A random scene object of the list: nothing when it is empty (and nothing is drawn).
    static engine::Ref<engine::SceneObject> GetRandomSceneObject(
        const std::vector<engine::Ref<engine::SceneObject>>& objects);
    /// A random sprite (a texture), by the same rule.
    static std::shared_ptr<engine::Texture2D> GetRandomSprite(
        const std::vector<std::shared_ptr<engine::Texture2D>>& sprites);
    /// A random audio clip, by the same rule.
    static std::shared_ptr<engine::AudioClip> GetRandomAudioClip(
        const std::vector<std::shared_ptr<engine::AudioClip>>& clip);

    // --- Lists of scene objects -------------------------------------------------------------

    /// Switches every listed object on or off, in list order; missing entries are skipped.
    static void SetActivationOfObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects,
                                       bool activation);
    /// Re-parents every listed object under `parent` (the scene root when it is missing), in
    /// list order, keeping each object's world position, rotation and scale.
    static void SetObjectsParentsAsSceneObject(engine::Ref<engine::SceneObject> parent,
                                               const std::vector<engine::Ref<engine::SceneObject>>& mini);

    /// With A the rectangle's anchored position and h = 0.5 * scaling * the rect's x (its
    /// minimum x in its own space, not its width): M.x - h <= A.x <= M.x + h and
    /// M.y - h <= A.z <= M.y + h. A missing rectangle never matches.
    static bool IsUIMatchesWithPosition(Vec3 matchingPosition, const engine::RectTransform* uiPosition,
                                        float scaling);

    // --- Ratios and text --------------------------------------------------------------------

    /// max when value > max, else min when value < min, else value. The max test comes first.
    static float GetMinMaxIfOutOfBound(float value, float min, float max);

    /// val / total clamped to 0..1; 0 when total <= 0.
    static float GetRatio(float val, float total);

    /// ratio * 100.
    static float GetPercentageOfRatio(float ratio);

    /// A name without the marks that instantiation adds: lower-cased, then every "(", ")" and
    /// space removed, then every "clone" removed in one left-to-right pass ("Coin (Clone)" gives
    /// "coin", "cclonelone" gives "clone"). Lower-casing is ASCII only, the same in every
    /// locale; other bytes (UTF-8 letters included) pass through unchanged.
    static std::string ClearCloneText(std::string_view value);
};

}  // namespace game
