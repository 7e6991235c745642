/*
 * Checks the ways two colliders can be kept from touching: ignored pairs, collision groups and the
 * layer matrix. The world tests drop unit boxes onto a ground whose top is y = 0, so a box rests
 * at y = 0.5, or at 1.5 on top of another, and its final height tells which contacts were let
 * through. The layer settings tests need no world: they parse or load the settings and query them
 * directly.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics2D.h"

namespace bb::testing {
namespace {

class FilterTest : public PhysicsTest {};

TEST_F(FilterTest, IgnoredPairsPassThroughEachOther) {
    GameObject* ground = Ground();
    auto* floor = ground->GetComponent<BoxCollider2D>();
    Rigidbody2D* ghost = DynamicBox("Ghost", {0, 2});
    Rigidbody2D* solid = DynamicBox("Solid", {3, 2});
    auto* ghostBox = ghost->GetComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(ghostBox, floor);
    // Asked with the arguments swapped, because an ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floor, ghostBox));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(floor, solid->GetComponent<BoxCollider2D>()));
    Seconds(1.5f);
    // The ground spans y = -1 to 0, so a box centred below -2 has passed right through it.
    EXPECT_LT(ghost->position().y, -2.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.03f);

    // Ignoring an existing contact drops it; un-ignoring brings it back.
    Physics2D::IgnoreCollision(solid->GetComponent<BoxCollider2D>(), floor);
    Step(10);
    EXPECT_LT(solid->position().y, 0.35f) << "it was asleep on the floor and wakes to fall";
    Physics2D::IgnoreCollision(ghostBox, floor, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(floor, ghostBox));

    // A destroyed collider leaves no pair behind.
    EXPECT_EQ(physics.ignoredPairCount(), 1u);
    // One pair is left, solid with floor, since the ghost's was undone above. It has to go with
    // the floor collider, and a frame runs before the count is read again.
    Destroy(ground);
    Step(1);
    EXPECT_EQ(physics.ignoredPairCount(), 0u);
}

TEST_F(FilterTest, SameGroupNeverCollides) {
    Ground();
    int figure = Physics2D::NewCollisionGroup();
    int other = Physics2D::NewCollisionGroup();
    EXPECT_NE(figure, other);
    Rigidbody2D* lower = DynamicBox("Lower", {0, 1});
    Rigidbody2D* upper = DynamicBox("Upper", {0, 3});
    lower->SetCollisionGroup(figure);
    upper->SetCollisionGroup(figure);
    Rigidbody2D* lowerB = DynamicBox("LowerB", {5, 1});
    Rigidbody2D* upperB = DynamicBox("UpperB", {5, 3});
    lowerB->SetCollisionGroup(figure);
    // The group is set on the collider here, not on the body. effectiveGroup must return a
    // collider's own group where it has one, and otherwise the one set on its body, as for LowerB.
    upperB->GetComponent<BoxCollider2D>()->SetCollisionGroup(other);
    Seconds(2);
    EXPECT_NEAR(upper->position().y, 0.5f, 0.05f) << "fell into its own group's box down to the ground";
    EXPECT_NEAR(lower->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(upperB->position().y, 1.5f, 0.05f) << "another group stacks";
    EXPECT_EQ(upperB->GetComponent<BoxCollider2D>()->effectiveGroup(), other);
    EXPECT_EQ(lowerB->GetComponent<BoxCollider2D>()->effectiveGroup(), figure);
}

TEST_F(FilterTest, LayerMatrixDecidesWhichLayersMeet) {
    Ground();
    int unit = physics.layers().NameToLayer("Unit");
    int ui = physics.layers().NameToLayer("UI");
    ASSERT_EQ(unit, 8);
    ASSERT_EQ(ui, 5);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ui, 0)) << "from the project file";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(unit, 0));

    Rigidbody2D* a = DynamicBox("A", {0, 1});
    Rigidbody2D* b = DynamicBox("B", {0, 3});
    a->gameObject()->layer = unit;
    b->gameObject()->layer = unit;
    // Only the Unit-with-Unit cell is switched off, so both boxes still land on the ground and end
    // up overlapping at 0.5.
    Physics2D::IgnoreLayerCollision(unit, unit);
    Seconds(2);
    EXPECT_NEAR(b->position().y, 0.5f, 0.05f);
    Physics2D::IgnoreLayerCollision(unit, unit, false);
    // Lifted clear first, so that the box meets the other from above instead of starting inside
    // it.
    b->transform().SetPosition(Vec2{0, 3});
    Seconds(2);
    EXPECT_NEAR(b->position().y, 1.5f, 0.05f);

    // A layer change at run time re-filters.
    b->gameObject()->layer = ui;
    Seconds(1);
    // To get here it must leave both the box under it and the ground.
    EXPECT_LT(b->position().y, -1.0f);
    EXPECT_EQ(Physics2D::GetMask({"Unit", "Ground"}), (1 << 8) | (1 << 6));
    EXPECT_TRUE(Physics2D::Contains((1 << 8) | (1 << 6), 6));
    EXPECT_FALSE(Physics2D::Contains(1 << 8, 6));
    // A mask of -1 has all 32 bits set, yet layer 32 lies outside 0 to 31 and is not contained.
    EXPECT_FALSE(Physics2D::Contains(-1, 32));
}

TEST(LayerSettingsTest, ReadsNamesAndIgnoredPairs) {
    LayerSettings settings;
    std::string error;
    ASSERT_TRUE(settings.Apply(nlohmann::json::parse(R"({
        "layers": [{"index": 3, "name": "Fish"}, {"index": 7, "name": "Net"}],
        "ignore": [["Fish", "Fish"], [7, "*"]]
    })"),
                               error))
        << error;
    EXPECT_EQ(settings.NameToLayer("Fish"), 3);
    EXPECT_EQ(settings.LayerToName(7), "Net");
    EXPECT_FALSE(settings.Collides(3, 3));
    EXPECT_TRUE(settings.Collides(3, 4));
    // The file lists 7 first with "*" for every layer; the ban must hold from the other side too,
    // and leaves layer 7 an empty mask.
    EXPECT_FALSE(settings.Collides(12, 7)) << "symmetric";
    EXPECT_EQ(settings.CollisionMask(7), 0u);
}

TEST(LayerSettingsTest, BrokenDocumentsChangeNothing) {
    const char* bad[] = {R"([1, 2])", R"({"layers": [{"index": 40, "name": "Far"}]})",
                         R"({"layers": [{"name": "NoIndex"}]})", R"({"ignore": [["Nowhere", "Default"]]})",
                         R"({"ignore": "all"})"};
    for (const char* text : bad) {
        // A fresh object for each text, so the defaults checked below can't come from an earlier
        // pass.
        LayerSettings settings;
        std::string error;
        EXPECT_FALSE(settings.Apply(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(settings.Collides(0, 0));
        EXPECT_EQ(settings.NameToLayer("Default"), 0);
    }
}

TEST(LayerSettingsTest, ProjectFileNamesTheGameLayers) {
    LayerSettings settings = LayerSettings::LoadProject();
    const std::pair<const char*, int> expected[] = {
        {"Default", 0},     {"UI", 5},       {"Ground", 6}, {"Unit", 8},   {"Item", 9},    {"Effect", 10},
        {"Projectile", 11}, {"Vehicle", 12}, {"Rope", 13},  {"Block", 14}, {"Trigger", 15}};
    for (auto [name, layer] : expected) EXPECT_EQ(settings.NameToLayer(name), layer) << name;
    EXPECT_FALSE(settings.Collides(13, 13)) << "rope segments pass each other";
    EXPECT_TRUE(settings.Collides(8, 6));
}

}  // namespace
}  // namespace bb::testing
