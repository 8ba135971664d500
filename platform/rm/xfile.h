#pragma once
// DirectX .x text files: the meshes of the board designs and piece sets.
// The reader merges every mesh of a file, frame transforms applied, into one
// mesh builder and rejects malformed input with a message.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/rm/meshbuilder.h"
#include "platform/rm/texture.h"

namespace pm::rm {

// frameNames, when given, receives the name of every frame in file order.
Result<MeshBuilder> parseXFile(std::string_view text, std::vector<std::string>* frameNames = nullptr);
Result<MeshBuilder> loadXFile(const std::string& path, std::vector<std::string>* frameNames = nullptr);
// The same, each material's texture loaded through the loader (a texture
// that is not found leaves its faces untextured).
Result<MeshBuilder> loadXFile(const std::string& path, const TextureLoader& textures);
// Text form of one mesh with its normals, texture coordinates and materials;
// each material names its own texture, or the mesh's when it has none.
std::string writeXFile(const MeshBuilder& mesh, const std::string& name);

} // namespace pm::rm
