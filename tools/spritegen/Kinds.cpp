/*
 * Holds the fixed table that the generator reads its figures from. Each row joins a name,
 * material, wound colours, body plan and seed; Human, Soldier, Doctor and Ninja share one plan and
 * one pair of blood colours. Kinds() hands out the whole table, whose order callers follow, and
 * InfoOf() searches it.
 */
#include "tools/spritegen/Kinds.h"

namespace spritegen {

namespace {

// headW headH, upW upH, downW downH, armW armUp armDown hand, legUpW legDownW legUp legDown, footW footH
constexpr BodyPlan kAdult = {22, 24, 20, 24, 18, 16, 8, 14, 13, 7, 9, 8, 17, 17, 15, 8};
constexpr BodyPlan kRobot = {22, 24, 20, 24, 18, 16, 8, 14, 13, 8, 9, 8, 17, 17, 16, 8};
constexpr BodyPlan kDummy = {20, 24, 20, 24, 18, 16, 8, 14, 13, 7, 9, 8, 17, 17, 14, 8};
constexpr BodyPlan kGiant = {24, 24, 28, 26, 22, 17, 12, 13, 12, 10, 12, 11, 15, 15, 18, 9};
// The legs are 11 + 11 = 22 pixels from hip to ankle, against 17 + 17 = 34 for kAdult.
constexpr BodyPlan kKid = {22, 22, 16, 17, 15, 12, 6, 9, 9, 6, 7, 6, 11, 11, 11, 7};

constexpr Rgba kBloodMinor = Rgb(198, 22, 30);
constexpr Rgba kBloodMajor = Rgb(112, 8, 18);

}  // namespace

const std::vector<KindInfo>& Kinds() {
    // Built on the first call and kept until exit, so references into it stay valid.
    static const std::vector<KindInfo> kinds = {
        {Kind::Human, "Human", "FLESH", kBloodMinor, kBloodMajor, kAdult, 101},
        {Kind::Soldier, "Soldier", "FLESH", kBloodMinor, kBloodMajor, kAdult, 202},
        {Kind::Doctor, "Doctor", "FLESH", kBloodMinor, kBloodMajor, kAdult, 303},
        {Kind::Ninja, "Ninja", "FLESH", kBloodMinor, kBloodMajor, kAdult, 404},
        {Kind::Robot, "Robot", "METAL", Rgb(58, 50, 40), Rgb(12, 14, 30), kRobot, 505},
        {Kind::WoodenDummy, "WoodenDummy", "WOODS", Rgb(238, 204, 146), Rgb(116, 74, 38), kDummy, 606},
        {Kind::Zombie, "Zombie", "FLESH", Rgb(118, 112, 38), Rgb(66, 58, 22), kAdult, 707},
        {Kind::Skeleton, "Skeleton", "FLESH", Rgb(214, 206, 182), Rgb(150, 140, 112), kAdult, 808},
        {Kind::Giant, "Giant", "FLESH", kBloodMinor, kBloodMajor, kGiant, 909},
        {Kind::Kid, "Kid", "FLESH", kBloodMinor, kBloodMajor, kKid, 1010},
    };
    return kinds;
}

const KindInfo& InfoOf(Kind kind) {
    for (const KindInfo& k : Kinds()) {
        if (k.kind == kind) return k;
    }
    // A kind without a row gets the first one, Human, so reordering the table changes this
    // fallback.
    return Kinds().front();
}

}  // namespace spritegen
