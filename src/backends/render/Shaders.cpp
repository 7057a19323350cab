/*
 * Maps a material's shader name to a shading model and holds the GLSL text of the scene and
 * debug-line programs. The two scene vertex shaders are joined from shared pieces: both place an
 * instance by its matrix and compute its unlit colour, and one also applies a blend shape or grows
 * a tube along a path. Their outputs feed one fragment shader, which adds the light. The model
 * reaches the GLSL as the integer uShading, so the numbers compared there have to match the
 * ShadingModel enum.
 */
#include "backends/render/Shaders.h"

#include <cstring>

namespace backends::render {

namespace {

struct Entry {
    const char* name;
    ShadingModel model;
};
const Entry kEntries[] = {{"bark", ShadingModel::Bark},     {"leaf", ShadingModel::Leaf},
                          {"flower", ShadingModel::Flower}, {"fruit", ShadingModel::Fruit},
                          {"ground", ShadingModel::Ground}, {"lit", ShadingModel::Lit}};

}  // namespace

std::vector<std::string> SupportedShaderNames() {
    std::vector<std::string> names;
    for (const Entry& e : kEntries) names.emplace_back(e.name);
    return names;
}

// The match is exact and case-sensitive, and an unknown name falls back to Lit. strcmp reads
// shaderName, so it must not be null.
ShadingModel ShadingModelForShader(const char* shaderName) {
    for (const Entry& e : kEntries) {
        if (std::strcmp(e.name, shaderName) == 0) return e.model;
    }
    return ShadingModel::Lit;
}

// The colour a part's surface takes before light: its instance's _Color, with the material's
// _BaseColor and, for leaves, the age colour and the wilting. It is the same at every vertex of an
// instance, so the vertex shader works it out once a vertex and hands it on unvaried ("flat"),
// instead of every pixel working it out again from two interpolated colours.
namespace {

// For a leaf (2), params.y mixes the base towards the instance colour, and params.z then mixes
// from wilted brown to that result. With health 0 and a tinted grey of 0.5 the dot product is
// about 0.5, so the brown is scaled by 0.6 + 0.4 * 0.5 = 0.8: a pale leaf wilts lighter than a
// dark one. Models other than 1, 2 and 3 ignore uBaseColor.
const char* const kAlbedoSource = R"(
uniform int uShading;
uniform vec3 uBaseColor;

vec3 Albedo(vec4 color, vec4 params) {
  if (uShading == 2) {
    float addMul = params.y;
    float health = clamp(params.z, 0.0, 1.0);
    vec3 tinted = mix(uBaseColor, color.rgb, clamp(addMul, 0.0, 1.0));
    vec3 wilted = vec3(0.42, 0.33, 0.16) * (0.6 + 0.4 * dot(tinted, vec3(0.333)));
    return mix(wilted, tinted, health);
  } else if (uShading == 1 || uShading == 3) {
    return uBaseColor * color.rgb;
  }
  return color.rgb;
}

out vec3 vWorldPosition;
out vec3 vNormal;
flat out vec3 vAlbedo;
)";

// Each drawn instance's model matrix, colour and parameters, and the camera: the same for both
// vertex programs.
const char* const kInstanceInputs = R"(
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aParams;

uniform mat4 uViewProjection;
)";

// Blend shapes are linear: position = base + weight * delta. The growth of trunks and branches
// is their first blend shape, so one instanced draw grows every branch sharing a mesh.
const char* const kGrowthVertexHead = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aBlendPosition;
layout(location = 3) in vec3 aBlendNormal;
layout(location = 10) in vec2 aUv;
)";
const char* const kGrowthVertexUniforms = R"(
uniform int uGrowthRingCount;        // 0: an ordinary linear blend shape
uniform vec4 uGrowthPath[128];       // growth tube path: xyz = ring centre, w = its s, s ascending

// The path point at parameter g, between the two rings around it.
vec3 GrowthPoint(float g) {
  int lo = 0;
  int hi = uGrowthRingCount - 1;
  if (g <= uGrowthPath[0].w) return uGrowthPath[0].xyz;
  if (g >= uGrowthPath[hi].w) return uGrowthPath[hi].xyz;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (uGrowthPath[mid].w <= g) lo = mid; else hi = mid;
  }
  float t = (g - uGrowthPath[lo].w) / max(uGrowthPath[hi].w - uGrowthPath[lo].w, 1e-6);
  return mix(uGrowthPath[lo].xyz, uGrowthPath[hi].xyz, t);
}
)";

