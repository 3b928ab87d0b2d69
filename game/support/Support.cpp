/*
 * Does the arithmetic behind Support: tolerance tests, axis access, angles, limits, ratios and
 * name cleaning. The tolerance tests all end in IsWithin, so one inclusive rule governs them, and
 * the single-offset forms forward to the two-offset ones. Vectors come in by value, so the
 * caller's own stay as they were. No call depends on an earlier one, though GetRandomVector
 * advances the engine's shared generator.
 */
#include "game/support/Support.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// 180 / pi computed in single precision: one float below OneRadiansDegreeAmount. The two are
// kept apart on purpose so that each routine's results stay the same to the last bit.
constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kZRotationCap = 60.0f;
constexpr std::string_view kCloneMark = "clone";

// Both bounds belong to the band: centre 5 with offset 2 accepts 3 to 7. An offset of -2 would ask
// for at least 7 and at most 3, so nothing matches, and a NaN in any argument also gives false.
bool IsWithin(float centre, float checking, float offset) {
    return centre - offset <= checking && checking <= centre + offset;
}

// Float equality where two NaNs count as equal.
bool SameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Signs are dropped, so (-3, 2, 0) gives 3. Dividing a vector by this brings its largest component
// to 1 or -1, long enough for Normalized to keep.
float LargestMagnitude(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

bool Support::IsNumberBetweenGivenNumberOffset(float number, float checkingNumber, float offset) {
    return IsWithin(number, checkingNumber, offset);
}

bool Support::IsVectorMatchesWithPosition(Vec3 matchingPosition, Vec3 checkingPosition,
                                          float offsetX, float offsetZ, bool dontCheckY) {
    bool xz = IsWithin(matchingPosition.x, checkingPosition.x, offsetX) &&
              IsWithin(matchingPosition.z, checkingPosition.z, offsetZ);
    if (!xz) return false;
    return dontCheckY || IsWithin(matchingPosition.y, checkingPosition.y, offsetZ);
}

bool Support::IsVectorMatchesWithPositionSingleOffset(Vec3 matchingPosition, Vec3 checkingPosition,
                                                      float offset, bool dontCheckY) {
    return IsVectorMatchesWithPosition(matchingPosition, checkingPosition, offset, offset,
                                       dontCheckY);
}

bool Support::IsVectorMatchesWithPositionXY(Vec3 matchingPosition, Vec3 checkingPosition,
                                            float offset) {
    return IsVectorMatchesWithPositionXY(matchingPosition, checkingPosition, offset, offset);
}

bool Support::IsVectorMatchesWithPositionXY(Vec3 matchingPosition, Vec3 checkingPosition,
                                            float offsetX, float offsetY) {
    return IsWithin(matchingPosition.x, checkingPosition.x, offsetX) &&
           IsWithin(matchingPosition.y, checkingPosition.y, offsetY);
}

bool Support::IsUIVectorMatchesWithPosition(Vec3 matchingPosition, Vec3 uiPosition, float offset,
                                            float scaling) {
    // This is the reach to each side: offset 10 at scaling 0.5 accepts a difference of up to 5.
    float half = offset * scaling;
    return IsWithin(matchingPosition.x, uiPosition.x, half) &&
           IsWithin(matchingPosition.y, uiPosition.z, half);
}

bool Support::AreVectorsAtTheSamePoint(Vec3 a, Vec3 b) {
    return SameValue(a.x, b.x) && SameValue(a.z, b.z);
}

bool Support::IsMinMaxIfOutOfBound(float value, float min, float max) {
    // NaN fails both tests and so counts as inside, in line with GetMinMaxIfOutOfBound, which
    // returns it unchanged.
    return value > max || value < min;
}

Vec3 Support::GetMovementDirectionForPoints(Vec3 initialPoint, Vec3 endPoint) {
    return (endPoint - initialPoint).Normalized();
}

float Support::GetDistanceBetweenTwoVectors(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b);
}

Vec3 Support::MultiplyVectorsEachComponent(Vec3 vector1, Vec3 vector2) {
    return Vec3::Scale(vector1, vector2);
}

float Support::DotProductOfTwoVectors(Vec2 a, Vec2 b) {
    return Vec2::Dot(a, b);
}

float Support::GetVectorAxis(Vec3 vector, Enums::Axises axis) {
    switch (axis) {
        case Enums::Axises::Z:
            return vector.z;
        case Enums::Axises::Y:
            return vector.y;
        default:
            return vector.x;
    }
}

Vec3 Support::SetVectorsSingleAxis(Vec3 vector, Enums::Axises axis, float value) {
    switch (axis) {
        case Enums::Axises::X:
            vector.x = value;
            break;
        case Enums::Axises::Y:
            vector.y = value;
            break;
        case Enums::Axises::Z:
            vector.z = value;
            break;
    }
    return vector;
}

Vec3 Support::SetVectorsSingleAxis(Vec3 vector, Vec3 byVectorsAxis, Enums::Axises axis) {
    switch (axis) {
        case Enums::Axises::X:
        case Enums::Axises::Y:
        case Enums::Axises::Z:
            return SetVectorsSingleAxis(vector, axis, GetVectorAxis(byVectorsAxis, axis));
    }
    return vector;
}

