// Transforms: world values from local ones, reparenting, rotation about own axes, look-at.

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/math/Quaternion.h"

namespace platform_test {
namespace {

using platform::Quaternion;
using platform::Vector3;

constexpr float kTolerance = 1e-5f;  // float noise of one or two rotations

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parent at (1, 2, 3), turned 90 degrees about y (+z toward +x), scaled 2.
        parent = &platform::CreateObject("Parent")->GetTransform();
        parent->SetLocalPosition({1.0f, 2.0f, 3.0f});
        parent->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        child = &platform::CreateObject("Child", parent)->GetTransform();
        child->SetLocalPosition({1.0f, 0.0f, 0.0f});
    }

    platform::Engine engine;
    platform::Transform* parent = nullptr;
    platform::Transform* child = nullptr;
};

TEST_F(TransformTest, WorldValuesFollowFromTheParentChain) {
    // +x turned 90 degrees about y points to -z; scaled by 2; then moved by the parent.
    ExpectNear(child->Position(), {1.0f, 2.0f, 1.0f}, "position");
    ExpectNear(child->Forward(), {1.0f, 0.0f, 0.0f}, "forward");
    ExpectNear(child->LossyScale(), {2.0f, 2.0f, 2.0f}, "scale");
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({0.5f, -1.0f, 2.0f})), {0.5f, -1.0f, 2.0f},
               "round trip");

    parent->SetLocalPosition({0.0f, 0.0f, 0.0f});  // the cached world values must follow
    ExpectNear(child->Position(), {0.0f, 0.0f, -2.0f}, "after the parent moved");
}

// World values are worked out on demand: moves between two reads, at any depth and in any
// order, must all show in the next read.
TEST_F(TransformTest, UnreadMovesAtEveryDepthShowInTheNextRead) {
    platform::Transform* grandchild = &platform::CreateObject("Grandchild", child)->GetTransform();
    grandchild->SetLocalPosition({0.0f, 1.0f, 0.0f});
    ExpectNear(grandchild->Position(), {1.0f, 4.0f, 1.0f}, "first read");

    child->SetLocalPosition({0.0f, 0.0f, 0.0f});  // nothing read in between
    parent->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(grandchild->Position(), {0.0f, 2.0f, 0.0f}, "after child, then parent");

    ExpectNear(child->Position(), {0.0f, 0.0f, 0.0f}, "the child read alone");
    parent->SetLocalScale({1.0f, 1.0f, 1.0f});  // the child is clean, the grandchild is not
    ExpectNear(grandchild->Position(), {0.0f, 1.0f, 0.0f}, "after the parent's scale");
    grandchild->SetLocalPosition({1.0f, 0.0f, 0.0f});
    parent->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
    ExpectNear(grandchild->Position(), {1.0f, 0.0f, 0.0f}, "after grandchild, then parent");
}

// A moved transform's position is read without forming its world matrix: it must be the one
// that matrix gives, to the bit (a falling leaf's fall is decided on it), at any depth and
// for a moved root too. Turns and scales that round show a different order of operations.
TEST_F(TransformTest, APositionReadBeforeTheMatrixIsTheMatrixsToTheBit) {
    platform::Transform* grandchild = &platform::CreateObject("Grandchild", child)->GetTransform();
    child->SetLocalRotation(Quaternion::Euler(37.3f, -12.9f, 71.1f));
    child->SetLocalScale({0.37f, 1.3f, 0.71f});
    const auto expectSame = [](platform::Transform& t, const char* what) {
        const Vector3 early = t.Position();  // before anything formed the matrix
        const Vector3 late = t.LocalToWorldMatrix().MultiplyPoint3x4(Vector3{0.0f, 0.0f, 0.0f});
        EXPECT_EQ(early.x, late.x) << what;
        EXPECT_EQ(early.y, late.y) << what;
        EXPECT_EQ(early.z, late.z) << what;
        EXPECT_EQ(t.Position().y, late.y) << what << ", read again";
    };
    grandchild->SetLocalPosition({0.123f, -4.56f, 7.89f});
    expectSame(*grandchild, "first read");
    parent->SetLocalRotation(Quaternion::Euler(-3.3f, 101.7f, 0.4f));
    expectSame(*grandchild, "the parent turned");
    grandchild->SetLocalPosition({-1.7f, 0.031f, 2.9f});
    expectSame(*grandchild, "the grandchild moved alone");
    parent->SetLocalPosition({0.71f, -2.3f, 9.1f});
    expectSame(*parent, "a moved root");
    expectSame(*child, "its child");
}

