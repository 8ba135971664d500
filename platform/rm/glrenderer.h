#pragma once
// Draws a scene of frames with OpenGL 3.3 into the current context: flat,
// Gouraud (lit at the vertices) or Phong (lit at every pixel) shading with the
// scene's ambient and directional lights, specular power per material,
// textures by u/v or by a chrome wrap, a background picture, translucent
// frames after opaque ones, and planar shadows.
#include <map>
#include <memory>

#include "platform/rm/frame.h"
#include "platform/rm/viewport.h"

class QOpenGLShaderProgram;

namespace pm::rm {

// The samples per pixel a 3D view asks for, so that edges are smooth; a
// context that offers none draws without them.
inline constexpr int kMultisamples = 4;

// The device's render settings.
struct RenderOptions {
    int shadeMode = 1;         // 0 flat, 1 Gouraud, 2 Phong
    bool rgb = true;           // false: the mono model, lights by their brightness alone
    bool dither = false;       // an ordered pattern where colours are reduced
    bool linearFilter = false; // textures sampled between texels, else the nearest
    // The mono model's light levels per colour and the colours a texture keeps.
    int shades = 256;
    int textureColors = 64;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context; false when the shaders do not build.
    bool initialize();
    void render(Frame& scene, const Frame& camera, const Viewport& viewport, const RenderOptions& options);
    // Shading 0 flat, 1 Gouraud, 2 Phong, in the RGB model.
    void render(Frame& scene, const Frame& camera, const Viewport& viewport, int shadeMode);
    // Frees the GL objects; the context must be current.
    void release();

private:
    struct Range {
        int first = 0, count = 0;
        TexturePtr texture;
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        std::vector<Range> ranges;
        const Texture* meshTexture = nullptr; // the mesh's own texture when uploaded
    };
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        int variant = 0; // how its colours were reduced
    };
    GpuMesh& upload(const MeshPtr& mesh);
    void deleteMesh(GpuMesh& mesh);
    // A range's triangles, first and count in indices.
    void drawRange(const Range& range);
    void bindTexture(const TexturePtr& texture);
    void drawBackground(const TexturePtr& image);
    void draw(const Frame& f, bool translucentPass);
    void dropExpired();

    std::unique_ptr<QOpenGLShaderProgram> program_, background_;
    std::map<std::weak_ptr<MeshBuilder>, GpuMesh, std::owner_less<std::weak_ptr<MeshBuilder>>> meshes_;
    std::map<const Texture*, GpuTexture> textures_;
    unsigned quadVao_ = 0;
    bool ready_ = false;
    RenderOptions options_;
};

} // namespace pm::rm
