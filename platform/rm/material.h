#pragma once
// Colours, materials and lights of a scene.
#include <memory>
#include <string>

namespace pm::rm {

struct Texture;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// The specular power and colours of a face, and the picture mapped onto it
// by the face's texture coordinates (the texture modulates the colour).
struct Material {
    Color diffuse{1, 1, 1, 1};
    float power = 0;
    Color specular{0, 0, 0, 1};
    Color emissive{0, 0, 0, 1};
    std::string textureName{};
    std::shared_ptr<Texture> textureImage{};
};

enum class LightType { Ambient, Directional };

struct Light {
    LightType type = LightType::Ambient;
    Color color{1, 1, 1, 1};
};

// Whether a face takes its colour from its mesh or from the frame showing it.
enum class MaterialMode { FromMesh, FromFrame };

} // namespace pm::rm
