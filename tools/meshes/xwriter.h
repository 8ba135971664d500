#pragma once
// Writes a mesh as a DirectX .x text file: one named frame holding the mesh
// with its normals, texture coordinates and materials, each material naming
// its own picture.
#include <string>
#include <vector>

#include "platform/rm/meshbuilder.h"

namespace pm::meshes {

std::string writeFramedX(const rm::MeshBuilder& mesh, const std::string& frameName,
                         const std::vector<std::string>& pictures);

} // namespace pm::meshes
