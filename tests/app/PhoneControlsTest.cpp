// The phone moved from the desktop's keys and right drag, and the touch screen's pinch: each key
// moves or turns the phone the way its help says, along the phone's heading, for the seconds it
// is held; a pinch steps by the pixels the fingers moved.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/play/PhoneControls.h"

namespace app {
namespace {

using backends::arsim::SimulatedARWorld;
using platform::Vector3;

struct KeyCase {
    const char* key;
    Vector3 moved;  // metres, room space, for a phone facing +x (yaw 90)
    float turned;   // yaw degrees
    float tilted;   // pitch degrees, positive looks down
};

class PhoneControlsTest : public ::testing::Test {
protected:
    // One second of `keys` held on a phone at (1, 1.2, 0) facing +x, looking 10 degrees down.
    void Hold(std::set<std::string> keys, bool dragging = false, int dragX = 0, int dragY = 0,
              float pinch = 0.0f) {
        world.SetPhonePose({1.0f, 1.2f, 0.0f}, 90.0f, 10.0f);
        const PhoneControlInput input{.keyDown = [keys](const char* key) { return keys.count(key) > 0; },
                                      .dragging = dragging,
                                      .dragX = dragX,
                                      .dragY = dragY,
                                      .pinch = pinch};
        ControlPhone(input, world, 1.0f,
                     {.moveSpeed = 0.5f, .turnSpeed = 40.0f, .dragDegrees = 0.25f, .pinchMetres = 0.004f});
    }
    void ExpectPose(Vector3 position, float yaw, float pitch) {
        EXPECT_NEAR(world.PhonePosition().x, position.x, 1e-4f);
        EXPECT_NEAR(world.PhonePosition().y, position.y, 1e-4f);
        EXPECT_NEAR(world.PhonePosition().z, position.z, 1e-4f);
        EXPECT_NEAR(world.PhoneYaw(), yaw, 1e-3f);
        EXPECT_NEAR(world.PhonePitch(), pitch, 1e-3f);
    }
    SimulatedARWorld world{backends::arsim::Room{}};
};

TEST_F(PhoneControlsTest, EachKeyMovesOrTurnsThePhoneAlongItsHeading) {
    const KeyCase cases[] = {
        {"W", {0.5f, 0.0f, 0.0f}, 0.0f, 0.0f},   // forward: along the heading, +x
        {"S", {-0.5f, 0.0f, 0.0f}, 0.0f, 0.0f},  // back
        {"D", {0.0f, 0.0f, -0.5f}, 0.0f, 0.0f},  // right of +x is -z
        {"A", {0.0f, 0.0f, 0.5f}, 0.0f, 0.0f},   // left
        {"E", {0.0f, 0.5f, 0.0f}, 0.0f, 0.0f},   // up
        {"Q", {0.0f, -0.5f, 0.0f}, 0.0f, 0.0f},  // down
        {"Right", {0.0f, 0.0f, 0.0f}, 40.0f, 0.0f}, {"Left", {0.0f, 0.0f, 0.0f}, -40.0f, 0.0f},
        {"Up", {0.0f, 0.0f, 0.0f}, 0.0f, -40.0f},  // looks up
        {"Down", {0.0f, 0.0f, 0.0f}, 0.0f, 40.0f},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        Hold({c.key});
        ExpectPose(Vector3{1.0f, 1.2f, 0.0f} + c.moved, 90.0f + c.turned, 10.0f + c.tilted);
    }
}

TEST_F(PhoneControlsTest, OpposingKeysCancelAndTwoKeysAddUp) {
    Hold({"W", "S", "Left", "Right"});
    ExpectPose({1.0f, 1.2f, 0.0f}, 90.0f, 10.0f);
    Hold({"W", "E", "Down"});
    ExpectPose({1.5f, 1.7f, 0.0f}, 90.0f, 50.0f);
}

TEST_F(PhoneControlsTest, ARightDragTurnsByThePixelsMovedAndOnlyWhileHeld) {
    Hold({}, true, 40, -20);  // right and up
    ExpectPose({1.0f, 1.2f, 0.0f}, 100.0f, 5.0f);
    Hold({}, false, 40, -20);  // the mouse moved, no button
    ExpectPose({1.0f, 1.2f, 0.0f}, 90.0f, 10.0f);
}

TEST_F(PhoneControlsTest, APinchStepsAlongTheHeadingByThePixelsTheFingersMoved) {
    Hold({}, true, 0, 0, 50.0f);  // apart: forward, 50 x 0.004 m
    ExpectPose({1.2f, 1.2f, 0.0f}, 90.0f, 10.0f);
    Hold({}, true, 0, 0, -25.0f);  // together: back
    ExpectPose({0.9f, 1.2f, 0.0f}, 90.0f, 10.0f);
    Hold({"W"}, true, 40, 0, 50.0f);  // with a key and a turn: both, the step along the old heading
    ExpectPose({1.7f, 1.2f, 0.0f}, 100.0f, 10.0f);
}

}  // namespace
}  // namespace app
