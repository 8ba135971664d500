#pragma once
// Draws a scene of frames with OpenGL 3.3 into the current context: Gouraud
// shading with the scene's ambient and directional lights, specular power per
// material, translucent frames after opaque ones, and planar shadows.
#include <map>
#include <memory>

#include "platform/rm/frame.h"
#include "platform/rm/viewport.h"

class QOpenGLShaderProgram;

namespace pm::rm {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context; false when the shaders do not build.
    bool initialize();
    // Shading: 0 flat, otherwise smooth.
    void render(Frame& scene, const Frame& camera, const Viewport& viewport, int shadeMode);
    // Frees the GL objects; the context must be current.
    void release();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    GpuMesh& upload(const MeshPtr& mesh);
    void draw(const Frame& f, bool translucentPass);

    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::map<std::weak_ptr<MeshBuilder>, GpuMesh, std::owner_less<std::weak_ptr<MeshBuilder>>> meshes_;
    bool ready_ = false;
    int shadeMode_ = 1;
};

} // namespace pm::rm
