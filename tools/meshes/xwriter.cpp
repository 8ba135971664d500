/*
 * Builds the whole text of a .x file in memory and returns it, leaving the saving to the caller.
 * The parts follow one another inside nested braces: frame, positions and faces, normals, optional
 * texture coordinates, materials. The counts are read once at the start and serve each list.
 */
#include "tools/meshes/xwriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace pm::meshes {

std::string writeFramedX(const rm::MeshBuilder& mesh, const std::string& frameName,
                         const std::vector<std::string>& pictures) {
    std::ostringstream o;
    const char* nl = "\r\n";
    char buf[200];
    const size_t nv = mesh.vertices.size(), nt = mesh.triangles.size();
    // A comma follows each list entry but the last, which gets a semicolon; an empty list writes
    // nothing but its count.
    auto sep = [](size_t i, size_t n) { return i + 1 < n ? "," : ";"; };
    auto vec = [&](rm::Vec3 v, const char* end) {
        std::snprintf(buf, sizeof buf, "%.3f;%.3f;%.3f;%s", v.x, v.y, v.z, end);
        o << buf << nl;
    };
    auto faces = [&] {
        o << nt << ";" << nl;
        for (size_t i = 0; i < nt; ++i) {
            const auto& t = mesh.triangles[i].v;
            o << "3;" << t[0] << "," << t[1] << "," << t[2] << ";" << sep(i, nt) << nl;
        }
    };
    o << "xof 0303txt 0032" << nl << nl;
    o << "Frame " << frameName << " {" << nl;
    o << "FrameTransformMatrix {" << nl << "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;" << nl
      << "}" << nl;
    o << "Mesh " << frameName << "Mesh {" << nl << nv << ";" << nl;
    for (size_t i = 0; i < nv; ++i) vec(mesh.vertices[i].position, sep(i, nv));
    faces();
    o << "MeshNormals {" << nl << nv << ";" << nl;
    for (size_t i = 0; i < nv; ++i) vec(mesh.vertices[i].normal, sep(i, nv));
    // Each vertex carries its own normal at the same index, so the normals reuse the triangles'
    // index list unchanged.
    faces();
    o << "}" << nl;
    if (std::any_of(pictures.begin(), pictures.end(), [](const std::string& p) { return !p.empty(); })) {
        o << "MeshTextureCoords {" << nl << nv << ";" << nl;
        for (size_t i = 0; i < nv; ++i) {
            std::snprintf(buf, sizeof buf, "%.3f;%.3f;%s", mesh.vertices[i].u, mesh.vertices[i].v, sep(i, nv));
            o << buf << nl;
        }
        o << "}" << nl;
    }
    o << "MeshMaterialList {" << nl << mesh.materials.size() << ";" << nl << nt << ";" << nl;
    // A negative material number becomes 0, since the file holds zero-based indexes.
    for (size_t i = 0; i < nt; ++i) o << std::max(0, mesh.triangles[i].material) << sep(i, nt) << nl;
    for (size_t k = 0; k < mesh.materials.size(); ++k) {
        const rm::Material& m = mesh.materials[k];
        std::snprintf(buf, sizeof buf, "Material {%s%.4f;%.4f;%.4f;%.4f;;%s%.2f;%s%.4f;%.4f;%.4f;;%s%.4f;%.4f;%.4f;;%s",
                      nl, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a, nl, m.power, nl, m.specular.r,
                      m.specular.g, m.specular.b, nl, m.emissive.r, m.emissive.g, m.emissive.b, nl);
        o << buf;
        // pictures runs parallel to the materials and may be shorter; an absent or empty name
        // leaves the material without a texture.
        if (k < pictures.size() && !pictures[k].empty()) o << "TextureFilename {\"" << pictures[k] << "\";}" << nl;
        o << "}" << nl;
    }
    // Closes the material list, the mesh and the frame, in that order.
    o << "}" << nl << "}" << nl << "}" << nl;
    return o.str();
}

} // namespace pm::meshes
