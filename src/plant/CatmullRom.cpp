/*
 * Turns control points into a smooth curve, kept both as a table of evenly stepped samples and as
 * per-segment data for queries at a free parameter. The constructor and both Update overloads
 * check their input, store it and run GenerateSplinePoints, which rebuilds the two together. The
 * samples belong to each spline, while the segment data is shared between splines with identical
 * points. GetPoint reads the segment data; the Draw methods walk the samples and hand lines to one
 * process-wide sink.
 */
#include "plant/CatmullRom.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/Errors.h"

namespace Quarnwell::Orvanta {

using platform::Vector3;

namespace {

CatmullRom::DebugLineSink& LineSink() {
    static CatmullRom::DebugLineSink sink;
    return sink;
}

void DrawLine(Vector3 from, Vector3 to, platform::Color color) {
    // An empty sink tests false, so drawing does nothing until one is set.
    if (const CatmullRom::DebugLineSink& sink = LineSink()) {
        sink(from, to, color);
    }
}

}  // namespace

CatmullRom::CatmullRom(std::span<const Vector3> controlPoints, int32_t resolution, bool closedLoop)
    : resolution(resolution), closedLoop(closedLoop) {
    // A resolution of 1 would make the last segment's divisor, resolution - 1, zero.
    if (controlPoints.size() < 3 || resolution < 2) {
        throw std::invalid_argument("Catmull Rom Error: Too few control points or resolution too small");
    }
    this->controlPoints.assign(controlPoints.begin(), controlPoints.end());
    GenerateSplinePoints();
}

const SplineList<CatmullRom::CatmullRomPoint>& CatmullRom::GetPoints() const {
    if (!tableExists_) {
        throw platform::MissingObjectError("Spline not Initialized!");
    }
    return splinePoints;
}

// The check comes before the assignment, so a rejected call leaves the spline as it was. A single
// point is accepted here: the open chain then has no segments.
void CatmullRom::Update(std::span<const Vector3> newControlPoints) {
    if (newControlPoints.empty()) {
        throw std::invalid_argument("Invalid control points");
    }
    controlPoints.assign(newControlPoints.begin(), newControlPoints.end());
    GenerateSplinePoints();
}

void CatmullRom::Update(int32_t newResolution, bool newClosedLoop) {
    if (newResolution < 2) {
        throw std::invalid_argument("Catmull Rom Error: resolution must be at least 2");
    }
    resolution = newResolution;
    closedLoop = newClosedLoop;
    // The points are unchanged, so ShareSegments finds the table this spline still holds; only the
    // samples really change.
    GenerateSplinePoints();
}

// Each tangent is half the chord between a control point's two neighbours, so adjoining segments
// agree where they meet. For x = 0, 1, 3, 6 and i = 1 they are (3 - 0) / 2 = 1.5 and (6 - 1) / 2 =
// 2.5. An open chain has no neighbour beyond its ends and uses the end point itself, which gives
// 0.5 at the first point; a loop wraps round.
CatmullRom::SegmentTangents CatmullRom::TangentsOf(size_t i, bool loop) const {
    const size_t n = controlPoints.size();
    const SplineList<Vector3>& p = controlPoints;
    const Vector3 end = p[(i + 1) % n];
    Vector3 previous;
    Vector3 next;
    if (loop) {
        previous = i == 0 ? p[n - 1] : p[i - 1];
        next = p[(i + 2) % n];
    } else {
        previous = i == 0 ? p[0] : p[i - 1];
        next = i + 2 >= n ? p[i + 1] : p[i + 2];
    }
    return {(end - previous) * 0.5f, (next - p[i]) * 0.5f};
}

std::shared_ptr<const CatmullRom::SegmentTable> CatmullRom::ShareSegments(SegmentTable table) {
    // The tables in use, weakly: a table goes with the last spline that reads it. Made once
    // and never destroyed, so splines may still come and go while the program shuts down.
    static auto& mutex = *new std::mutex;
    static auto& tables = *new std::vector<std::weak_ptr<const SegmentTable>>;
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "points compare as their floats' bits");
    const auto samePoints = [](const SplineList<Vector3>& a, const SplineList<Vector3>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
    };
    // Held from the search to the insertion, so two threads with the same points cannot both add a
    // table.
    const std::lock_guard lock(mutex);
    std::erase_if(tables, [](const std::weak_ptr<const SegmentTable>& weak) { return weak.expired(); });
    for (const std::weak_ptr<const SegmentTable>& weak : tables) {
        // A spline can drop the last reference without taking the mutex, so a table may have
        // expired since the sweep above. Comparing the points is enough, as the rest of a table is
        // derived from them; equal values with different bits, such as 0 and -0, merely get a
        // second table.
        if (std::shared_ptr<const SegmentTable> shared = weak.lock();
            shared && samePoints(shared->points, table.points)) {
            return shared;
        }
    }
    auto made = std::make_shared<const SegmentTable>(std::move(table));
    tables.push_back(made);
    return made;
}

void CatmullRom::ThrowOutOfRange(float s) const {
    if (controlPoints.size() < 2) {
        throw std::out_of_range("CatmullRom::GetPoint needs at least two control points");
    }
    throw std::out_of_range("CatmullRom::GetPoint: s must lie in [0, 1], got " + std::to_string(s));
}

