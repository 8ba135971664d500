#pragma once
// Draws a scene of frames with OpenGL 3.3 into the current context: flat,
// Gouraud (lit at the vertices) or Phong (lit at every pixel) shading with the
// scene's ambient and directional lights, specular power per material,
// textures by u/v or by a chrome wrap, a background picture, translucent
// frames after opaque ones, and planar shadows.
#include <QImage>
#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>
#include <map>
#include <memory>
#include <vector>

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

// A mesh as the GPU takes it: interleaved position, normal, colour, power
// and u/v, triangles by index, grouped into one draw per texture.
struct MeshData {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    struct Range {
        int first = 0, count = 0;
    };
    std::vector<Range> ranges;
};

// A texture's picture as it was when the frame was taken.
struct TextureData {
    QImage image;
    int colors = 0, shades = 0;
};

// One frame of a scene taken apart from the scene: what it draws, where and
// how, so that it can be drawn on another thread while the scene changes.
struct DrawItem {
    std::shared_ptr<const MeshData> mesh;
    std::vector<std::shared_ptr<const TextureData>> textures; // by the mesh's ranges
    QMatrix4x4 model;
    bool frameColour = false, translucent = false, chrome = false;
    QVector4D colour;
    QVector3D chromeX, chromeY, chromeZ;
    QVector4D chromeUV;
    bool shadowsOnly = false; // a frame with shadows and no mesh
    struct Shadow {
        std::shared_ptr<const MeshData> mesh;
        QMatrix4x4 flatten;
    };
    std::vector<Shadow> shadows; // drawn after the frame's own meshes
};

struct DrawList {
    int width = 1, height = 1;
    Color background;
    std::shared_ptr<const TextureData> backgroundImage;
    QVector3D ambient, eye;
    std::vector<QVector3D> lightDirs, lightColours;
    QMatrix4x4 view, projection;
    RenderOptions options;
    std::vector<DrawItem> items;
};

// Takes the frame on the thread that owns the scene; meshes are prepared
// once and shared by every list that draws them.
DrawList snapshotScene(const Frame& scene, const Frame& camera, const Viewport& viewport, const RenderOptions& options);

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
    // Draws a list on any thread whose current context the renderer was initialised in.
    void render(const DrawList& list);
    // Frees the GL objects; the context must be current.
    void release();

private:
    struct GpuMesh {
        std::weak_ptr<const MeshData> source;
        unsigned vao = 0, vbo = 0, ebo = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const TextureData> source;
        unsigned id = 0;
        int variant = 0; // how its colours were reduced
    };
    GpuMesh& upload(const std::shared_ptr<const MeshData>& mesh);
    void deleteMesh(GpuMesh& mesh);
    // A range's triangles, first and count in indices.
    void drawRange(const MeshData::Range& range);
    void bindTexture(const std::shared_ptr<const TextureData>& texture);
    void drawBackground(const std::shared_ptr<const TextureData>& image);
    void draw(const DrawItem& item);
    void dropExpired();

    std::unique_ptr<QOpenGLShaderProgram> program_, background_;
    std::map<const MeshData*, GpuMesh> meshes_;
    std::map<const TextureData*, GpuTexture> textures_;
    unsigned quadVao_ = 0;
    bool ready_ = false;
    RenderOptions options_;
};

} // namespace pm::rm
