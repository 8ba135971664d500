// libFuzzer entry: the bytes as a DirectX .x text file. A mesh read must
// refer only to its own vertices and materials, answer a ray, and read back
// the same after it is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rm/xfile.h"
#include "tests/support/fuzzentry.h"

namespace {

using namespace pm::rm;

// A square pyramid with two materials, its texture named by the first.
MeshBuilder pyramid() {
    MeshBuilder m;
    const Vec3 corners[5] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}};
    // The texture coordinates come from the index: corner 3 gets (1, 0.5) and the apex, 4, gets
    // (0, 1). The normal given here is only a start value, replaced by generateNormals once all
    // faces exist.
    for (int i = 0; i < 5; ++i) m.vertices.push_back({corners[i], {0, 1, 0}, float(i % 2), float(i / 2) * 0.5f});
    m.addPolygon({0, 1, 2, 3}, 0);
    // The modulo closes the ring: the last side, i = 3, joins corner 3, the apex and corner 0.
    for (uint32_t i = 0; i < 4; ++i) m.addPolygon({i, 4, (i + 1) % 4}, 1);
    Material base{{0.4f, 0.3f, 0.2f, 1}, 20};
    base.textureName = "wood.bmp";
    m.materials = {base, Material{{0.9f, 0.9f, 0.8f, 1}, 60}};
    m.generateNormals();
    return m;
}

// Two seeds come from the writer. The third is written by hand to cover syntax such as a template,
// a comment, nested frames with a matrix that moves by 10 in x, and a material referred to by
// name.
pm::fuzz::Seeds seeds() {
    MeshBuilder plain;
    plain.vertices = {{{0, 0, 0}, {0, 0, -1}, 0, 0}, {{1, 0, 0}, {0, 0, -1}, 1, 0}, {{0, 1, 0}, {0, 0, -1}, 0, 1}};
    plain.addPolygon({0, 1, 2});
    return {
        {"pyramid.x", writeXFile(pyramid(), "Pyramid")},
        {"triangle.x", writeXFile(plain, "Triangle")},
        {"frames.x", "xof 0303txt 0032\n"
                     "template Vector { <3d82ab5e-62da-11cf-ab39-0020af71e433> FLOAT x; FLOAT y; FLOAT z; }\n"
                     "# a comment\n"
                     "Material Red { 1.0;0.0;0.0;1.0;; 20.0; 1.0;1.0;1.0;; 0.0;0.0;0.0;; TextureFilename { \"red.ppm\"; } }\n"
                     "Frame Root {\n  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n"
                     "  Frame Inner { Mesh Quad {\n    4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;\n"
                     "    2; 3;0,1,2;, 3;0,2,3;;\n    MeshMaterialList { 1; 1; 0;; {Red} }\n"
                     "    MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; }\n  } }\n}\n"},
    };
}

// A triangle's material may be -1, for none, or an index into the list. Vertex indices are
// unsigned, so only the upper bound needs a test.
void check(const MeshBuilder& m) {
    for (const Triangle& t : m.triangles) {
        for (uint32_t v : t.v)
            if (v >= m.vertices.size()) std::abort();
        if (t.material < -1 || t.material >= int(m.materials.size())) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto mesh = parseXFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!mesh) return 0;
    check(*mesh);
    Vec3 lo, hi;
    // The ray runs along z from -100, and its result is ignored: the search only has to finish
    // without a fault. It is skipped when the mesh has no bounds.
    if (mesh->bounds(lo, hi)) mesh->intersect(Vec3{0, 0, -100}, Vec3{0, 0, 1});
    // What the writer produces must be accepted by the parser and give the same number of
    // triangles, with indices that pass the same check.
    auto again = parseXFile(writeXFile(*mesh, "Again"));
    if (!again || again->triangles.size() != mesh->triangles.size()) std::abort();
    check(*again);
    return 0;
}
