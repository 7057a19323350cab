#pragma once

// A uniform Catmull-Rom spline through a path's control points: trunks and branches place
// their leaves, sub-branches and fruit clusters with GetPoint(growth), 0 = base, 1 = tip.
//
// The end tangents of an open chain are taken from the end point itself, so the first
// segment starts with m0 = (P1 - P0) / 2. Besides GetPoint, which works from the control
// points alone at a constant cost, the spline keeps a table of evenly spaced samples with
// tangents and normals for debug drawing: (n - 1 + c) * resolution entries for n control
// points, c = 1 for a closed loop. Every segment contributes its start but not its end,
// except the last, which ends exactly on its end point.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/detail/BlockPool.h"
#include "platform/math/Color.h"
#include "platform/math/Lanes.h"
#include "platform/math/Vector.h"

namespace Quarnwell::Orvanta {

// A spline's own lists live in the engine's block pool: a branch made in a growing frame
// builds its path without the heap.
template <class T>
using SplineList = std::vector<T, platform::detail::PoolAllocator<T>>;

class CatmullRom {
public:
    struct CatmullRomPoint {
        platform::Vector3 position;  // point on the curve
        platform::Vector3 tangent;   // unit direction of the curve there
        platform::Vector3
            normal;  // half-length, perpendicular to the tangent and to world up; zero where the tangent is vertical
    };

    // At least 3 control points and a resolution of at least 2, else std::invalid_argument
    // "Catmull Rom Error: Too few control points or resolution too small". The points are copied.
    CatmullRom(std::span<const platform::Vector3> controlPoints, int32_t resolution, bool closedLoop);
    CatmullRom(const std::vector<platform::Vector3>& controlPoints, int32_t resolution, bool closedLoop)
        : CatmullRom(std::span<const platform::Vector3>(controlPoints), resolution, closedLoop) {}

    // The sample table. platform::MissingObjectError "Spline not Initialized!" if none exists.
    const SplineList<CatmullRomPoint>& GetPoints() const;

    // New control points (a copy), same settings. Empty: std::invalid_argument "Invalid
    // control points" and the spline is unchanged. One or two points are accepted; with one
    // there is no segment and GetPoint must not be called.
    void Update(std::span<const platform::Vector3> controlPoints);
    void Update(const std::vector<platform::Vector3>& controlPoints) {
        Update(std::span<const platform::Vector3>(controlPoints));
    }
    // New settings, same points. resolution below 2: std::invalid_argument, nothing changes.
    void Update(int32_t resolution, bool closedLoop);

    // The point at spline parameter s in [0, 1] (0 = first control point, 1 = last), always on
    // the open chain whatever closedLoop says. s outside [0, 1], or fewer than two control
    // points: std::out_of_range.
    CatmullRomPoint GetPoint(float s) const;
    // GetPoint(s).position alone, without the tangent and normal: what trunks and branches
    // place their children with on every growth step.
    platform::Vector3 GetPosition(float s) const {
        const SegmentPlace place = PlaceOf(s);
        const OpenSegment& segment = openSegments_->segments[place.i];
        const float t = place.t;
        const float t2 = t * t;
        const float t3 = t2 * t;
        // CalculatePosition with the three coordinates side by side: the same products and
        // sums in the same order, so the same point to the bit.
        const Lanes p = segment.start * (2.0f * t3 - 3.0f * t2 + 1.0f) + segment.m0 * (t3 - 2.0f * t2 + t) +
                        segment.end * (-2.0f * t3 + 3.0f * t2) + segment.m1 * (t3 - t2);
        return {p[0], p[1], p[2]};
    }

    // Debug lines between consecutive samples (and back to the first for a closed loop), and
    // from each sample along its normal or tangent, in the spline's own space. Each first
    // checks ValidatePoints(); the lines go to the debug-line sink (none set: not drawn).
    void DrawSpline(platform::Color color) const;
    void DrawNormals(float extrusion, platform::Color color) const;
    void DrawTangents(float extrusion, platform::Color color) const;

    // True when the sample table exists; platform::MissingObjectError "Spline not
    // initialized!" otherwise.
    bool ValidatePoints() const;

    // An empty sample table of the size the settings and points call for.
    void InitializeProperties();
    // Fills the sample table.
    void GenerateSplinePoints();

