#pragma once
// The knights' heads, sculpted as distance fields: horses of several
// carvings, a jackal, a llama and a visitor from space. Each head rises
// from z = neckBase (hidden in its base's collar) and looks along +y.
#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

struct HeadStyle {
    float neckBase = 0.30f; // where the neck leaves the collar
    float scale = 1.0f;     // size about the neck base; 1 reaches z = 1.12
    float flat = 0.80f;     // side-to-side thickness
    float mane = 1.0f;      // depth of the carved strands of a falling mane
    float crest = 0.0f;     // a standing mane (1) or a smooth fin (2) instead
    float ears = 1.0f;      // ear length
    float muzzle = 1.0f;    // muzzle length
    float eyes = 1.0f;      // carving of eyes, nostrils and mouth (0 none)
    float lean = 0.0f;      // the neck's forward lean
    float pitch = 0.0f;     // the head bowed (positive) or raised (negative)
    float twist = 0.0f;     // radians of twist per unit of height
    float cell = 0.0135f;   // polygoniser resolution
};

rm::MeshBuilder horseHead(const HeadStyle& s, int material);
rm::MeshBuilder jackalHead(const HeadStyle& s, int material);
rm::MeshBuilder llamaHead(const HeadStyle& s, int material);
// The grey head with its eyes in material eyeMaterial.
rm::MeshBuilder alienHead(const HeadStyle& s, int material, int eyeMaterial);

} // namespace pm::meshes