Vec3 Support::SetVectorInLimit(Vec3 vector, Vec3 min, Vec3 max) {
    return {GetMinMaxIfOutOfBound(vector.x, min.x, max.x),
            GetMinMaxIfOutOfBound(vector.y, min.y, max.y),
            GetMinMaxIfOutOfBound(vector.z, min.z, max.z)};
}

float Support::GetAngleBetweenTwoVectors(Vec2 a, Vec2 b) {
    // The dot product over both lengths is the cosine: (1, 0) and (0, 2) give 0 / 2 = 0, hence
    // about 90 degrees.
    float cosine = DotProductOfTwoVectors(a, b) / (a.Length() * b.Length());
    // Rounding can put parallel vectors a hair past +-1, where acos has no value. NaN (a zero
    // vector) passes the clamp unchanged.
    cosine = std::clamp(cosine, -1.0f, 1.0f);
    return std::acos(cosine) * OneRadiansDegreeAmount;
}

float Support::ConvertRadiansToDegrees(float radians) {
    return radians * kRadiansToDegrees;
}

// One step only, so the result can still lie outside the range: with R180, 270 becomes -90 but 800
// becomes 440. R90 and L90 shift by half a turn, so 120 becomes -60, which lies on the same line
// but points the opposite way.
float Support::GetAngle(float angle, Enums::EulerLimits limit) {
    switch (limit) {
        case Enums::EulerLimits::R180:
            return angle > 180.0f ? angle - 360.0f : angle;
        case Enums::EulerLimits::R90:
            return angle > 90.0f ? angle - 180.0f : angle;
        case Enums::EulerLimits::L180:
            return angle < -180.0f ? angle + 360.0f : angle;
        case Enums::EulerLimits::L90:
            return angle < -90.0f ? angle + 180.0f : angle;
        default:
            return angle;
    }
}

std::optional<float> Support::GetZRotationFromDirection(Vec3 direction) {
    if (direction == Vec3::Zero()) return std::nullopt;
    Vec3 n = direction.Normalized();
    // Normalizing drops tiny vectors to zero, which would make the angle 0/0. Scaling by the
    // largest component first keeps their direction and leaves ordinary vectors untouched.
    if (n == Vec3::Zero()) n = (direction / LargestMagnitude(direction)).Normalized();

    // Taking the absolute x keeps the angle within 0 to 90 and mirrors left onto right: (1, 1, 0)
    // and (-1, 1, 0) both give about 45 here.
    float radians = std::acos(std::fabs(n.x) / n.Length());
    // The cap comes before the sign, so it limits both ways alike: straight up, about 90, ends as
    // 60 and straight down as -60.
    float degrees = std::min(ConvertRadiansToDegrees(radians), kZRotationCap);
    bool xNonNegative = n.x >= 0.0f;
    bool yNonNegative = n.y >= 0.0f;
    // Equal signs of x and y give a positive angle: (-1, -1, 0) yields about 45 and (-1, 1, 0)
    // about -45. Zero counts as non-negative.
    return xNonNegative == yNonNegative ? degrees : -degrees;
}

Vec3 Support::GetRandomVector(Vec3 min, Vec3 max) {
    engine::Random& random = engine::Random::Shared();
    // Separate statements fix the draw order x, y, z.
    float x = random.Range(min.x, max.x);
    float y = random.Range(min.y, max.y);
    float z = random.Range(min.z, max.z);
    return {x, y, z};
}

float Support::GetMinMaxIfOutOfBound(float value, float min, float max) {
    // The order of the tests matters only when min exceeds max: with min 5 and max 2, a value of 3
    // gives 2, while 1 passes this test and gives 5.
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

float Support::GetRatio(float val, float total) {
    // Guards the division: a zero total would give infinity or NaN, and a negative one would flip
    // the sign. With total 200, 50 gives 0.25 and 250 gives 1.
    if (total <= 0.0f) return 0.0f;
    return std::clamp(val / total, 0.0f, 1.0f);
}

float Support::GetPercentageOfRatio(float ratio) {
    return ratio * 100.0f;
}

std::string Support::ClearCloneText(std::string_view value) {
    std::string stripped;
    stripped.reserve(value.size());
    for (char c : value) {
        if (c == '(' || c == ')' || c == ' ') continue;
        // ASCII lower-casing by hand: std::tolower would follow the global locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        stripped.push_back(c);
    }

    // One pass: text that forms "clone" only once an inner "clone" is gone stays.
    std::string result;
    result.reserve(stripped.size());
    for (std::size_t i = 0; i < stripped.size();) {
        // Near the end substr returns a shorter piece instead of failing, so a tail such as "clo"
        // compares unequal and is copied. Word boundaries play no part: "Cyclone" ends up as "cy".
        if (std::string_view(stripped).substr(i, kCloneMark.size()) == kCloneMark) {
            i += kCloneMark.size();
        } else {
            result.push_back(stripped[i++]);
        }
    }
    return result;
}

}  // namespace game
