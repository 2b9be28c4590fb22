/*
 * Checks how a transform combines its local values with those of its ancestors, and how the tree
 * of parents and children is changed and searched. Most expectations rest on the parent and child
 * that SetUp builds: the parent is moved, turned by 90 degrees and scaled by 2, so a mistake in
 * the order of these steps shows in the numbers. Refused moves are read from a log capture.
 */
#include "platform/engine/core/Transform.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace TransformTest {

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Compares axis by axis with a small tolerance, since rotations leave rounding errors in the
// floats.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    void SetUp() override {
        parent = GameObject::Create("parent")->transform();
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalRotation(Quaternion::Euler(0, 0, 90)); // x axis onto y axis
        parent->SetLocalScale({2, 2, 2});
        child = GameObject::Create("child", parent)->transform();
        child->SetLocalPosition({1, 0, 0});
    }
    // Declared first, so it exists before SetUp creates the objects. The raw pointers below own
    // nothing.
    Engine::Player player;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldValuesComposeUpTheChain) {
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (10, 0, 0).
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->right(), {0, 1, 0});
    // A point takes scale, rotation and position: (0, 6, 0), then (-6, 0, 0), then (4, 0, 0). A
    // direction takes the rotation alone, and a vector rotation and scale but no position.
    ExpectNear(parent->TransformPoint({0, 3, 0}), {4, 0, 0});
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});

    child->SetPosition({10, 0, 0});
    ExpectNear(child->localPosition(), {0, 0, 0});
    child->SetRotation(Quaternion::identity);
    EXPECT_TRUE(child->rotation() == Quaternion::identity);
    // The parent turns by 90 degrees, so the child needs -90 locally to stand unrotated in the
    // world.
    EXPECT_TRUE(child->localRotation() == Quaternion::Euler(0, 0, -90));

    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, -2, 3), Vector3(-7, 5, 0.5f)}) {
        ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({0, 5, 0});

    child->SetParent(other); // world position stays
    ExpectNear(child->position(), {10, 2, 0});
    // The new parent is neither turned nor scaled, so its position is simply taken off: 2 - 5 =
    // -3.
    ExpectNear(child->localPosition(), {10, -3, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    EXPECT_EQ(parent->childCount(), 0);

    child->SetParent(parent, false); // local values stay
    ExpectNear(child->localPosition(), {10, -3, 0});
    ExpectNear(child->localScale(), {2, 2, 2});
    // The kept local (10, -3, 0) is scaled to (20, -6, 0), turned to (6, 20, 0) and moved by 10
    // along x.
    ExpectNear(child->position(), {16, 20, 0});

    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->position(), {16, 20, 0});
    // With no parent the child becomes a root beside "parent" and "other".
    EXPECT_EQ(Engine::Scene::GetRootGameObjects().size(), 3u);
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    TestSupport::LogCapture capture;
    parent->SetParent(child);
    parent->SetParent(parent);
    // One message for the child as parent and one for the transform itself; the tree stays as it
    // was.
    EXPECT_EQ(capture.WarningsAndErrors().size(), 2u);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    Transform* b = GameObject::Create("b", parent)->transform();
    Transform* c = GameObject::Create("c", parent)->transform();
    GameObject::Create("deep", c);
    EXPECT_EQ(parent->childCount(), 3);
    EXPECT_EQ(parent->GetChild(0), child);
    c->SetAsFirstSibling();
    // The order is now c, child, b: with three children, index 99 ends up as 2, the last place.
    b->SetSiblingIndex(99); // clamped
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(parent->GetChild(1), child);
    EXPECT_EQ(parent->GetChild(2), b);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_THROW(parent->GetChild(3), System::IndexOutOfRangeException);
    EXPECT_THROW(parent->GetChild(-1), System::IndexOutOfRangeException);

    EXPECT_EQ(parent->Find("b"), b);
    // A slash steps down one level, so "c/deep" finds what the bare name "deep" does not.
    EXPECT_EQ(parent->Find("c/deep")->name(), "deep");
    EXPECT_EQ(parent->Find("deep"), nullptr); // direct children only without a path
    EXPECT_EQ(parent->Find("c/missing"), nullptr);
    EXPECT_TRUE(c->Find("deep")->IsChildOf(parent));
    EXPECT_EQ(c->Find("deep")->root(), parent);
}

} // namespace

} // namespace TransformTest
