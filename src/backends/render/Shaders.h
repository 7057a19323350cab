#pragma once
// The renderer's GLSL ES 3.00 programs and the material parameters each one reads.
//
//   shader name   reads
//   -----------   ---------------------------------------------------------------------------
//   "bark"        _Color (times _BaseColor if set), _Gloss
//   "leaf"        _BaseColor (the leaf's own green), _Color (age colour), _AddMul (how far the
//                 age colour replaces the base: albedo = lerp(_BaseColor, _Color, _AddMul)),
//                 _HealthFactor (1 healthy .. 0 wilted brown), _Gloss
//   "flower"      _Color (times _BaseColor if set)
//   "fruit"       _Color (the cherry's colour), _Gloss
//   "ground"      _Color
//   anything else "lit": _Color, _Gloss
//
// Per instance (one draw call per mesh and material pair): the model matrix, the first blend
// shape's weight (0..1), the renderer's "_Color", "_AddMul" and "_HealthFactor" (property block
// values win over the material's).
//
// Growth tubes (trunks and branches): a mesh whose first blend shape is named "Growth" and whose
// vertices carry their path parameter s in uv.y grows exactly along its path. At growth g every
// vertex with s <= g stands at its grown place (base + delta) and every other vertex collapses
// onto the path point at g, so the visible tube ends on the path, not on a straight blend line;
// the rings within 0.05 of g are drawn thinner, so a growing tip reads as a pointed shoot.
// The path points are the centres of the grown rings (one per distinct s), handed to the shader
// per draw call as uGrowthPath (xyz = centre, w = s). A mesh without blend shapes stands as it is
// (a detail level without them is not grown along its source's path).

#include <string>
#include <vector>

namespace backends::render {

constexpr int kMaxGrowthRings = 128;  // path points a growth tube may hand the shader

enum class ShadingModel : int { Lit = 0, Bark = 1, Leaf = 2, Flower = 3, Fruit = 4, Ground = 5 };

ShadingModel ShadingModelForShader(const char* shaderName);
// Whether the meshes drawn with `model` are closed surfaces ("bark": the growth tubes, "fruit":
// the cherries), drawn without their faces turned away from the camera.
constexpr bool ClosedSurfaces(ShadingModel model) {
    return model == ShadingModel::Bark || model == ShadingModel::Fruit;
}
// Every shader name this renderer draws with a model of its own, "lit" included.
std::vector<std::string> SupportedShaderNames();

// The scene's two programs share the fragment shader and differ in their vertex shaders, chosen
// per batch: the growth one for meshes with a blend shape (growth tubes among them), the rigid
// one for every mesh without (it reads position and normal only, the mesh uploaded with those).
std::string GrowthVertexShaderSource();
std::string RigidVertexShaderSource();
extern const char* const kFragmentShaderSource;
// Debug lines: position and colour per vertex, unlit, drawn over the scene.
extern const char* const kLineVertexShaderSource;
extern const char* const kLineFragmentShaderSource;

// Attribute locations shared by the program and the vertex array set-up.
namespace attribute {
constexpr unsigned kPosition = 0;
constexpr unsigned kNormal = 1;
constexpr unsigned kBlendPosition = 2;  // first blend shape: position delta
constexpr unsigned kBlendNormal = 3;    // first blend shape: normal delta
constexpr unsigned kUv = 10;            // texture coordinates; uv.y = path parameter of growth tubes
constexpr unsigned kModel0 = 4;         // per instance: model matrix columns 4..7
constexpr unsigned kColor = 8;          // per instance: _Color
constexpr unsigned kParams = 9;         // per instance: blend weight, _AddMul, _HealthFactor, -
}  // namespace attribute

}  // namespace backends::render
