#pragma once
// The plant's meshes, made in code: growth tubes for trunks and branches, leaf blades,
// five-petal flowers and cherries. Each returns a finished platform::Mesh to be shared by
// every renderer of that template.
//
// Growth tubes. A trunk or branch shows its growth g (0..1) through its first blend shape at
// weight g x 100, and its children sit at path.GetPoint(g): so the visible tube must end
// exactly there for every g. A blend shape alone cannot do that: it moves each vertex along
// a straight line as the weight changes, while GetPoint(g) runs along a curve. So the growth
// shape is defined through a per-ring parameter, and the blend weight drives it:
//
//   - the tube is made of rings at path parameters s_0 = 0 < s_1 < ... < s_K = 1 (plus a tip
//     cap vertex at s = 1); each vertex carries its ring's s in uv.y (uv.x runs around);
//   - the grown shape of vertex v is Vertices()[v] + GetBlendShape(0).deltaVertices[v]:
//     the vertex on its ring at GetPoint(s_v), offset across the path's frame by the radius;
//   - at weight w, with g = w / 100, vertex v is at its grown place if s_v < g (every vertex
//     at g = 1), and at GetPoint(g).position otherwise (PoseGrowthTube below).
//
// Why it is exact: every ring whose parameter is at or past g is collapsed onto the single
// point GetPoint(g), and every ring before g stands where the fully grown tube has it. So the
// visible surface is the grown tube up to the last ring s_j < g, closed by a cone whose apex
// is GetPoint(g): the tube ends exactly at GetPoint(g) for every g, between rings as well as on
// them, and the growing tip reads as a pointed shoot. At g = 0 everything sits on GetPoint(0)
// (nothing grown); at g = 1 no ring is collapsed and the tip cap closes the tube.
//
// The mesh's own vertices (weight 0) are all collapsed onto GetPoint(0), and blend shape 0 moves
// them to their grown places, so weights 0 and 100 also come out right in a renderer that only
// blends linearly; between them such a renderer shows the grown tube scaled from its foot, an
// approximation. PoseGrowthTube is the exact pose; a shader that is handed GetPoint(g) for the
// instance gets the same by comparing uv.y with g.
//
// A tube along the same path with fewer rings or sides grows the same way (its rings at or past
// g collapse onto the same GetPoint(g)), so it can stand in for the full tube as a detail level
// when the tube is small on the screen: only how round and how smoothly bent it is changes.

#include <memory>
#include <string>
#include <vector>

#include "plant/CatmullRom.h"
#include "platform/Mesh.h"
#include "platform/math/Vector.h"

namespace app {

struct TubeOptions {
    int rings = 48;            // rings from foot to tip, at evenly spaced path parameters
    int sides = 8;             // vertices around a ring (plus one seam vertex for the uv)
    float baseRadius = 0.01f;  // metres at s = 0
    float tipRadius = 0.003f;  // metres at s = 1 (linear in s between)
};

// A tube along `path` from s = 0 to 1, with its growth as blend shape 0 "Growth" (see above).
std::shared_ptr<platform::Mesh> MakeGrowthTube(const Quarnwell::Orvanta::CatmullRom& path,
                                               const TubeOptions& options, std::string name);

// The exact vertex positions of a growth tube made from `path` at blend weight `weight`
// (0..100, clamped), written into `out` (resized to the vertex count).
void PoseGrowthTube(const platform::Mesh& tube, const Quarnwell::Orvanta::CatmullRom& path, float weight,
                    std::vector<platform::Vector3>& out);

struct LeafBladeOptions {
    float length = 0.13f;  // metres along local +z from the petiole at the origin
    float width = 0.05f;   // metres across at the widest point
    int segments = 8;      // quads along the blade
};

// A slightly folded and drooping coffee leaf blade along +z, its top facing +y: one layer of
// triangles, seen and lit from both sides (the renderer draws it without culling).
std::shared_ptr<platform::Mesh> MakeLeafBlade(const LeafBladeOptions& options, std::string name);

struct FlowerOptions {
    float radius = 0.016f;  // centre to petal tip
    int segments = 4;       // quads along each petal
};

// Five narrow white petals in the local xy plane, opening toward +z (away from the branch); one
// layer of triangles, seen and lit from both sides like the leaf blade.
std::shared_ptr<platform::Mesh> MakeFlower(const FlowerOptions& options, std::string name);

struct CherryOptions {
    float radius = 0.012f;  // across; the cherry is 15 % longer along local z
    int segments = 10;      // rings from pole to pole; twice as many around (2: a double
                            // pyramid of 8 triangles, for a cherry a few pixels across)
};

// A closed ellipsoid centred on the origin, long axis along z (outward from the branch).
std::shared_ptr<platform::Mesh> MakeCherry(const CherryOptions& options, std::string name);

}  // namespace app