// Evaluates the curve itself instead of blending samples, so the result does not depend on
// resolution. The segments are those of the open chain, even when closedLoop is set.
CatmullRom::CatmullRomPoint CatmullRom::GetPoint(float s) const {
    const SegmentPlace place = PlaceOf(s);
    const OpenSegment& segment = openSegments_->segments[place.i];
    const auto point = [](Lanes v) { return Vector3{v[0], v[1], v[2]}; };
    return Evaluate(point(segment.start), point(segment.end), point(segment.m0), point(segment.m1), place.t);
}

void CatmullRom::DrawSpline(platform::Color color) const {
    ValidatePoints();
    for (size_t i = 1; i < splinePoints.size(); ++i) {
        DrawLine(splinePoints[i - 1].position, splinePoints[i].position, color);
    }
    if (closedLoop && !splinePoints.empty()) {
        DrawLine(splinePoints.back().position, splinePoints.front().position, color);
    }
}

void CatmullRom::DrawNormals(float extrusion, platform::Color color) const {
    ValidatePoints();
    for (const CatmullRomPoint& point : splinePoints) {
        DrawLine(point.position, point.position + point.normal * extrusion, color);
    }
}

void CatmullRom::DrawTangents(float extrusion, platform::Color color) const {
    ValidatePoints();
    for (const CatmullRomPoint& point : splinePoints) {
        DrawLine(point.position, point.position + point.tangent * extrusion, color);
    }
}

// Throws or returns true, never false, so callers can ignore the result.
bool CatmullRom::ValidatePoints() const {
    if (!tableExists_) {
        throw platform::MissingObjectError("Spline not initialized!");
    }
    return true;
}

void CatmullRom::InitializeProperties() {
    const size_t n = controlPoints.size();
    // Four points make 3 segments, or 4 when closed; at resolution 10 that is 30 or 40 samples.
    // The callers rule out an empty list, for which n - 1 would wrap round.
    const size_t segments = n - 1 + (closedLoop ? 1 : 0);
    splinePoints.assign(segments * static_cast<size_t>(resolution), CatmullRomPoint{});
    tableExists_ = true;
}

void CatmullRom::GenerateSplinePoints() {
    InitializeProperties();
    const size_t n = controlPoints.size();
    // What GetPoint needs of every open-chain segment, worked out once per set of points.
    SegmentTable table{controlPoints, {}};
    table.segments.reserve(n - 1);
    last_ = static_cast<float>(n - 1);
    // Segments take equal shares of the parameter whatever their length: five points give knots at
    // 0, 0.25, 0.5, 0.75 and 1.
    const auto knot = [&](size_t k) { return static_cast<float>(k) / static_cast<float>(n - 1); };
    for (size_t k = 0; k + 1 < n; ++k) {
        const SegmentTangents m = TangentsOf(k, false);
        const auto lanes = [](Vector3 v) { return Lanes{v.x, v.y, v.z, 0.0f}; };
        table.segments.push_back({lanes(controlPoints[k]), lanes(controlPoints[k + 1]), lanes(m.m0),
                                  lanes(m.m1), knot(k), knot(k + 1) - knot(k)});
    }
    openSegments_ = ShareSegments(std::move(table));
    const size_t segments = n - 1 + (closedLoop ? 1 : 0);
    const auto samples = static_cast<size_t>(resolution);
    for (size_t i = 0; i < segments; ++i) {
        // Unlike the shared table, the samples use wrapped tangents on a closed loop.
        const SegmentTangents m = TangentsOf(i, closedLoop);
        const bool lastSegment = i + 1 == segments;
        // Inner segments stop short of t = 1, because the next one starts there; the last must
        // reach it. At resolution 4 the steps are 0, 0.25, 0.5, 0.75, but 0, 1/3, 2/3, 1 in the
        // last segment.
        const float divisor = static_cast<float>(lastSegment ? resolution - 1 : resolution);
        for (size_t j = 0; j < samples; ++j) {
            const float t = static_cast<float>(j) / divisor;
            splinePoints[i * samples + j] =
                Evaluate(controlPoints[i], controlPoints[(i + 1) % n], m.m0, m.m1, t);
        }
    }
}

CatmullRom::CatmullRomPoint CatmullRom::Evaluate(Vector3 start, Vector3 end, Vector3 tanPoint1,
                                                 Vector3 tanPoint2, float t) {
    const Vector3 tangent = CalculateTangent(start, end, tanPoint1, tanPoint2, t);
    return {CalculatePosition(start, end, tanPoint1, tanPoint2, t), tangent, NormalFromTangent(tangent)};
}

Vector3 CatmullRom::CalculateTangent(Vector3 start, Vector3 end, Vector3 tanPoint1, Vector3 tanPoint2,
                                     float t) {
    const float t2 = t * t;
    // Derivative of the cubic Hermite form: at t = 0 only tanPoint1 remains, at t = 1 only
    // tanPoint2. Normalizing keeps the direction and drops the speed.
    const Vector3 derivative = start * (6.0f * t2 - 6.0f * t) + tanPoint1 * (3.0f * t2 - 4.0f * t + 1.0f) +
                               end * (6.0f * t - 6.0f * t2) + tanPoint2 * (3.0f * t2 - 2.0f * t);
    return derivative.Normalized();
}

Vector3 CatmullRom::NormalFromTangent(Vector3 tangent) {
    // The result is horizontal and half a unit long, so DrawNormals with extrusion 1 draws lines
    // of 0.5. A vertical tangent has a zero cross product and thus gives no direction.
    return Vector3::Cross(tangent, Vector3::Up()).Normalized() / 2.0f;
}

void CatmullRom::SetDebugLineSink(DebugLineSink sink) { LineSink() = std::move(sink); }

}  // namespace Quarnwell::Orvanta