TEST_F(TransformTest, SetParentKeepsLocalValuesByDefaultOrTheWorldValuesWhenAsked) {
    platform::Transform* other = &platform::CreateObject("Other")->GetTransform();
    other->SetLocalPosition({0.0f, 10.0f, 0.0f});

    child->SetParent(other);
    ExpectNear(child->LocalPosition(), {1.0f, 0.0f, 0.0f}, "local kept");
    ExpectNear(child->Position(), {1.0f, 10.0f, 0.0f}, "moved with the new parent");
    EXPECT_EQ(other->ChildCount(), 1u);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(child->Object().Path(), "Other/Child");

    child->SetParent(parent, true);
    ExpectNear(child->Position(), {1.0f, 10.0f, 0.0f}, "world kept");
    ExpectNear(child->LossyScale(), {1.0f, 1.0f, 1.0f}, "world scale kept");
    ExpectNear(child->Forward(), {0.0f, 0.0f, 1.0f}, "world rotation kept");

    EXPECT_THROW(parent->SetParent(child), std::invalid_argument) << "a cycle";
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    platform::Transform* second = &platform::CreateObject("Second", parent)->GetTransform();
    platform::Transform* third = &platform::CreateObject("Third", parent)->GetTransform();
    EXPECT_EQ(parent->GetChild(0), child);
    EXPECT_EQ(parent->GetChild(1), second);
    EXPECT_EQ(parent->GetChild(2), third);
    third->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(parent->GetChild(1), child);
    EXPECT_THROW(parent->GetChild(3), std::out_of_range);
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    platform::Transform& t = platform::CreateObject("Turner")->GetTransform();
    t.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    t.Rotate({90.0f, 0.0f, 0.0f});
    // About its own x (which now points to -z) a positive pitch takes forward down; about the
    // world x it would have stayed at +x.
    ExpectNear(t.Forward(), {0.0f, -1.0f, 0.0f}, "forward");
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetAndUpTowardUp) {
    struct Case {
        Vector3 target;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f}},
        {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 4.0f, 4.0f}, {0.0f, 0.70710678f, 0.70710678f}},
    };
    platform::Transform& eye = platform::CreateObject("Eye")->GetTransform();
    for (const Case& c : cases) {
        eye.LookAt(c.target);
        ExpectNear(eye.Forward(), c.forward, "forward");
        EXPECT_NEAR(Vector3::Dot(eye.Right(), {0.0f, 1.0f, 0.0f}), 0.0f, kTolerance) << "no roll";
        EXPECT_GT(eye.Up().y, 0.0f);
    }
}

// A local value marked stale is worked out by its resolver on the first read of anything that
// depends on it, once, and never handed out before: the parent is marked, and each case reads it
// one way.
struct Worked {
    Vector3 position{5.0f, 0.0f, 0.0f};  // what the resolver gives
    Vector3 scale{3.0f, 3.0f, 3.0f};
    int calls = 0;
    static void Resolve(void* context, uint8_t stale, Vector3& position, Vector3& scale) {
        Worked& worked = *static_cast<Worked*>(context);
        ++worked.calls;
        if ((stale & platform::Transform::kStalePosition) != 0) position = worked.position;
        if ((stale & platform::Transform::kStaleScale) != 0) scale = worked.scale;
    }
};

