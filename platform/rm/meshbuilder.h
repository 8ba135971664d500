#pragma once
// A mesh: vertices, triangles with normals and texture coordinates, and the
// materials its faces use. Meshes are shared between the frames that show them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rm/material.h"
#include "platform/rm/texture.h"
#include "platform/rm/vec3.h"

namespace pm::rm {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

struct Triangle {
    std::array<uint32_t, 3> v{};
    int material = -1; // index into materials, -1 the mesh's own colour
};

class MeshBuilder {
public:
    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<Material> materials;
    Color color{1, 1, 1, 1};
    std::string texture; // name of the first texture the file names, or the caller's
    // A texture for every face (a material's own is then not used); null: the
    // materials' textures.
    std::shared_ptr<Texture> textureImage;

    // A polygon of vertex indices, split into a fan of triangles.
    void addPolygon(const std::vector<uint32_t>& indices, int material = -1);
    // Vertex normals as the area-weighted mean of the faces that touch them.
    void generateNormals(size_t firstVertex = 0, size_t firstTriangle = 0);
    void setMaterialPower(float power);
    // Bounds of the vertices; false for an empty mesh.
    bool bounds(Vec3& lo, Vec3& hi) const;
    // Nearest hit of a ray (origin, dir) in mesh space, as ray parameter t.
    std::optional<float> intersect(Vec3 origin, Vec3 dir) const;
};

using MeshPtr = std::shared_ptr<MeshBuilder>;

} // namespace pm::rm
