#pragma once
// Dresses a mesh in its finishes: writes each picture into the mesh's folder
// once, and gives each material the picture's light tone as its colour, the
// picture being divided by that tone, so that the two multiplied show the
// picture and the colour alone looks like it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/meshes/designs.h"

namespace pm::meshes {

// Per channel, the level nine texels in ten stay under.
rm::Color lightTone(const Image& img);

class PictureShop {
public:
    explicit PictureShop(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // names receives each material's picture file (empty for none); false
    // when a picture was not written or the mesh uses a role without finish.
    bool dress(rm::MeshBuilder& mesh, const std::vector<Finish>& finishes, const std::string& prefix,
               std::vector<std::string>& names);

private:
    std::filesystem::path folder_;
    std::map<std::string, rm::Color> tones_;
};

} // namespace pm::meshes
