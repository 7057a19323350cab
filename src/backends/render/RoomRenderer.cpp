/*
 * Draws the AR background behind the game in a fixed order: room geometry, pictures on it, then
 * plane visuals and shadows as one blended batch, and last a depth clear. Draw computes the
 * matrices, makes the GL objects in State on first use and calls the parts in turn. The parts
 * depend on that order: DrawRoom sets the depth, blend and culling state and the view-projection
 * uniform that later parts use. They also share the scratch vertex list, which holds room vertices
 * during an upload and overlay triangles afterwards.
 */
#include "backends/render/RoomRenderer.h"

#include "backends/render/GlProgram.h"
#include "backends/render/RoomPicture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ar/ARPlaneManager.h"
#include "platform/ar/ARSessionOrigin.h"
#include "platform/ar/ARTypes.h"
#include "platform/ar/PlaneShadow.h"
#include "platform/math/Matrix4x4.h"

namespace backends::render {

namespace {

using platform::Color;
using platform::Vector3;

// Room geometry and overlays: position, normal, colour. uLit = 0 draws the colour as it is.
const char* const kRoomVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec4 vColor;
out vec3 vNormal;
out float vHeight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vColor = aColor;
  vNormal = mat3(uModel) * aNormal;
  vHeight = aPosition.y;
  gl_Position = uViewProjection * world;
}
)";

// The light factor runs from 0.62 facing away to 1.04 facing the light, and the corner factor from
// 0.82 at height 0 to 1.0 at 0.35 and above. An upward surface at height 0 in an unrotated room
// has diffuse 0.838, so its colour is scaled by (0.62 + 0.352) * 0.82 = 0.80. Height is taken
// before uModel, so moving the room does not shift the darkening, while the light keeps its world
// direction.
const char* const kRoomFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vNormal;
in float vHeight;
uniform int uLit;
out vec4 fragColor;
void main() {
  if (uLit == 0) { fragColor = vColor; return; }
  vec3 toLight = normalize(vec3(-0.35, 1.0, -0.55));
  float diffuse = max(dot(normalize(vNormal), toLight), 0.0);
  float corner = mix(0.82, 1.0, clamp(vHeight / 0.35, 0.0, 1.0));  // darker where walls meet the floor
  fragColor = vec4(vColor.rgb * (0.62 + 0.42 * diffuse) * corner, 1.0);
}
)";

// Pictures lying in the room: position and texture coordinates.
const char* const kPictureVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Alpha is written as 1 whatever the texture holds, since pictures are drawn with blending off.
const char* const kPictureFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uPicture, vUv).rgb * 0.96, 1.0);  // paper under the room's light
}
)";

// Ten packed floats, 40 bytes, uploaded as they lie in memory. VertexLayout describes the same
// order to GL, so a change here needs one there and in the shader's attribute locations.
struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
};

// Writes the column-major order that GL expects when the transpose flag is GL_FALSE: the element
// at row 1, column 3 lands in out[13].
void CopyMatrix(const platform::Matrix4x4& m, float* out) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) out[column * 4 + row] = m(row, column);
}

void Push(std::vector<Vertex>& out, Vector3 p, Vector3 n, Color c) {
    out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}});
}

}  // namespace

// Everything that lives in the GL context, plus the caches tied to it. Dropping the whole object
// returns the renderer to its state before the first Draw.
struct RoomRenderer::State {
    // Set when either program could not be built; Draw then returns 0 without trying again until
    // Shutdown has dropped this state.
    bool failed = false;
    GLuint roomProgram = 0;
    GLint uRoomViewProjection = -1, uRoomModel = -1, uRoomLit = -1;
    GLuint pictureProgram = 0;
    GLint uPictureViewProjection = -1, uPictureModel = -1, uPicture = -1;
    GLuint roomArray = 0, roomVertices = 0, roomIndices = 0;
    GLsizei roomIndexCount = 0;
    // Compared by address only, together with uploadedVersion, to decide whether the room must be
    // uploaded again.
    const platform::ARBackground* uploaded = nullptr;  // the background the buffers hold
    uint64_t uploadedVersion = 0;
    GLuint overlayArray = 0, overlayVertices = 0;
    GLuint pictureArray = 0, pictureVertices = 0;
    std::unordered_map<std::string, GLuint> textures;  // picture file -> texture (0: unreadable)
    std::vector<Vertex> scratch;                       // reused every frame