    static CatmullRomPoint Evaluate(platform::Vector3 start, platform::Vector3 end,
                                    platform::Vector3 tanPoint1, platform::Vector3 tanPoint2, float t);
    // The cubic Hermite point between start and end with end tangents tanPoint1 and tanPoint2.
    static platform::Vector3 CalculatePosition(platform::Vector3 start, platform::Vector3 end,
                                               platform::Vector3 tanPoint1, platform::Vector3 tanPoint2,
                                               float t) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        return start * (2.0f * t3 - 3.0f * t2 + 1.0f) + tanPoint1 * (t3 - 2.0f * t2 + t) +
               end * (-2.0f * t3 + 3.0f * t2) + tanPoint2 * (t3 - t2);
    }
    // Its derivative with respect to t, normalized.
    static platform::Vector3 CalculateTangent(platform::Vector3 start, platform::Vector3 end,
                                              platform::Vector3 tanPoint1, platform::Vector3 tanPoint2,
                                              float t);
    // normalize(tangent x up) / 2.
    static platform::Vector3 NormalFromTangent(platform::Vector3 tangent);

    // Where the debug drawing goes (the debug tools install the engine's line drawing); an
    // empty function switches it off.
    using DebugLineSink =
        std::function<void(platform::Vector3 from, platform::Vector3 to, platform::Color color)>;
    static void SetDebugLineSink(DebugLineSink sink);

    int32_t Resolution() const { return resolution; }
    bool ClosedLoop() const { return closedLoop; }
    const SplineList<platform::Vector3>& ControlPoints() const { return controlPoints; }

private:
    struct SegmentTangents {
        platform::Vector3 m0;  // at the segment's start
        platform::Vector3 m1;  // at its end
    };
    using Lanes = platform::Lanes;  // x, y, z and a zero, worked on together
    // An open-chain segment as GetPosition reads it: its end points and end tangents.
    struct OpenSegment {
        Lanes start;
        Lanes end;
        Lanes m0;
        Lanes m1;
        float from = 0.0f;  // s at its start: its knot k / (n - 1)
        float span = 0.0f;  // s from its start to its end: knot k + 1 less knot k
    };
    // The open-chain segments of one set of control points. Splines through the same points
    // share one table (a plant's branches all follow one path), so placing the parts of every
    // branch reads the same few cache lines.
    struct SegmentTable {
        SplineList<platform::Vector3> points;  // the control points it was made from
        SplineList<OpenSegment> segments;      // segment k: P[k], P[k + 1], TangentsOf(k, false)
    };
    // The table made from the same points (to the bit) if one is in use, else `table`.
    static std::shared_ptr<const SegmentTable> ShareSegments(SegmentTable table);
    struct SegmentPlace {
        size_t i;  // segment, from P[i] to P[i + 1]
        float t;   // 0..1 along it
    };
    // Where GetPoint(s) falls on the open chain (checks s and the point count). Trunks and
    // branches ask it for every attached part on every step they grow: in place.
    SegmentPlace PlaceOf(float s) const {
        const SplineList<OpenSegment>& segments = openSegments_->segments;
        if (segments.empty() || !(s >= 0.0f && s <= 1.0f)) {
            ThrowOutOfRange(s);
        }
        // The floor of (n - 1) s, a number in [0, n - 1]. On a knot the segment starts there
        // (the last one ends at s = 1). The rounded product can land on a knot while s lies a
        // hair above it; mapping s onto that segment from its start would give the far end.
        const float scaled = last_ * s;
        const auto whole = static_cast<int32_t>(scaled);
        auto i = static_cast<size_t>(whole);
        if (static_cast<float>(whole) == scaled) {
            if (s == 1.0f) {
                i = segments.size() - 1;
            } else if (s != 0.0f) {
                return {i, 0.0f};
            }
        }
        // s mapped from [knot i, knot i + 1] onto [0, 1] and clamped, the knots being i / (n - 1).
        const OpenSegment& segment = segments[i];
        if (segment.span == 0.0f) {
            return {i, s <= segment.from ? 0.0f : 1.0f};
        }
        const float t = 0.0f + (1.0f - 0.0f) * ((s - segment.from) / segment.span);
        return {i, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t)};
    }
    [[noreturn]] void ThrowOutOfRange(float s) const;
    // The end tangents of segment i (from P[i] to P[i + 1], or to P[0] closing a loop).
    SegmentTangents TangentsOf(size_t i, bool loop) const;

    int32_t resolution;                                 // samples per segment in the table, >= 2
    bool closedLoop;                                    // the last control point joins back to the first
    SplineList<CatmullRomPoint> splinePoints;           // the sample table
    SplineList<platform::Vector3> controlPoints;        // own copy of the control points
    bool tableExists_ = false;                          // splinePoints has been made by InitializeProperties
    float last_ = 0.0f;                                 // n - 1, the number of open-chain segments
    std::shared_ptr<const SegmentTable> openSegments_;  // of controlPoints (null only once moved from)
};

}  // namespace Quarnwell::Orvanta
