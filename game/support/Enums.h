#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

/// The game's shared enumerations. Scene files and saved settings hold these by member name or
/// as 32-bit numbers, so the numbers are part of the level format: never renumber a member.
struct Enums {
    /// States of the generic animation controllers and starters.
    enum class Animations : std::int32_t { Idle = 0, Pop = 1, Popping = 2, Show = 3, Hide = 4 };

    /// The four wheel positions. Kept for level data; no setting has this type.
    enum class WheelDirection : std::int32_t {
        RightFront = 0,
        LeftFront = 1,
        RightBack = 2,
        LeftBack = 3,
    };

    /// States of the information-panel animations.
    enum class InfoAnimations : std::int32_t { Show = 0, Hide = 1, Pop = 2, Hidden = 3 };

    /// One coordinate axis of a Vec3.
    enum class Axises : std::int32_t { X = 0, Y = 1, Z = 2 };

    /// How Support::GetAngle wraps an euler angle in degrees.
    enum class EulerLimits : std::int32_t { None = 0, R180 = 1, R90 = 2, L180 = 3, L90 = 4 };

    /// Kinds of covers the car can wear.
    enum class CoverTypes : std::int32_t { Bear = 0, Bubble = 1, Diamond = 2 };

    /// The slots a car part can take on the car.
    enum class CarPartType : std::int32_t {
        Tail = 0,
        RightWing = 1,
        LeftWing = 2,
        Top = 3,
        LeftFrontTire = 4,
        RightFrontTire = 5,
        LeftBackTire = 6,
        RightBackTire = 7,
        Glasses = 8,
        FrontRightHorn = 9,
        FrontLeftHorn = 10,
        TopTail = 11,
        TopRightEar = 12,
        TopLeftEar = 13,
        Center = 14,
        FrontCenterHorn = 15,
        RightBackWing = 16,
        LeftBackWing = 17,
    };

    /// Where on the car an effect shows.
    enum class CarEffectTypes : std::int32_t { Trail = 0, Exhaust = 1, Smoke = 2, Dollar = 3 };

    /// Which effect a pick-up switches on.
    enum class CarEffects : std::int32_t {
        Fire = 0,
        Gold = 1,
        Star = 2,
        Ice = 3,
        Lightning = 4,
        Bubble = 5,
        Flower = 6,
        Smoke = 7,
        Dollar = 8,
    };
};

/// One named member of an enumeration, as level files spell it.
template <class E>
struct EnumMember {
    std::string_view Name;
    E Value;
};

/// The member list of one enumeration of Enums, in declaration order. Specialised below for
/// each of them only, so asking for any other type fails to compile rather than giving an empty
/// list. A member added to an enumeration must be added here too.
template <class E>
struct EnumMemberTable;

template <>
struct EnumMemberTable<Enums::Animations> {
    using E = Enums::Animations;
    static constexpr std::array<EnumMember<E>, 5> Members{{
        {"Idle", E::Idle},
        {"Pop", E::Pop},
        {"Popping", E::Popping},
        {"Show", E::Show},
        {"Hide", E::Hide},
    }};
};

template <>
struct EnumMemberTable<Enums::WheelDirection> {
    using E = Enums::WheelDirection;
    static constexpr std::array<EnumMember<E>, 4> Members{{
        {"RightFront", E::RightFront},
        {"LeftFront", E::LeftFront},
        {"RightBack", E::RightBack},
        {"LeftBack", E::LeftBack},
    }};
};

template <>
struct EnumMemberTable<Enums::InfoAnimations> {
    using E = Enums::InfoAnimations;
    static constexpr std::array<EnumMember<E>, 4> Members{{
        {"Show", E::Show},
        {"Hide", E::Hide},
        {"Pop", E::Pop},
        {"Hidden", E::Hidden},
    }};
};

template <>
struct EnumMemberTable<Enums::Axises> {
    using E = Enums::Axises;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {"X", E::X},
        {"Y", E::Y},
        {"Z", E::Z},
    }};
};

template <>
struct EnumMemberTable<Enums::EulerLimits> {
    using E = Enums::EulerLimits;
    static constexpr std::array<EnumMember<E>, 5> Members{{
        {"None", E::None},
        {"R180", E::R180},
        {"R90", E::R90},
        {"L180", E::L180},
        {"L90", E::L90},
    }};
};

template <>
struct EnumMemberTable<Enums::CoverTypes> {
    using E = Enums::CoverTypes;
    static constexpr std::array<EnumMember<E>, 3> Members{{
        {"Bear", E::Bear},
        {"Bubble", E::Bubble},
        {"Diamond", E::Diamond},
    }};
};

template <>
struct EnumMemberTable<Enums::CarPartType> {
    using E = Enums::CarPartType;
    static constexpr std::array<EnumMember<E>, 18> Members{{
        {"Tail", E::Tail},
        {"RightWing", E::RightWing},
        {"LeftWing", E::LeftWing},
        {"Top", E::Top},
        {"LeftFrontTire", E::LeftFrontTire},
        {"RightFrontTire", E::RightFrontTire},
        {"LeftBackTire", E::LeftBackTire},
        {"RightBackTire", E::RightBackTire},
        {"Glasses", E::Glasses},
        {"FrontRightHorn", E::FrontRightHorn},
        {"FrontLeftHorn", E::FrontLeftHorn},
        {"TopTail", E::TopTail},
        {"TopRightEar", E::TopRightEar},
        {"TopLeftEar", E::TopLeftEar},
        {"Center", E::Center},
        {"FrontCenterHorn", E::FrontCenterHorn},
        {"RightBackWing", E::RightBackWing},
        {"LeftBackWing", E::LeftBackWing},
    }};
};

template <>
struct EnumMemberTable<Enums::CarEffectTypes> {
    using E = Enums::CarEffectTypes;
    static constexpr std::array<EnumMember<E>, 4> Members{{
        {"Trail", E::Trail},
        {"Exhaust", E::Exhaust},
        {"Smoke", E::Smoke},
        {"Dollar", E::Dollar},
    }};
};

template <>
struct EnumMemberTable<Enums::CarEffects> {
    using E = Enums::CarEffects;
    static constexpr std::array<EnumMember<E>, 9> Members{{
        {"Fire", E::Fire},
        {"Gold", E::Gold},
        {"Star", E::Star},
        {"Ice", E::Ice},
        {"Lightning", E::Lightning},
        {"Bubble", E::Bubble},
        {"Flower", E::Flower},
        {"Smoke", E::Smoke},
        {"Dollar", E::Dollar},
    }};
};

/// The names and values of enumeration E (one of Enums), in declaration order. The span views
/// static storage and stays valid for the whole run. Use static_cast<int>(member.Value) where a
/// registry wants plain numbers.
template <class E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return EnumMemberTable<E>::Members;
}

}  // namespace game
