#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/math/Mat4.h"

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

/// Same bits in the top three rows as Inverse(), 0 0 0 1 below.
void ExpectInverseOfAffineMatches(const Mat4& matrix, const std::string& what) {
    SCOPED_TRACE(what);
    Mat4 full = matrix.Inverse();
    Mat4 affine = matrix.InverseOfAffine();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(affine.At(row, column)),
                      std::bit_cast<std::uint32_t>(full.At(row, column)))
                << "row " << row << ", column " << column << ": " << affine.At(row, column)
                << " against " << full.At(row, column);
        }
    }
    EXPECT_EQ(affine.At(3, 0), 0.0f);
    EXPECT_EQ(affine.At(3, 1), 0.0f);
    EXPECT_EQ(affine.At(3, 2), 0.0f);
    EXPECT_EQ(affine.At(3, 3), 1.0f);
}

// Pose chains as the scene builds them (random and axis-aligned turns, uneven, mirrored and
// zero scales), and matrices that are not affine or hold huge numbers: the short path and
// every way out of it give Inverse()'s numbers.
TEST(Mat4InverseOfAffine, GivesInversesNumbersBitForBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_real_distribution<float> scale(0.05f, 4.0f);
    std::uniform_real_distribution<float> offset(-300.0f, 300.0f);
    auto randomPose = [&] {
        Vec3 s{scale(random), scale(random), scale(random)};
        if (random() % 4 == 0) s.x = -s.x;
        return Mat4::TRS({offset(random), offset(random), offset(random)},
                         Quat::Euler(angle(random), angle(random), angle(random)), s);
    };
    for (int i = 0; i < 3000; ++i) {
        Mat4 chain = randomPose();
        for (int depth = static_cast<int>(random() % 3); depth > 0; --depth) {
            chain = chain * randomPose();
        }
        ExpectInverseOfAffineMatches(chain, "random chain " + std::to_string(i));
    }
    const float quarterTurns[] = {0.0f, 90.0f, 180.0f, -90.0f};
    for (float x : quarterTurns) {
        for (float y : quarterTurns) {
            for (float z : quarterTurns) {
                ExpectInverseOfAffineMatches(
                    Mat4::TRS({1, -2, 0}, Quat::Euler(x, y, z), {1, 2, 0.5f}),
                    "turn " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(z));
            }
        }
    }
    ExpectInverseOfAffineMatches(Mat4::Identity(), "identity");
    ExpectInverseOfAffineMatches(Mat4::TRS({3, 4, 5}, Quat::Euler(0, 30, 0), {1, 0, 1}),
                                 "flat (singular)");
    ExpectInverseOfAffineMatches(Mat4::TRS({0, 0, 0}, Quat::Euler(10, 20, 30), {1e20f, 1, 1}),
                                 "huge scale");
    ExpectInverseOfAffineMatches(Mat4::Perspective(60, 0.5f, 0.3f, 1000), "projection");
    Mat4 infinite = Mat4::Identity();
    infinite.At(0, 3) = std::numeric_limits<float>::infinity();
    ExpectInverseOfAffineMatches(infinite, "infinite translation");
}

// An unturned pose skips the rotation's products; its numbers must be those of the general
// formulas, down to the sign of every zero, for scales of both signs and zero.
TEST(Mat4Trs, WithoutATurnGivesTheGeneralFormulasNumbersBitForBit) {
    auto general = [](Vec3 p, Quat q, Vec3 s) {
        q = q.Normalized();
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        return std::array<float, 16>{(1 - 2 * (yy + zz)) * s.x, (2 * (xy + wz)) * s.x,
                                     (2 * (xz - wy)) * s.x,      0,
                                     (2 * (xy - wz)) * s.y,      (1 - 2 * (xx + zz)) * s.y,
                                     (2 * (yz + wx)) * s.y,      0,
                                     (2 * (xz + wy)) * s.z,      (2 * (yz - wx)) * s.z,
                                     (1 - 2 * (xx + yy)) * s.z,  0,
                                     p.x,                        p.y,
                                     p.z,                        1};
    };
    const Vec3 scales[] = {{1, 1, 1}, {1.1f, 1.4f, 1.1f}, {-2, 0.5f, -0.0f}, {0, -3, 7}};
    const Quat turns[] = {Quat::Identity(), Quat::Euler(0, 0, 0), Quat{-0.0f, 0, 0, 1},
                          Quat::Euler(0, 30, 0)};
    for (Vec3 scale : scales) {
        for (Quat turn : turns) {
            Mat4 matrix = Mat4::TRS({3, -4, 0.5f}, turn, scale);
            std::array<float, 16> expected = general({3, -4, 0.5f}, turn, scale);
            for (int e = 0; e < 16; ++e) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(matrix.m[e]),
                          std::bit_cast<std::uint32_t>(expected[e]))
                    << "element " << e << " for scale " << scale.x << " " << scale.y << " "
                    << scale.z << ", turn " << turn.x << " " << turn.y << " " << turn.z;
            }
        }
    }
}

// The product is taken four rows at a time; each element must still be the plain sum from zero
// over k = 0..3 (so -0 products sum to +0, and infinities and NaN land where they did; which NaN
// comes out is the compiler's choice either way).
TEST(Mat4Product, GivesThePlainSumsNumbersBitForBit) {
    auto plain = [](const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
                r.At(row, column) = sum;
            }
        }
        return r;
    };
    auto expectPlain = [&plain](const Mat4& a, const Mat4& b, const std::string& what) {
        Mat4 product = a * b, expected = plain(a, b);
        for (int e = 0; e < 16; ++e) {
            if (std::isnan(expected.m[e])) {
                ASSERT_TRUE(std::isnan(product.m[e])) << what << ", element " << e;
                continue;
            }
            ASSERT_EQ(std::bit_cast<std::uint32_t>(product.m[e]),
                      std::bit_cast<std::uint32_t>(expected.m[e]))
                << what << ", element " << e;
        }
    };
    Mat4 negativeZeros;
    negativeZeros.m.fill(-0.0f);
    expectPlain(negativeZeros, Mat4::Identity(), "-0 times identity");
    expectPlain(Mat4::Identity(), negativeZeros, "identity times -0");
    std::mt19937 random(11);
    std::uniform_real_distribution<float> number(-50.0f, 50.0f);
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), 1e30f};
    for (int i = 0; i < 2000; ++i) {
        Mat4 a, b;
        for (int e = 0; e < 16; ++e) {
            // Every other pair leans on the special values, which make signed zeros and overflow.
            bool special = i % 2 == 1 && random() % 3 == 0;
            a.m[e] = special ? specials[random() % 7] : number(random);
            b.m[e] = special ? -specials[random() % 7] : number(random);
        }
        expectPlain(a, b, "pair " + std::to_string(i));
    }
}

}  // namespace
