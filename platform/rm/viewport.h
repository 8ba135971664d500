#pragma once
// The camera's view of a scene: projection, the ray through a pixel and the
// pick of the nearest mesh under it.
#include <array>

#include "platform/rm/frame.h"

namespace pm::rm {

struct Pick {
    Frame* frame = nullptr; // innermost frame of the hit visual
    MeshBuilder* visual = nullptr;
    float distance = 0;
};

class Viewport {
public:
    Viewport(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // Half the width of the view at distance 1 from the camera, across the
    // shorter side of the viewport.
    void setField(float f) { field_ = f; }
    float field() const { return field_; }
    void setBack(float b) { back_ = b; }
    float back() const { return back_; }
    float front() const { return front_; }

    // Column-major projection for OpenGL of camera-space points (z forward)
    // into clip space.
    std::array<float, 16> projection() const;
    // Ray through pixel (x, y), y downwards, in world space.
    void ray(const Frame& camera, int x, int y, Vec3& origin, Vec3& dir) const;
    // Nearest visual of the scene under the pixel.
    Pick pick(Frame& scene, const Frame& camera, int x, int y) const;
    // Pixel of a world point; false behind the camera.
    bool project(const Frame& camera, Vec3 world, float& x, float& y) const;

private:
    void scales(float& sx, float& sy) const;
    int width_, height_;
    float field_ = 0.5f, front_ = 1.0f, back_ = 5000.0f;
};

// Column-major matrix flattening world points onto a plane (point, normal)
// along a directional light's direction.
std::array<float, 16> planarShadowMatrix(Vec3 lightDir, Vec3 planePoint, Vec3 planeNormal);

} // namespace pm::rm
