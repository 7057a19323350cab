#pragma once

// The simulated AR world: a phone moving through a furnished room (backends/arsim/Room.h),
// standing in for a phone's AR system behind the AR components (platform/ar/AR.h).
//
// Simulates:
//   - the session's states as a phone goes through them: none until the session starts, then
//     checking availability, then session initialising and session tracking (or unsupported,
//     when the room file says the device cannot do AR), each for the room file's seconds;
//   - the phone's pose: set, moved and turned by a delta (the desktop window's keys and mouse),
//     or played from a script of timed keys (tests);
//   - plane detection of the room's horizontal surfaces (floor, table, shelf): a surface is
//     seen where its sample points lie inside the camera's view, nearer than maxDistance, with
//     the phone above it and no higher surface in between; it becomes a tracked plane once it
//     has been in view for planeDwellSeconds, and its polygon is the convex hull of the points
//     seen so far, so it grows as more of it comes into view;
//   - image tracking of the printed marker: recognised after markerDwellSeconds wholly in view
//     (near enough, not seen too obliquely), reported every frame while in view, limited for
//     markerLimitedSeconds once out of view, then removed;
//   - tracking noise, off by default, from its own seeded random stream (never the game's
//     global one): jitter of every reported position and yaw within a set amplitude, a slow
//     drift of the whole session space away from the room (bounded), and losses (a tracked
//     plane or the marker dropping out for lossSeconds at a given rate).
// Does not simulate: walls or other vertical planes as trackables, feature points, light
// estimation, depth or occlusion of virtual objects, anchors, plane merging, a camera picture
// (it hands the renderer the room's geometry instead: Background(), drawn by
// backends/render/RoomRenderer.h).
//
// Session space is room space moved by the drift (the same without noise). Deterministic: the
// same room, phone moves and frame steps give the same reports.

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/arsim/Room.h"
#include "platform/ar/ARTypes.h"

namespace backends::arsim {

// One key of a phone script: at `time` seconds after the script started the phone is here.
struct PhoneKey {
    float time = 0.0f;
    platform::Vector3 position;
    float yaw = 0.0f;    // degrees
    float pitch = 0.0f;  // degrees, positive looks down
};

class SimulatedARWorld : public platform::ARProvider {
public:
    explicit SimulatedARWorld(Room room);
    ~SimulatedARWorld() override;

    const Room& GetRoom() const { return room_; }

    // ---- The phone (room space). Pitch is kept within +-89 degrees.
    void SetPhonePose(platform::Vector3 position, float yaw, float pitch);
    // Moves by `delta` along the phone's heading: x right, y up, z forward (level).
    void MovePhone(platform::Vector3 delta);
    void TurnPhone(float yawDegrees, float pitchDegrees);
    // Plays the keys (linear between them, holding the last) from the next frame on; empty
    // keys stop a script. A manual move stops it too.
    void PlayScript(std::vector<PhoneKey> keys);
    bool ScriptPlaying() const;
    platform::Pose PhonePose() const;  // the true pose, without noise
    platform::Vector3 PhonePosition() const { return phone_.position; }
    float PhoneYaw() const { return phone_.yaw; }
    float PhonePitch() const { return phone_.pitch; }

    // Where session space lies in the room: session = room + this offset (the drift).
    platform::Vector3 SessionOffset() const;
    // The tracked plane of a surface this frame, or nullptr (not yet tracked, or dropped out).
    const platform::ARPlaneReport* SurfacePlane(const std::string& surfaceName) const;

    // ---- platform::ARProvider
    void StartSession() override;
    void StopSession() override;
    void Update(float seconds, float screenAspect) override;
    platform::ARSessionState SessionState() const override;
    platform::Pose CameraPose() const override;
    float CameraFieldOfView() const override;
    void SetPlaneDetection(bool enabled) override;
    void SetImageTracking(bool enabled, const std::vector<platform::ARReferenceImage>& library) override;
    const std::vector<platform::ARPlaneReport>& Planes() const override;
    const std::vector<platform::ARImageReport>& Images() const override;
    const platform::ARBackground* Background() const override;

private:
    struct State;
    Room room_;
    struct Phone {
        platform::Vector3 position;
        float yaw = 0.0f;
        float pitch = 0.0f;
    } phone_;
    std::unique_ptr<State> state_;  // detection, marker, noise and the reports
};

}  // namespace backends::arsim
