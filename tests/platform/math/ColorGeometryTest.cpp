/*
 * Pins down the conventions of the colour and geometry value types with small cases worked out by
 * hand. Colours are checked for clamping, byte rounding and HSV conversion; boxes, planes, rays
 * and rectangles for which edges count as inside and how distances are measured. Each test builds
 * its own values, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "Near.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace {

using mathtest::Near;
using platform::Bounds;
using platform::Color;
using platform::Color32;
using platform::Plane;
using platform::Ray;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

TEST(ColorValues, DefaultsOpaqueAndConvertsToBytesRounded) {
    EXPECT_EQ((Color{1.0f, 0.5f, 0.0f}).a, 1.0f);
    EXPECT_EQ(Color{}, Color::Black());
    EXPECT_EQ(Color32{}.a, 255);
    // 0.5 * 255 = 127.5 rounds up to 128, 1.5 and -1 clamp to 255 and 0, and 0.2 gives 51.
    EXPECT_EQ((Color{0.5f, 1.5f, -1.0f, 0.2f}.ToColor32()), (Color32{128, 255, 0, 51}));
    EXPECT_TRUE(Near(Color32{255, 0, 51, 255}.ToColor(), Color{1.0f, 0.0f, 0.2f, 1.0f}, 1e-6f));
    EXPECT_TRUE(Near(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White(), 0.0f));
    EXPECT_TRUE(Near(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), Color{0.5f, 0.0f, 0.0f, 0.5f}, 1e-6f));
}

TEST(ColorValues, HsvRoundTrip) {
    // Green, red and blue each lead in one colour, which covers the different hue sectors; the
    // grey has equal channels and therefore no hue of its own.
    const Color colours[] = {{0.2f, 0.6f, 0.4f}, {0.9f, 0.1f, 0.3f}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.9f}};
    for (const Color c : colours) {
        float h = 0.0f, s = 0.0f, v = 0.0f;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c, 1e-5f)) << mathtest::Show(c);
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f), Color::Green(), 1e-5f));
}

TEST(BoundsBox, EncapsulateContainsAndRayHits) {
    // The second argument is the half size, not the full size: extents of 1 around the origin span
    // -1 to 1.
    Bounds box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    EXPECT_EQ(box.Min(), (Vector3{-1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(box.Size(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(box.Contains({1.0f, 0.0f, -1.0f}));  // faces count as inside
    EXPECT_FALSE(box.Contains({1.01f, 0.0f, 0.0f}));
    // The x range grows from -1..1 to -1..3, so the centre moves to 1 while y and z stay put.
    box.Encapsulate(Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_EQ(box.Max(), (Vector3{3.0f, 1.0f, 1.0f}));
    EXPECT_EQ(box.center, (Vector3{1.0f, 0.0f, 0.0f}));
    box.Encapsulate(Bounds{{0.0f, 5.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(box.Max().y, 5.5f);

    const Bounds unit{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    float distance = -1.0f;
    EXPECT_TRUE(unit.IntersectRay(Ray{{0.0f, 0.0f, -5.0f}, Vector3::Forward()}, distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_TRUE(unit.IntersectRay(Ray{{0.0f, 0.0f, 0.0f}, Vector3::Up()}, distance));
    EXPECT_FLOAT_EQ(distance, 0.0f);  // from inside
    EXPECT_FALSE(unit.IntersectRay(Ray{{0.0f, 3.0f, -5.0f}, Vector3::Forward()}, distance));
    EXPECT_FALSE(unit.IntersectRay(Ray{{0.0f, 0.0f, 5.0f}, Vector3::Forward()}, distance));  // box behind
}

TEST(PlaneAndRay, DistancesAndRaycast) {
    // The normal has length 2 and must be normalised: the point at y = 4 is 3 above the plane y =
    // 1, where an unscaled normal would report 6.
    const Plane floor = Plane::FromNormalAndPoint(Vector3{0.0f, 2.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5.0f, 4.0f, 0.0f}), 3.0f);
    EXPECT_TRUE(floor.GetSide({0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(floor.ClosestPointOnPlane({2.0f, 7.0f, 3.0f}), (Vector3{2.0f, 1.0f, 3.0f}));

    float enter = 0.0f;
    // Make normalises the direction, so enter is a true distance: from y = 5 down to y = 1 is 4,
    // not the 2 steps of length 2.
    EXPECT_TRUE(floor.Raycast(Ray::Make({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}), enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(floor.Raycast(Ray{{0.0f, 5.0f, 0.0f}, Vector3::Up()}, enter));     // pointing away
    EXPECT_FALSE(floor.Raycast(Ray{{0.0f, 5.0f, 0.0f}, Vector3::Right()}, enter));  // parallel
    EXPECT_EQ((Ray{{1.0f, 0.0f, 0.0f}, Vector3::Up()}.GetPoint(2.0f)), (Vector3{1.0f, 2.0f, 0.0f}));

    const Plane tilted = Plane::FromPoints({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(tilted.normal, Vector3::Up(), 1e-6f));  // Cross(b - a, c - a)
}

TEST(RectArea, ContainsIncludesMinimumEdgesOnly) {
    const Rect r{10.0f, 20.0f, 100.0f, 50.0f};
    EXPECT_EQ(r.XMax(), 110.0f);
    EXPECT_EQ(r.Center(), (Vector2{60.0f, 45.0f}));
    EXPECT_TRUE(r.Contains({10.0f, 20.0f}));
    EXPECT_FALSE(r.Contains({110.0f, 40.0f}));
    // The width of -100 from x = 110 reaches back to 10, so the area is the same as r with its
    // corners swapped.
    EXPECT_TRUE((Rect{110.0f, 70.0f, -100.0f, -50.0f}).Contains({50.0f, 30.0f}));  // negative size
    EXPECT_TRUE(r.Overlaps(Rect{100.0f, 60.0f, 20.0f, 20.0f}));
    EXPECT_FALSE(r.Overlaps(Rect{110.0f, 20.0f, 5.0f, 5.0f}));  // only touching
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), (Rect{1.0f, 2.0f, 3.0f, 4.0f}));
}

}  // namespace
