// The growth-path spline: its argument errors, the sample table, GetPoint at the ends and on
// knots, the open-chain end tangents.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ExpectNear.h"
#include "plant/CatmullRom.h"
#include "plant/CoffeePlant.h"
#include "plant/CoffeeUtils.h"
#include "platform/Errors.h"

namespace Quarnwell::Orvanta {
namespace {

using platform::Vector3;

// A bent path: no two segments alike, no vertical tangent.
std::vector<Vector3> Bent() {
    // Five points make four segments in an open chain and five in a closed loop; the sample counts
    // expected further down follow from this.
    return {
        {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {3.0f, 1.5f, 1.0f}, {4.0f, 3.0f, 0.5f}, {4.5f, 5.0f, 2.0f}};
}

// Only the named error type is caught, so an exception of an unrelated type escapes and fails the
// test. The fallback text makes a missing exception show up as a readable mismatch.
template <class Error>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// The name becomes part of the test's name, so it may hold only characters that gtest accepts
// there.
struct BadSpline {
    const char* name;
    size_t points;
    int32_t resolution;
};

class CatmullRomConstruction : public ::testing::TestWithParam<BadSpline> {};

TEST_P(CatmullRomConstruction, RefusesTooLittle) {
    std::vector<Vector3> points = Bent();
    // Cuts the path down to its first points. A count above five would pad it with default vectors
    // instead.
    points.resize(GetParam().points);
    EXPECT_EQ(
        MessageOf<std::invalid_argument>([&] { CatmullRom spline(points, GetParam().resolution, false); }),
        "Catmull Rom Error: Too few control points or resolution too small");
}

INSTANTIATE_TEST_SUITE_P(Arguments, CatmullRomConstruction,
                         ::testing::Values(BadSpline{"NoPoints", 0, 2}, BadSpline{"TwoPoints", 2, 2},
                                           BadSpline{"ResolutionOne", 3, 1},
                                           BadSpline{"ResolutionZero", 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatmullRom, UpdateRefusals) {
    CatmullRom spline(Bent(), 3, false);
    // The vector type is spelled out to pick the overload that takes control points; the call
    // after it goes to the one for resolution and loop.
    EXPECT_EQ(MessageOf<std::invalid_argument>([&] { spline.Update(std::vector<Vector3>{}); }),
              "Invalid control points");
    // The refused resolution comes with a changed loop flag. ClosedLoop() must still be false
    // afterwards, so neither setting may be stored before the check has passed.
    EXPECT_THROW(spline.Update(1, true), std::invalid_argument);
    // Both leave the spline as it was.
    EXPECT_EQ(spline.ControlPoints().size(), 5u);
    EXPECT_EQ(spline.Resolution(), 3);
    EXPECT_FALSE(spline.ClosedLoop());
    // Four open segments of 3 samples.
    EXPECT_EQ(spline.GetPoints().size(), 12u);
}

TEST(CatmullRom, UpdateCopiesThePointsAndKeepsTheSettings) {
    std::vector<Vector3> points = Bent();
    CatmullRom spline(points, 4, true);
    points[0] = {100.0f, 0.0f, 0.0f};  // the caller's array is not the spline's
    ExpectNear(spline.GetPoint(0.0f).position, Vector3::Zero());

    // Update takes fewer points than the constructor, which refuses two.
    spline.Update(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});  // two points: accepted
    EXPECT_EQ(spline.Resolution(), 4);
    EXPECT_TRUE(spline.ClosedLoop());
    EXPECT_EQ(spline.GetPoints().size(), 8u);  // two segments of a closed loop
    // Even on a closed loop, 1.0 means the last control point and not the return to the first.
    ExpectNear(spline.GetPoint(1.0f).position, {1.0f, 0.0f, 0.0f});

    spline.Update(std::vector<Vector3>{{2.0f, 0.0f, 0.0f}});  // one point: no segment to ask for
    // 0.5 is within the valid range, so it is the lack of a segment that throws here, and only on
    // the query: the Update before it goes through.
    EXPECT_THROW(spline.GetPoint(0.5f), std::out_of_range);
}

// The expected sample count is segments times resolution: 4 x 5 = 20 for OpenFive, 5 x 3 = 15 for
// ClosedThree.
struct TableCase {
    const char* name;
    int32_t resolution;
    bool closedLoop;
    size_t samples;
};

class CatmullRomTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(CatmullRomTable, HoldsEverySegmentsStartAndTheLastEnd) {
    const TableCase& c = GetParam();
    const std::vector<Vector3> points = Bent();
    CatmullRom spline(points, c.resolution, c.closedLoop);
    const auto& table = spline.GetPoints();
    ASSERT_EQ(table.size(), c.samples);
    // Recovers the segment count from the expected size, 8 / 2 = 4 or 15 / 3 = 5, so it must
    // divide evenly.
    const size_t segments = c.samples / static_cast<size_t>(c.resolution);
    for (size_t i = 0; i < segments; ++i) {
        // Segment i starts at index i * resolution. In ClosedThree the closing segment starts at 4
        // * 3 = 12, on the last control point.
        ExpectNear(table[i * static_cast<size_t>(c.resolution)].position, points[i]);
    }
    // The last segment ends exactly on its end point: the last control point, or the first
    // when the loop closes.
    ExpectNear(table.back().position, c.closedLoop ? points.front() : points.back());
}

INSTANTIATE_TEST_SUITE_P(Settings, CatmullRomTable,
                         ::testing::Values(TableCase{"OpenTwo", 2, false, 8},
                                           TableCase{"OpenFive", 5, false, 20},
                                           TableCase{"ClosedTwo", 2, true, 10},
                                           TableCase{"ClosedThree", 3, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CatmullRom, GetPointAtTheEndsGivesTheEndPointsWithTheirSegmentsTangents) {
    const std::vector<Vector3> p = Bent();
    CatmullRom spline(p, 2, false);
    const CatmullRom::CatmullRomPoint start = spline.GetPoint(0.0f);
    ExpectNear(start.position, p[0]);
    // Open chain: the first segment's start tangent uses P0 itself, m0 = (P1 - P0) / 2.
    ExpectNear(start.tangent, (p[1] - p[0]).Normalized());
    // At 1.0 the position along the chain is 4, where no fifth segment starts, so the last segment
    // has to be evaluated at its far end.
    const CatmullRom::CatmullRomPoint end = spline.GetPoint(1.0f);
    ExpectNear(end.position, p[4]);
    // Mirrors the start: the last point stands in for its missing neighbour. Normalizing removes
    // the factor of one half, so only the direction is checked.
    ExpectNear(end.tangent, (p[4] - p[3]).Normalized());
}

TEST(CatmullRom, TrunkPathHalfwayIsItsSixthControlPoint) {
    const std::vector<Vector3> points = CoffeeUtils::ParsePath(CoffeePlant::trunkPath);
    CatmullRom spline(points, 2, false);
    // Eleven points make ten segments, and 0.5 * 10 is exactly 5 in floating point. The result
    // must therefore equal the knot bit for bit, with no tolerance.
    const Vector3 mid = spline.GetPoint(0.5f).position;
    EXPECT_EQ(mid.x, points[5].x);
    EXPECT_EQ(mid.y, points[5].y);
    EXPECT_EQ(mid.z, points[5].z);
}

TEST(CatmullRom, GetPointOnEveryKnotIsThatControlPoint) {
    const std::vector<Vector3> points = CoffeeUtils::ParsePath(CoffeePlant::trunk2Path);
    CatmullRom spline(points, 2, false);
    // Knots are evenly spaced in the parameter, however long their segments are: knot k of n lies
    // at k / (n - 1). That quotient is rounded, hence the tolerance in the loop.
    const float last = static_cast<float>(points.size() - 1);
    for (size_t k = 0; k < points.size(); ++k) {
        ExpectNear(spline.GetPoint(static_cast<float>(k) / last).position, points[k], 1e-5f);
    }
}

// Where (n - 1) * s rounds onto a knot although s lies just above it, the point is that knot,
// not the far end of its segment.
TEST(CatmullRom, GetPositionIsGetPointsPosition) {
    CatmullRom spline(Bent(), 2, false);
    // On four segments 0.25 and 0.5 fall on knots, 0.1, 0.61 and 0.999 inside segments, and 0 and
    // 1 on the ends. The comparison is exact, so both methods must arrive at identical floats.
    for (const float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.61f, 0.999f, 1.0f}) {
        const Vector3 a = spline.GetPosition(s);
        const Vector3 b = spline.GetPoint(s).position;
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
    EXPECT_THROW(spline.GetPosition(1.5f), std::out_of_range);
}

// Splines through the same points are worked out once for all of them: one of them given
// other points, or going away, leaves the others on their own path.
TEST(CatmullRom, SplinesThroughTheSamePointsStayApartWhenOneChanges) {
    std::vector<Vector3> moved = Bent();
    moved[2] = {3.0f, -1.5f, 1.0f};
    // Serves as the reference for the moved path, and is read again at the end to show that the
    // other splines' changes did not reach it.
    const CatmullRom alone(moved, 2, false);
    // 0.4 * 4 = 1.6 lies between points 1 and 2, so moving point 2 changes the result.
    const Vector3 movedAt = alone.GetPosition(0.4f);

    CatmullRom first(Bent(), 2, false);
    const Vector3 bentAt = first.GetPosition(0.4f);
    // Without a difference between the two paths the checks below could not tell them apart.
    ASSERT_NE(bentAt.y, movedAt.y);
    auto second = std::make_unique<CatmullRom>(Bent(), 2, false);
    CatmullRom copy = *second;

    first.Update(moved);
    EXPECT_EQ(first.GetPosition(0.4f).y, movedAt.y);
    EXPECT_EQ(second->GetPosition(0.4f).y, bentAt.y);
    // The copy was taken from this spline and must not depend on it staying alive.
    second.reset();
    EXPECT_EQ(copy.GetPosition(0.4f).y, bentAt.y);
    const CatmullRom later(Bent(), 2, false);  // made after the others went their ways
    EXPECT_EQ(later.GetPosition(0.4f).y, bentAt.y);
    EXPECT_EQ(alone.GetPosition(0.4f).y, movedAt.y);
}

TEST(CatmullRom, GetPointJustPastAKnotStaysAtTheKnot) {
    const std::vector<Vector3> points = CoffeeUtils::ParsePath(CoffeePlant::trunkPath);
    CatmullRom spline(points, 2, false);
    int found = 0;
    for (int k = 1; k < 10; ++k) {
        const float knot = static_cast<float>(k) / 10.0f;
        // The smallest float above the knot, so the parameter itself is strictly past it.
        const float s = std::nextafter(knot, 1.0f);
        // Unequal floor and ceil mean the product kept its fraction, an ordinary point inside a
        // segment. Only products rounded to a whole number are wanted: there both give the same
        // knot, and a segment chosen by floor and ceil would have no length.
        if (std::floor(10.0f * s) != std::ceil(10.0f * s)) {
            continue;
        }
        ++found;
        ExpectNear(spline.GetPoint(s).position, points[static_cast<size_t>(k)], 1e-5f);
    }
    // Guards against a loop that skipped every knot and so checked nothing.
    EXPECT_GT(found, 0) << "no knot of the 11-point path rounds that way";
}

TEST(CatmullRom, InnerSegmentsOfEvenlySpacedPointsAreStraight) {
    // 0.5 * 3 = 1.5 is the middle of the segment from 1 to 2, which has real neighbours on both
    // sides. The end segments differ, as their outer tangent is only half as long.
    CatmullRom spline({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 2,
                      false);
    ExpectNear(spline.GetPoint(0.5f).position, {1.5f, 0.0f, 0.0f});
    ExpectNear(spline.GetPoint(0.5f).tangent, {1.0f, 0.0f, 0.0f});
}

TEST(CatmullRom, ClosedLoopGetPointStaysOnTheOpenChain) {
    const std::vector<Vector3> p = Bent();
    CatmullRom open(p, 2, false);
    CatmullRom closed(p, 2, true);
    // Positions are counted over the four open segments: 0.3 is 1.2 and 0.875 is 3.5. Counting the
    // closing segment too would put 0.3 at 1.5 and 1.0 back on the first point.
    for (const float s : {0.0f, 0.3f, 0.875f, 1.0f}) {
        ExpectNear(closed.GetPoint(s).position, open.GetPoint(s).position);
    }
    ExpectNear(closed.GetPoint(1.0f).position, p.back());
}

TEST(CatmullRom, GetPointOutsideZeroToOneIsRefused) {
    CatmullRom spline(Bent(), 2, false);
    EXPECT_THROW(spline.GetPoint(-0.01f), std::out_of_range);
    EXPECT_THROW(spline.GetPoint(1.01f), std::out_of_range);
    // NaN compares false with everything, so a check that only asks for s < 0 or s > 1 would let
    // it through.
    EXPECT_THROW(spline.GetPoint(std::nanf("")), std::out_of_range);
}

TEST(CatmullRom, NormalIsHalfLengthAcrossTheTangentAndZeroWhenUpright) {
    // The values agree with half the cross product of tangent and up: (0, 0, 1) x (0, 1, 0) = (-1,
    // 0, 0). For an upright tangent that product vanishes, so callers can get a zero normal and
    // must not divide by its length.
    ExpectNear(CatmullRom::NormalFromTangent({0.0f, 0.0f, 1.0f}), {-0.5f, 0.0f, 0.0f});
    ExpectNear(CatmullRom::NormalFromTangent({0.0f, 1.0f, 0.0f}), Vector3::Zero());
}

TEST(CatmullRom, DebugDrawingGoesToTheLineSink) {
    struct Line {
        Vector3 from, to;
    };
    std::vector<Line> lines;
    // The sink is set on the class, not on one spline, so it receives the lines of both splines
    // below. It writes into the local vector by reference.
    CatmullRom::SetDebugLineSink([&](Vector3 from, Vector3 to, platform::Color) {
        lines.push_back({from, to});
    });
    CatmullRom open(Bent(), 2, false);
    open.DrawSpline(platform::Color::White());
    EXPECT_EQ(lines.size(), 7u);  // between 8 samples
    lines.clear();
    CatmullRom closed(Bent(), 2, true);
    closed.DrawSpline(platform::Color::White());
    ASSERT_EQ(lines.size(), 10u);  // and back from the last to the first
    ExpectNear(lines.back().to, closed.GetPoints().front().position);
    lines.clear();
    closed.DrawTangents(2.0f, platform::Color::Red());
    // One line per sample, 5 x 2 = 10, with no closing line as in DrawSpline.
    ASSERT_EQ(lines.size(), 10u);
    ExpectNear(lines[3].to - lines[3].from, closed.GetPoints()[3].tangent * 2.0f);
    // Detaches the lambda before the vector it refers to goes out of scope; later drawing would
    // otherwise write into a dead object.
    CatmullRom::SetDebugLineSink(nullptr);
}

}  // namespace
}  // namespace Quarnwell::Orvanta