TEST_F(TransformTest, AStaleLocalValueIsWorkedOutOnceByTheFirstReadThatNeedsIt) {
    struct Case {
        const char* read;
        uint8_t stale;
        Vector3 (*value)(platform::Transform& parent, platform::Transform& child);
        Vector3 expected;
    };
    const uint8_t both = platform::Transform::kStalePosition | platform::Transform::kStaleScale;
    const Case cases[] = {
        {"local position",
         platform::Transform::kStalePosition,
         [](platform::Transform& p, platform::Transform&) { return p.LocalPosition(); },
         {5.0f, 0.0f, 0.0f}},
        {"world position",
         platform::Transform::kStalePosition,
         [](platform::Transform& p, platform::Transform&) { return p.Position(); },
         {5.0f, 0.0f, 0.0f}},
        {"local scale",
         platform::Transform::kStaleScale,
         [](platform::Transform& p, platform::Transform&) { return p.LocalScale(); },
         {3.0f, 3.0f, 3.0f}},
        {"lossy scale",
         both,
         [](platform::Transform& p, platform::Transform&) { return p.LossyScale(); },
         {3.0f, 3.0f, 3.0f}},
        // The child (1, 0, 0) turned to -z, scaled 3, at the parent's new place.
        {"a child's position",
         both,
         [](platform::Transform&, platform::Transform& c) { return c.Position(); },
         {5.0f, 0.0f, -3.0f}},
        {"a child's matrix",
         both,
         [](platform::Transform&, platform::Transform& c) {
             return c.LocalToWorldMatrix().MultiplyPoint3x4({0.0f, 0.0f, 0.0f});
         },
         {5.0f, 0.0f, -3.0f}},
        {"a clone's local position",
         platform::Transform::kStalePosition,
         [](platform::Transform& p, platform::Transform&) {
             return platform::Instantiate(p.Object())->GetTransform().LocalPosition();
         },
         {5.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        parent->SetLocalPosition({1.0f, 2.0f, 3.0f});
        parent->SetLocalScale({2.0f, 2.0f, 2.0f});
        child->Position();  // the world values are clean before the mark
        Worked worked;
        parent->MarkLocalStale(c.stale, &Worked::Resolve, &worked);
        parent->MarkLocalStale(c.stale, &Worked::Resolve, &worked);  // marked again: still one to work out
        EXPECT_EQ(worked.calls, 0) << c.read;
        ExpectNear(c.value(*parent, *child), c.expected, c.read);
        ExpectNear(c.value(*parent, *child), c.expected, c.read);
        EXPECT_EQ(worked.calls, 1) << c.read;
    }
}

TEST_F(TransformTest, SettingAMarkedValueOrMarkingForAnotherResolverWorksTheMarkOutFirst) {
    Worked first;
    Worked second;
    second.position = {7.0f, 0.0f, 0.0f};
    parent->MarkLocalStale(platform::Transform::kStalePosition, &Worked::Resolve, &first);
    parent->SetLocalPosition({0.0f, 1.0f, 0.0f});  // the resolver learns its mark is gone
    EXPECT_EQ(first.calls, 1);
    ExpectNear(parent->LocalPosition(), {0.0f, 1.0f, 0.0f}, "set over the mark");

    // Another value set leaves the mark standing: the step that resizes a placed leaf.
    parent->MarkLocalStale(platform::Transform::kStalePosition, &Worked::Resolve, &first);
    parent->SetLocalScale({4.0f, 4.0f, 4.0f});
    parent->SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(first.calls, 1);
    ExpectNear(parent->LocalPosition(), {5.0f, 0.0f, 0.0f}, "the mark worked out after the scale was set");
    ExpectNear(parent->LocalScale(), {4.0f, 4.0f, 4.0f}, "the scale set");
    EXPECT_EQ(first.calls, 2);

    parent->MarkLocalStale(platform::Transform::kStaleScale, &Worked::Resolve, &first);
    parent->MarkLocalStale(platform::Transform::kStalePosition, &Worked::Resolve, &second);
    EXPECT_EQ(first.calls, 3);  // the first one's scale, worked out before the second marked
    ExpectNear(parent->LocalScale(), {3.0f, 3.0f, 3.0f}, "the first resolver's scale");
    ExpectNear(parent->LocalPosition(), {7.0f, 0.0f, 0.0f}, "the second resolver's position");
    EXPECT_EQ(second.calls, 1);
}

}  // namespace
}  // namespace platform_test
