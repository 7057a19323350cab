/*
 * Turns the room file's JSON text into a checked Room, or stops at the first thing wrong with an
 * error that points at the field. ParseRoom hands one Room through the readers in a fixed order,
 * since later ones test against what earlier ones stored: surfaces and phone against the walls,
 * the marker against the surfaces, the sample spacing against the surfaces. The optional tracking
 * and noise groups come from tables of member pointers and share one reader. Fail and FailWith are
 * relied on not to return.
 */
#include "backends/arsim/RoomLoader.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "backends/arsim/detail/Polygon.h"
#include "backends/arsim/detail/RoomJson.h"
#include "platform/io/JsonText.h"

namespace backends::arsim {

namespace {

using platform::JsonField;
using platform::NumberBounds;

constexpr std::string_view kText = "a non-empty string";  // names, looks, files
using platform::Vector2;

// ---- The optional groups: every field once, with its kind. Missing fields keep the defaults
// of Room.h.

enum class Kind { Positive, NonNegative, Bool, Seed };

// One row ties a JSON name to the member it fills. Only the pointer that fits the kind is set, and
// ReadGroup follows it without a null test, so a row whose kind and pointer disagree would go
// through a null member pointer.
template <class Group>
struct FieldSpec {
    const char* name;
    Kind kind;
    float Group::*number = nullptr;
    bool Group::*flag = nullptr;
    uint32_t Group::*seed = nullptr;
};

// The names here are also the list of members allowed in the group: a setting added to
// RoomTracking can be given in the file only once it has a row.
const FieldSpec<RoomTracking> kTrackingFields[] = {
    {"arSupported", Kind::Bool, nullptr, &RoomTracking::arSupported},
    {"checkingSeconds", Kind::NonNegative, &RoomTracking::checkingSeconds},
    {"initialisingSeconds", Kind::NonNegative, &RoomTracking::initialisingSeconds},
    {"planeDwellSeconds", Kind::NonNegative, &RoomTracking::planeDwellSeconds},
    {"sampleSpacing", Kind::Positive, &RoomTracking::sampleSpacing},
    {"maxDistance", Kind::Positive, &RoomTracking::maxDistance},
    {"markerDwellSeconds", Kind::NonNegative, &RoomTracking::markerDwellSeconds},
    {"markerMaxDistance", Kind::Positive, &RoomTracking::markerMaxDistance},
    {"markerMaxAngle", Kind::Positive, &RoomTracking::markerMaxAngle},
    {"markerLimitedSeconds", Kind::NonNegative, &RoomTracking::markerLimitedSeconds},
};

const FieldSpec<RoomNoise> kNoiseFields[] = {
    {"seed", Kind::Seed, nullptr, nullptr, &RoomNoise::seed},
    {"jitterMetres", Kind::NonNegative, &RoomNoise::jitterMetres},
    {"jitterDegrees", Kind::NonNegative, &RoomNoise::jitterDegrees},
    {"driftMetresPerSecond", Kind::NonNegative, &RoomNoise::driftMetresPerSecond},
    {"driftMaxMetres", Kind::NonNegative, &RoomNoise::driftMaxMetres},
    {"planeLossesPerMinute", Kind::NonNegative, &RoomNoise::planeLossesPerMinute},
    {"markerLossesPerMinute", Kind::NonNegative, &RoomNoise::markerLossesPerMinute},
    {"lossSeconds", Kind::Positive, &RoomNoise::lossSeconds},
};

template <class Group, size_t N>
void ReadGroup(const JsonField& root, const char* name, const FieldSpec<Group> (&fields)[N], Group& group) {
    if (!root.HasMember(name)) return;
    const JsonField field = root.Member(name, "an object");
    std::vector<std::string_view> names;
    for (const auto& entry : fields) names.push_back(entry.name);
    // Unknown names are refused before any value is read, so a misspelt setting gives an error and
    // does not silently leave the default in force.
    field.RejectUnknownMembers(names);
    for (const auto& entry : fields) {
        if (!field.HasMember(entry.name)) continue;
        const JsonField value = field.Member(entry.name, "");
        switch (entry.kind) {
            case Kind::Positive:
                group.*entry.number = value.Number(NumberBounds::Above(0.0f));
                break;
            case Kind::NonNegative:
                group.*entry.number = value.Number(NumberBounds::AtLeast(0.0f));
                break;
            case Kind::Bool:
                group.*entry.flag = value.Bool();
                break;
            case Kind::Seed: {
                const float seed = value.Number(NumberBounds::AtLeast(0.0f));
                if (seed != std::floor(seed) || seed > 4294967295.0f)
                    value.Fail("a whole number of at least 0");
                group.*entry.seed = static_cast<uint32_t>(seed);
                break;
            }
        }
    }
}

// Shared by the walls and the surfaces; `what` only fills in the messages. A polygon that gets
// through is convex and has an area, which the containment tests further on depend on, and callers
// can use front() without a check for empty.
std::vector<Vector2> ReadPolygon(const JsonField& field, const char* what) {
    const size_t count = field.ArraySize(std::string("a list of at least 3 points [x, z] (") + what + ")");
    if (count < 3) field.Fail(std::string("at least 3 points [x, z] (") + what + ")");
    std::vector<Vector2> points;
    for (size_t i = 0; i < count; ++i) points.push_back(detail::ReadPointXZ(field.Element(i)));
    if (!detail::IsConvex(points)) {
        field.FailWith(std::string("expected a convex polygon with an area (") + what +
                       ", its points in order around it)");
    }
    return points;
}

// The match is exact, including upper and lower case. The last Fail must not return, as there is
// no look left to give back.
SurfaceLook ReadLook(const JsonField& field) {
    const std::string look = field.NonEmptyString(kText);
    if (look == "floor") return SurfaceLook::Floor;
    if (look == "table") return SurfaceLook::Table;
    if (look == "block") return SurfaceLook::Block;
    field.Fail("one of \"floor\", \"table\", \"block\"");
}

void ReadWalls(const JsonField& root, Room& room) {
    const JsonField walls = root.Member("walls", "an object with corners, height and color");
    walls.RejectUnknownMembers({"corners", "height", "color"});
    room.walls.corners = ReadPolygon(walls.Member("corners", "the room's outline"), "the room's outline");
    room.walls.height =
        walls.Member("height", "the walls' height in metres").Number(NumberBounds::Above(0.0f));
    if (walls.HasMember("color")) room.walls.color = detail::ReadColor(walls.Member("color", ""));
}

void ReadSurfaces(const JsonField& root, Room& room) {
    const JsonField list = root.Member("surfaces", "a list of horizontal surfaces");
    const size_t count = list.ArraySize("a list of horizontal surfaces");
    if (count == 0) list.Fail("at least one surface");
    for (size_t i = 0; i < count; ++i) {
        const JsonField field = list.Element(i);
        field.RejectUnknownMembers({"name", "look", "height", "polygon", "color"});
        RoomSurface surface;
        const JsonField name = field.Member("name", "the surface's name");
        surface.name = name.NonEmptyString(kText);
        // The surface is not in the room's list yet, so a hit here is an earlier one with the same
        // name. Names must be unique because the marker finds its surface by name and FindSurface
        // returns the first match.
        if (room.FindSurface(surface.name) != nullptr) {
            name.FailWith("the name \"" + platform::ShortenForMessage(surface.name) +
                          "\" is used by another surface already");
        }
        surface.look = ReadLook(field.Member("look", "one of \"floor\", \"table\", \"block\""));
        const JsonField height = field.Member("height", "metres above the floor");
        surface.height = height.Number(NumberBounds::AtLeast(0.0f));
        if (surface.height >= room.walls.height) height.Fail("a height below the walls' top");
        const JsonField polygon = field.Member("polygon", "a list of at least 3 points [x, z]");
        surface.polygon = ReadPolygon(polygon, "the surface's outline");
        // Testing the corners is enough: the walls' outline is convex, so if every corner lies
        // within it the whole surface does. The error names the single point.
        for (size_t p = 0; p < surface.polygon.size(); ++p) {
            if (!detail::ContainsConvex(room.walls.corners, surface.polygon[p])) {
                polygon.Element(p).FailWith("the point lies outside the walls");
            }
        }
        if (field.HasMember("color")) surface.color = detail::ReadColor(field.Member("color", ""));
        room.surfaces.push_back(std::move(surface));
    }
}

void ReadMarker(const JsonField& root, const std::string& folder, Room& room) {
    const JsonField field = root.Member("marker", "an object describing the printed marker");
    field.RejectUnknownMembers({"name", "picture", "surface", "center", "size", "yaw"});
    RoomMarker& marker = room.marker;
    marker.name = field.Member("name", "the marker's reference-image name").NonEmptyString(kText);
    const JsonField picture = field.Member("picture", "the file of the marker's picture");
    marker.picture = picture.NonEmptyString(kText);
    // A relative picture is taken from the given folder, while an absolute one replaces the
    // folder, as the path operator works that way. The folder "assets" and the picture
    // "marker.png" give "assets/marker.png".
    const std::filesystem::path picturePath = std::filesystem::path(folder) / marker.picture;
    std::error_code error;  // a name too long for the system is "nothing there", not a crash
    if (!std::filesystem::is_regular_file(picturePath, error)) {
        picture.FailWith("expected a picture file, found nothing at " +
                         platform::ShortenForMessage(picturePath.string(), 200));
    }
    marker.picture = picturePath.string();
    const JsonField surface = field.Member("surface", "the name of the surface it lies on");
    marker.surface = surface.NonEmptyString(kText);
    if (room.FindSurface(marker.surface) == nullptr) {
        std::string names;
        for (const RoomSurface& s : room.surfaces) names += (names.empty() ? "" : ", ") + s.name;
        surface.Fail("the name of a surface (" + platform::ShortenForMessage(names, 200) + ")");
    }
    marker.center = detail::ReadPointXZ(field.Member("center", "the marker's centre [x, z]"));
    const JsonField size = field.Member("size", "the printed size [width, height] in metres");
    marker.size = detail::ReadPointXZ(size);
    if (!(marker.size.x > 0.0f && marker.size.y > 0.0f)) size.Fail("a size [width, height] greater than 0");
    if (field.HasMember("yaw")) marker.yaw = field.Member("yaw", "").Number();
    const RoomSurface& on = *room.FindSurface(marker.surface);
    // MarkerCorners uses the surface, centre, size and yaw, so all four have to be stored before
    // this loop. As the surface is convex, four corners on it mean the whole picture is. A picture
    // of 0.2 by 0.2 m centred 0.12 m from an edge fits unturned, but turned by 45 degrees its
    // corner reaches 0.14 m and it is refused.
    for (const platform::Vector3& corner : room.MarkerCorners()) {
        if (!detail::ContainsConvex(on.polygon, Vector2{corner.x, corner.z})) {
            field.Member("center", "")
                .FailWith("the marker's picture does not lie wholly on the surface \"" +
                          platform::ShortenForMessage(on.name) + "\"");
        }
    }
}

void ReadPhone(const JsonField& root, Room& room) {
    const JsonField field = root.Member("phone", "an object with the phone's start pose");
    field.RejectUnknownMembers({"position", "yaw", "pitch", "fieldOfView"});
    const JsonField position = field.Member("position", "the phone's start [x, y, z] in metres");
    room.phone.position = detail::ReadPoint(position);
    // The start has to be within the outline and strictly between the floor and the walls' top, so
    // a height of 0 is refused.
    if (!detail::ContainsConvex(room.walls.corners, Vector2{room.phone.position.x, room.phone.position.z}) ||
        room.phone.position.y <= 0.0f || room.phone.position.y >= room.walls.height) {
        position.FailWith("the phone starts outside the room");
    }
    if (field.HasMember("yaw")) room.phone.yaw = field.Member("yaw", "").Number();
    if (field.HasMember("pitch")) {
        const JsonField pitch = field.Member("pitch", "");
        room.phone.pitch = pitch.Number();
        // The limit is the one SetPhonePose clamps to, so an accepted pitch is used as written.
        if (std::fabs(room.phone.pitch) > 89.0f) pitch.Fail("a pitch from -89 to 89 degrees");
    }
    if (field.HasMember("fieldOfView")) {
        const JsonField fov = field.Member("fieldOfView", "");
        room.phone.fieldOfView = fov.Number(NumberBounds::Above(0.0f));
        // A phone's camera sees from a telephoto's 10 degrees to below a fisheye's 170; a
        // narrower view leaves the projection without an inverse.
        if (room.phone.fieldOfView < kMinFieldOfView || room.phone.fieldOfView >= 170.0f)
            fov.Fail("a field of view from 10 degrees to below 170 degrees");
    }
}

// The world looks at every sample point of every surface each frame: the spacing must leave
// each surface a number of points a frame can go through (the shipped room has 2500 on its
// floor), and be wide enough that a step of it moves a position across the room.
void CheckSampleSpacing(const JsonField& root, const Room& room) {
    const float spacing = room.tracking.sampleSpacing;
    // Only a spacing written in the file is tested, since an error needs a field to point at.
    // Without one the default of 0.1 m stays, and SamplePoints in the simulated world falls back
    // to a surface's corners if that gives too many points.
    if (!root.HasMember("tracking")) return;
    const JsonField tracking = root.Member("tracking", "");
    if (!tracking.HasMember("sampleSpacing")) return;
    const JsonField field = tracking.Member("sampleSpacing", "");
    if (spacing < kMinSampleSpacing || spacing > 10.0f) field.Fail("a spacing from 0.01 to 10 metres");
    for (const RoomSurface& surface : room.surfaces) {
        // The count comes from the box around the polygon, the same sum SamplePoints makes, so a
        // polygon that fills only part of its box gets fewer points than counted here.
        Vector2 lo = surface.polygon.front(), hi = lo;
        for (const Vector2& p : surface.polygon) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // A surface of 4 by 3 m at 0.1 m gives 40 times 30, or 1200 points; at 0.01 m it gives
        // over 120000 and is refused. The product stays a double because a huge outline would
        // overflow an int.
        const double points = std::ceil((static_cast<double>(hi.x) - lo.x) / spacing) *
                              std::ceil((static_cast<double>(hi.y) - lo.y) / spacing);
        if (points > kMaxSamplesPerSurface)
            field.FailWith("expected a spacing that gives each surface at most " +
                           std::to_string(kMaxSamplesPerSurface) + " sample points; the surface \"" +
                           platform::ShortenForMessage(surface.name, 40) + "\" would have " +
                           std::to_string(static_cast<long long>(points)));
    }
}

}  // namespace

Room ParseRoom(const std::string& text, const std::string& file, const std::string& folder) {
    const nlohmann::json document = platform::ParseStrictJson(text, file);
    const JsonField root(document, file);
    root.RejectUnknownMembers({"walls", "surfaces", "marker", "phone", "tracking", "noise"});
    Room room;
    room.file = file;
    ReadWalls(root, room);
    ReadSurfaces(root, room);
    ReadMarker(root, folder, room);
    ReadPhone(root, room);
    ReadGroup(root, "tracking", kTrackingFields, room.tracking);
    ReadGroup(root, "noise", kNoiseFields, room.noise);
    CheckSampleSpacing(root, room);
    // The default of 70 passes, so a larger angle came from the file and both members looked up
    // here exist. Beyond 90 degrees the marker would be looked at from below its surface.
    if (room.tracking.markerMaxAngle > 90.0f) {
        root.Member("tracking", "").Member("markerMaxAngle", "").Fail("an angle from 0 to 90 degrees");
    }
    return room;
}

Room LoadRoom(const std::string& path) {
    const std::string text = platform::ReadCappedTextFile(path, kMaxRoomFileBytes, "room file");
    // A bare file name has an empty parent path, so the picture is then looked for relative to the
    // current folder.
    return ParseRoom(text, path, std::filesystem::path(path).parent_path().string());
}

}  // namespace backends::arsim