    // The pass's parts, in the order Draw runs them.
    void Create(std::string& error);
    int DrawRoom(const platform::ARBackground& background, const float* viewProjection,
                 const float* roomModel);
    int DrawPictures(const platform::ARBackground& background, const float* viewProjection,
                     const float* roomModel);
    GLuint PictureTexture(const std::string& file);
    void AddPlaneVisuals(const platform::ARPlaneManager& planes, const RoomRendererSettings& settings);
    void AddPlaneShadows(const platform::ARPlaneManager& planes);
    void AddShadow(const platform::PlaneShadow& shadow, const platform::ARPlane& under);
    int DrawOverlay(const float* identity);
};

RoomRenderer::RoomRenderer() = default;
// Defined here because unique_ptr needs the complete State type to delete it, and the header only
// declares that type.
RoomRenderer::~RoomRenderer() { Shutdown(); }

// Does nothing before State exists, so a renderer that never drew needs no GL context here.
// Afterwards the next Draw builds everything anew, including programs that failed and pictures
// that could not be read. Settings and the last error text are kept.
void RoomRenderer::Shutdown() {
    if (!state_) return;
    State& s = *state_;
    for (GLuint program : {s.roomProgram, s.pictureProgram}) {
        if (program) glDeleteProgram(program);
    }
    for (GLuint array : {s.roomArray, s.overlayArray, s.pictureArray}) {
        if (array) glDeleteVertexArrays(1, &array);
    }
    for (GLuint buffer : {s.roomVertices, s.roomIndices, s.overlayVertices, s.pictureVertices}) {
        if (buffer) glDeleteBuffers(1, &buffer);
    }
    for (auto& [file, texture] : s.textures) {
        if (texture) glDeleteTextures(1, &texture);
    }
    state_.reset();
}

namespace {

// Describes Vertex for the bound vertex array, with normals at byte 12 and colours at byte 24. GL
// records the current GL_ARRAY_BUFFER with each pointer, so the vertex array and its buffer must
// both be bound before the call.
void VertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(6 * sizeof(float)));
}

}  // namespace

