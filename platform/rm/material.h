#pragma once
// Colours, materials and lights of a scene.
namespace pm::rm {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// The specular power and colours of a face; the diffuse colour is the face's.
struct Material {
    Color diffuse{1, 1, 1, 1};
    float power = 0;
    Color specular{0, 0, 0, 1};
    Color emissive{0, 0, 0, 1};
};

enum class LightType { Ambient, Directional };

struct Light {
    LightType type = LightType::Ambient;
    Color color{1, 1, 1, 1};
};

// Whether a face takes its colour from its mesh or from the frame showing it.
enum class MaterialMode { FromMesh, FromFrame };

} // namespace pm::rm
