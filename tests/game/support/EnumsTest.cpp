/*
 * Pins the names, numbers and order of the game's enum member lists. Listing turns a list into
 * text such as "X=0,Y=1,Z=2", so a renamed, renumbered, moved, added or removed member changes the
 * string and fails the comparison. The static assertions also prove that the lists can be read at
 * compile time.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "game/support/Enums.h"

namespace game {
namespace {

// The scene loader reads the lists while registering types, before any scene exists.
static_assert(EnumMembers<Enums::CarPartType>().size() == 18);
static_assert(EnumMembers<Enums::CarEffects>()[8].Value == Enums::CarEffects::Dollar);

// Level files store these by name and number, so both must stay as they are.
template <class E>
std::string Listing() {
    // Fixes the storage type too, so a change of the enum's width or sign stops the build.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    std::string text;
    // Follows the order of the list, not of the numbers, so swapping two entries fails even if
    // each keeps its value.
    for (const EnumMember<E>& member : EnumMembers<E>()) {
        if (!text.empty()) text += ",";
        text += std::string(member.Name) + "=" + std::to_string(static_cast<int>(member.Value));
    }
    return text;
}

TEST(EnumsTest, MemberListsGiveEveryNameAndNumber) {
    EXPECT_EQ(Listing<Enums::Animations>(), "Idle=0,Pop=1,Popping=2,Show=3,Hide=4");
    EXPECT_EQ(Listing<Enums::WheelDirection>(), "RightFront=0,LeftFront=1,RightBack=2,LeftBack=3");
    EXPECT_EQ(Listing<Enums::InfoAnimations>(), "Show=0,Hide=1,Pop=2,Hidden=3");
    EXPECT_EQ(Listing<Enums::Axises>(), "X=0,Y=1,Z=2");
    EXPECT_EQ(Listing<Enums::EulerLimits>(), "None=0,R180=1,R90=2,L180=3,L90=4");
    EXPECT_EQ(Listing<Enums::CoverTypes>(), "Bear=0,Bubble=1,Diamond=2");
    EXPECT_EQ(Listing<Enums::CarPartType>(),
              "Tail=0,RightWing=1,LeftWing=2,Top=3,LeftFrontTire=4,RightFrontTire=5,"
              "LeftBackTire=6,RightBackTire=7,Glasses=8,FrontRightHorn=9,FrontLeftHorn=10,"
              "TopTail=11,TopRightEar=12,TopLeftEar=13,Center=14,FrontCenterHorn=15,"
              "RightBackWing=16,LeftBackWing=17");
    // "Smoke" and "Dollar" are 2 and 3 here but 7 and 8 in the list below, so a number means
    // nothing without its enum.
    EXPECT_EQ(Listing<Enums::CarEffectTypes>(), "Trail=0,Exhaust=1,Smoke=2,Dollar=3");
    EXPECT_EQ(Listing<Enums::CarEffects>(),
              "Fire=0,Gold=1,Star=2,Ice=3,Lightning=4,Bubble=5,Flower=6,Smoke=7,Dollar=8");
}

}  // namespace
}  // namespace game