// With one ring or none, the weight is used unclamped as a plain blend. For a tube at g = 0.5, a
// vertex at s = 0.48 gets taper 0.2 + 0.02 / 0.05 = 0.6 and stands at 0.6 of its distance from the
// ring centre, one at s = 0.4 keeps its full radius, and one at s = 0.6 lands on the path point at
// 0.5.
const char* const kGrowthVertexMain = R"(
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  float weight = aParams.x;
  vec3 position = aPosition + weight * aBlendPosition;
  vec3 normal = aNormal + weight * aBlendNormal;
  if (uGrowthRingCount > 1) {
    float g = clamp(weight, 0.0, 1.0);
    normal = aNormal + aBlendNormal;
    // A vertex with s <= g stands where it is grown; the last few hundredths of grown path taper
    // to a point, like a young shoot, instead of ending in a blunt cut of the full radius. A
    // vertex past g collapses onto the path point at g.
    bool grownPart = aUv.y <= g + 1e-5;
    vec3 grown = aPosition + aBlendPosition;
    float taper = clamp(0.2 + (g - aUv.y) / 0.05, 0.2, 1.0);
    position = grown;
    // Only the tapered and the collapsed vertices look up a point on the path, and each looks up
    // one: the search along the path is the most costly part of the shader, and the rest of a
    // tube stands where it is grown.
    if (!grownPart || taper < 1.0) {
      vec3 centre = GrowthPoint(grownPart ? aUv.y : g);
      position = grownPart ? centre + (grown - centre) * taper : centre;
    }
  }
  vec4 world = model * vec4(position, 1.0);
  vWorldPosition = world.xyz;
  // Plant parts are scaled uniformly, so the model matrix turns normals well enough.
  vNormal = mat3(model) * normal;
  vAlbedo = Albedo(aColor, aParams);
  gl_Position = uViewProjection * world;
}
)";

// Meshes without blend shapes (leaves, petals, cherries, the ground): the same placing as above
// with a weight on nothing, from two attributes a vertex.
const char* const kRigidVertexHead = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
)";

const char* const kRigidVertexMain = R"(
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = mat3(model) * aNormal;
  vAlbedo = Albedo(aColor, aParams);
  gl_Position = uViewProjection * world;
}
)";

}  // namespace

// The head comes first because #version must open the source; the declarations and Albedo come
// before the main that uses them.
std::string GrowthVertexShaderSource() {
    return std::string(kGrowthVertexHead) + kInstanceInputs + kGrowthVertexUniforms + kAlbedoSource +
           kGrowthVertexMain;
}

std::string RigidVertexShaderSource() {
    return std::string(kRigidVertexHead) + kInstanceInputs + kAlbedoSource + kRigidVertexMain;
}

// A glossiness of 0 removes the highlight, and step() removes it where the surface faces away from
// the light. The exposure curve turns a summed colour of 1.0 into 1 - exp(-1.5), about 0.78.
const char* const kFragmentShaderSource = R"(#version 300 es
precision highp float;

in vec3 vWorldPosition;
in vec3 vNormal;
flat in vec3 vAlbedo;

uniform highp int uShading;  // shared with the vertex shader, so of its precision
uniform float uGlossiness;
uniform vec3 uLightDirection;   // direction the light travels, world space
uniform vec3 uLightColor;       // colour x intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;

out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
  // Leaves and petals are thin: light them from whichever side faces the camera.
  if ((uShading == 2 || uShading == 3) && dot(n, toCamera) < 0.0) n = -n;

  vec3 albedo = vAlbedo;

  vec3 toLight = -normalize(uLightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  if (uShading == 2 || uShading == 3) diffuse = 0.25 + 0.75 * diffuse;  // some light through the blade
  float hemisphere = 0.5 + 0.5 * n.y;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, hemisphere);

  vec3 halfway = normalize(toLight + toCamera);
  float shininess = mix(8.0, 96.0, uGlossiness);
  float specular = uGlossiness * pow(max(dot(n, halfway), 0.0), shininess) * step(0.0, dot(n, toLight));

  vec3 color = albedo * (ambient + diffuse * uLightColor) + specular * uLightColor * 0.6;
  // Exposure curve: bright sunlight rolls off instead of clipping to flat white.
  color = vec3(1.0) - exp(-1.5 * color);
  fragColor = vec4(color, 1.0);
}
)";

// Line vertices are already in world space, so there is no model matrix.
const char* const kLineVertexShaderSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragmentShaderSource = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace backends::render