// The programs, the buffers and their vertex layouts, made on the first Draw.
void RoomRenderer::State::Create(std::string& error) {
    roomProgram = LinkProgram("room", kRoomVertex, kRoomFragment, error);
    // Skipped when the room program failed, so the error text of the first failure is not
    // overwritten.
    pictureProgram = roomProgram ? LinkProgram("marker picture", kPictureVertex, kPictureFragment, error) : 0;
    failed = !pictureProgram;
    uRoomViewProjection = glGetUniformLocation(roomProgram, "uViewProjection");
    uRoomModel = glGetUniformLocation(roomProgram, "uModel");
    uRoomLit = glGetUniformLocation(roomProgram, "uLit");
    uPictureViewProjection = glGetUniformLocation(pictureProgram, "uViewProjection");
    uPictureModel = glGetUniformLocation(pictureProgram, "uModel");
    uPicture = glGetUniformLocation(pictureProgram, "uPicture");
    glGenVertexArrays(1, &roomArray);
    glGenBuffers(1, &roomVertices);
    glGenBuffers(1, &roomIndices);
    glBindVertexArray(roomArray);
    glBindBuffer(GL_ARRAY_BUFFER, roomVertices);
    VertexLayout();
    // The index buffer binding belongs to the bound vertex array, so this must happen while
    // roomArray is bound. DrawRoom later reaches the buffer just by binding that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, roomIndices);
    glGenVertexArrays(1, &overlayArray);
    glGenBuffers(1, &overlayVertices);
    glBindVertexArray(overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
    VertexLayout();
    glGenVertexArrays(1, &pictureArray);
    glGenBuffers(1, &pictureVertices);
    glBindVertexArray(pictureArray);
    glBindBuffer(GL_ARRAY_BUFFER, pictureVertices);
    glEnableVertexAttribArray(0);
    // Picture vertices are five floats, 20 bytes: a position, then texture coordinates at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

// 1. The room, with depth among its own surfaces; its buffers filled again when it changes.
int RoomRenderer::State::DrawRoom(const platform::ARBackground& background, const float* viewProjection,
                                  const float* roomModel) {
    // The provider must change version whenever vertices or indices change, or the old room stays
    // on screen. The offset and the pictures are read afresh by each Draw, so a drift of the room
    // costs no upload.
    if (uploaded != &background || uploadedVersion != background.version) {
        scratch.clear();
        for (const platform::ARBackgroundVertex& v : background.vertices)
            Push(scratch, v.position, v.normal, v.color);
        // Binding the array also selects roomIndices for the GL_ELEMENT_ARRAY_BUFFER upload below;
        // without it the indices would go to another array's buffer.
        glBindVertexArray(roomArray);
        glBindBuffer(GL_ARRAY_BUFFER, roomVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(Vertex)),
                     scratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(background.indices.size() * sizeof(uint32_t)),
                     background.indices.data(), GL_STATIC_DRAW);
        roomIndexCount = static_cast<GLsizei>(background.indices.size());
        uploaded = &background;
        uploadedVersion = background.version;
    }
    // All the state this pass needs is set here, whatever was drawn before. GL_LEQUAL lets a later
    // fragment at equal depth win, and with culling off the winding of room, picture and overlay
    // triangles does not matter.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(roomProgram);
    glUniformMatrix4fv(uRoomViewProjection, 1, GL_FALSE, viewProjection);
    glUniformMatrix4fv(uRoomModel, 1, GL_FALSE, roomModel);
    glUniform1i(uRoomLit, 1);
    glBindVertexArray(roomArray);
    glDrawElements(GL_TRIANGLES, roomIndexCount, GL_UNSIGNED_INT, nullptr);
    return 1;
}

// A picture's texture, rasterised the first time it is asked for; 0 when it cannot be read.
GLuint RoomRenderer::State::PictureTexture(const std::string& file) {
    // The entry is inserted with 0 before the file is read. If rasterising fails the 0 stays, so
    // an unreadable file is tried once and not in every frame; a file changed on disk is likewise
    // not read again before Shutdown.
    auto [it, isNew] = textures.try_emplace(file, 0);
    if (isNew) {
        std::vector<uint8_t> rgba;
        if (RasterizeRoomPicture(file, 512, rgba)) {
            glGenTextures(1, &it->second);
            glBindTexture(GL_TEXTURE_2D, it->second);
            // The first row uploaded is the top of the picture and lies at v = 0, which is why
            // DrawPictures gives the top corners v = 0.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            // The minifying filter below samples mipmaps, so the smaller levels must be built
            // after level 0 is filled.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
    }
    return it->second;
}

// 2. Pictures lying in the room (the marker), over their surface.
int RoomRenderer::State::DrawPictures(const platform::ARBackground& background, const float* viewProjection,
                                      const float* roomModel) {
    int drawCalls = 0;
    glUseProgram(pictureProgram);
    glUniformMatrix4fv(uPictureViewProjection, 1, GL_FALSE, viewProjection);
    glUniformMatrix4fv(uPictureModel, 1, GL_FALSE, roomModel);
    glUniform1i(uPicture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(pictureArray);
    glBindBuffer(GL_ARRAY_BUFFER, pictureVertices);
    for (const platform::ARBackgroundPicture& picture : background.pictures) {
        // May bind a texture of its own while loading, so the picture's texture is bound again
        // just before the draw.
        const GLuint texture = PictureTexture(picture.file);
        if (texture == 0) continue;
        // Corners bottom-left, bottom-right, top-right, top-left; texture rows run from the top.
        const Vector3* c = picture.corners;
        // Two triangles, corners 0-1-2 and 0-2-3, sharing the diagonal from bottom-left to
        // top-right.
        const float quad[] = {c[0].x, c[0].y, c[0].z, 0.0f, 1.0f, c[1].x, c[1].y, c[1].z, 1.0f, 1.0f,
                              c[2].x, c[2].y, c[2].z, 1.0f, 0.0f, c[0].x, c[0].y, c[0].z, 0.0f, 1.0f,
                              c[2].x, c[2].y, c[2].z, 1.0f, 0.0f, c[3].x, c[3].y, c[3].z, 0.0f, 0.0f};
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++drawCalls;
    }
    return drawCalls;
}

// 3a. Each tracked plane's visual: a translucent fill and a brighter rim along its boundary.
void RoomRenderer::State::AddPlaneVisuals(const platform::ARPlaneManager& planes,
                                          const RoomRendererSettings& settings) {
    const Vector3 up{0.0f, 1.0f, 0.0f};
    for (const platform::ARPlane* plane : planes.Trackables()) {
        // Fewer than three boundary points enclose no area.
        if (!plane->Object().ActiveInHierarchy() || plane->boundary.size() < 3) continue;
        const std::vector<Vector3> rim = plane->WorldBoundary();
        const Vector3 centre = plane->GetTransform().Position();
        const Vector3 lift = plane->Normal() * 0.002f;
        // Each boundary edge adds nine vertices: one fill triangle from the centre and two rim
        // triangles. The modulo joins the last point to the first, so a four-point plane gives 36
        // vertices. The fan assumes that the plane's position lies inside its outline.
        for (size_t i = 0; i < rim.size(); ++i) {
            const Vector3 a = rim[i] + lift, b = rim[(i + 1) % rim.size()] + lift;
            Push(scratch, centre + lift, up, settings.planeFill);
            Push(scratch, a, up, settings.planeFill);
            Push(scratch, b, up, settings.planeFill);
            // Moves a rim point towards the centre by planeRimWidth. With width 0.012 and a point
            // 0.3 away, it goes 0.04 of the way. A point nearer than the width stops at the
            // centre, which keeps the rim from crossing over and avoids a division by a zero
            // length.
            auto inward = [&](Vector3 p) {
                const Vector3 d = centre + lift - p;
                const float length = d.Magnitude();
                return length > settings.planeRimWidth ? p + d * (settings.planeRimWidth / length)
                                                       : centre + lift;
            };
            const Vector3 ai = inward(a), bi = inward(b);
            for (const Vector3& p : {a, b, bi, a, bi, ai}) Push(scratch, p, up, settings.planeRim);
        }
    }
}

// A soft round shadow on `under` below the shadow's object: rings whose opacity falls off
// smoothly to nothing at the rim.
void RoomRenderer::State::AddShadow(const platform::PlaneShadow& shadow, const platform::ARPlane& under) {
    const Vector3 up{0.0f, 1.0f, 0.0f};
    const Vector3 foot = shadow.GetTransform().Position();
    const Vector3 scale = shadow.GetTransform().LossyScale();
    // The largest absolute scale counts, so a mirrored object still gets a positive radius: radius
    // 0.1 with scale (1, -2, 0.5) gives 0.2.
    const float radius =
        shadow.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const platform::Transform& t = under.GetTransform();
    const Vector3 local = t.InverseTransformPoint(foot);
    // Keeping local x and z and replacing the height drops the foot along the plane's own up axis,
    // so the shadow also lies flat on a tilted plane. The small height lifts it just off the
    // surface.
    const Vector3 centre = t.TransformPoint({local.x, 0.003f, local.z});
    constexpr int kRings = 6, kSegments = 32;
    for (int ring = 0; ring < kRings; ++ring) {
        const float r0 = radius * ring / kRings, r1 = radius * (ring + 1) / kRings;
        auto alphaAt = [&](float r) {
            // A smoothstep from the rim inwards: full opacity at the centre, none at the rim. At
            // half the radius x is 0.5, giving 0.25 * 2 = 0.5 of the opacity.
            const float x = 1.0f - r / radius;
            return shadow.opacity * x * x * (3.0f - 2.0f * x);
        };
        const Color c0{0.05f, 0.04f, 0.03f, alphaAt(r0)}, c1{0.05f, 0.04f, 0.03f, alphaAt(r1)};
        for (int k = 0; k < kSegments; ++k) {
            const float a0 = 6.2831853f * k / kSegments, a1 = 6.2831853f * (k + 1) / kSegments;
            auto at = [&](float r, float a) {
                return centre + t.TransformDirection({std::cos(a) * r, 0.0f, std::sin(a) * r});
            };
            // Two triangles per ring segment, 6 * 32 * 6 = 1152 vertices for a shadow. In the
            // innermost ring r0 is 0, so the second triangle collapses to a line and draws
            // nothing.
            Push(scratch, at(r0, a0), up, c0);
            Push(scratch, at(r1, a0), up, c1);
            Push(scratch, at(r1, a1), up, c1);
            Push(scratch, at(r0, a0), up, c0);
            Push(scratch, at(r1, a1), up, c1);
            Push(scratch, at(r0, a1), up, c0);
        }
    }
}

// 3b. The plane shadows, each on the nearest tracked plane below its object whose polygon holds it.
void RoomRenderer::State::AddPlaneShadows(const platform::ARPlaneManager& planes) {
    for (const platform::PlaneShadow* shadow : platform::PlaneShadows()) {
        if (!shadow->IsActiveAndEnabled()) continue;
        const Vector3 foot = shadow->GetTransform().Position();
        const platform::ARPlane* under = nullptr;
        // Starts at the largest allowed drop and shrinks to each match, so the nearest plane wins
        // in any order. With maxDrop 1.0 and planes 0.7 and 0.2 below the object, the one at 0.2
        // is kept.
        float best = shadow->maxDrop;
        for (const platform::ARPlane* plane : planes.Trackables()) {
            const Vector3 local = plane->GetTransform().InverseTransformPoint(foot);
            // The small negative limit keeps the shadow when the object's origin sinks slightly
            // into the plane. Unlike AddPlaneVisuals, this loop does not ask whether the plane's
            // object is active, so a plane with a hidden visual can still receive shadows.
            if (local.y < -0.02f || local.y > best || !plane->ContainsInPolygon({local.x, local.z})) continue;
            best = local.y;
            under = plane;
        }
        if (under != nullptr) AddShadow(*shadow, *under);
    }
}

// 3c. The planes' visuals and shadows, blended over the room (world space).
int RoomRenderer::State::DrawOverlay(const float* identity) {
    if (scratch.empty()) return 0;
    // Without a depth test the order in scratch decides what lies on top: plane visuals first,
    // shadows over them. Room geometry in front does not hide them either.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(roomProgram);
    // The overlay's vertices are already in world space. Only the model matrix and uLit change
    // here; the view-projection is still the one DrawRoom set, since uniforms stay with their
    // program.
    glUniformMatrix4fv(uRoomModel, 1, GL_FALSE, identity);
    // Unlit drawing keeps the vertex alpha, which the lit branch would replace with 1.
    glUniform1i(uRoomLit, 0);
    glBindVertexArray(overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(Vertex)), scratch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch.size()));
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return 1;
}

int RoomRenderer::Draw(const platform::Camera& camera) {
    const platform::ARProvider* provider = platform::CurrentARProvider();
    const platform::ARBackground* background = provider ? provider->Background() : nullptr;
    // Returning before State is made means that no GL call happens until a provider supplies a
    // background. The depth clear at the end is skipped too.
    if (background == nullptr) return 0;
    if (!state_) {
        state_ = std::make_unique<State>();
        state_->Create(error_);
    }
    State& s = *state_;
    if (s.failed) return 0;

    // Room space -> world: the session origin (the camera's ancestor) after the drift offset.
    const platform::ARSessionOrigin* origin =
        camera.Object().GetComponentInParent<platform::ARSessionOrigin>();
    const platform::Matrix4x4 sessionToWorld =
        origin ? origin->GetTransform().LocalToWorldMatrix() : platform::Matrix4x4::Identity();
    // The offset is applied in the session's own axes, so a turned or scaled origin turns or
    // scales it as well.
    const platform::Matrix4x4 roomToWorld =
        sessionToWorld * platform::Matrix4x4::Translate(background->offset);
    float viewProjection[16], roomModel[16], identity[16];
    CopyMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), viewProjection);
    CopyMatrix(roomToWorld, roomModel);
    CopyMatrix(platform::Matrix4x4::Identity(), identity);

    int drawCalls = s.DrawRoom(*background, viewProjection, roomModel);
    drawCalls += s.DrawPictures(*background, viewProjection, roomModel);
    // DrawRoom may have left the room's vertices here after an upload; uncleared, they would be
    // drawn again as overlay triangles.
    s.scratch.clear();
    // Planes are looked up on the session origin's object; without an origin or a manager the room
    // and its pictures are still drawn.
    const platform::ARPlaneManager* planes =
        origin ? origin->Object().GetComponent<platform::ARPlaneManager>() : nullptr;
    if (planes != nullptr) {
        s.AddPlaneVisuals(*planes, settings_);
        s.AddPlaneShadows(*planes);
    }
    drawCalls += s.DrawOverlay(identity);

    // 4. Like a camera picture, the room hides nothing of the game.
    glBindVertexArray(0);
    // This clear obeys the depth mask and the scissor test, which this pass does not set, so the
    // caller must have depth writes on and the scissor off for the whole buffer to be cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
    return drawCalls;
}

}  // namespace backends::render
