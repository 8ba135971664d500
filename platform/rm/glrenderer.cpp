/*
 * Draws a scene of frames with OpenGL in two stages. snapshotScene walks the frames, using caches
 * shared under a lock, and returns a DrawList of matrices, lights, mesh arrays and pictures;
 * GlRenderer::render then draws that list without looking at the frames again. The renderer keeps
 * GPU copies keyed by the address of the mesh or texture data, with a weak pointer to tell a
 * reused address, and deletes them once the data is gone. initialize has to succeed before more
 * than the clear is drawn, and it, render and release work on the current context.
 */
#include "platform/rm/glrenderer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace pm::rm {
namespace {

// Shared by both stages: Gouraud lights the vertices, Phong and flat the pixels.
const char* kLighting = R"(
uniform vec3 ambient;
uniform int lightCount;
uniform vec3 lightDir[4];
uniform vec3 lightCol[4];
uniform vec3 eye;
void lighting(vec3 p, vec3 n, float power, out vec3 diffuse, out vec3 specular) {
    vec3 v = normalize(eye - p);
    if (dot(n, v) < 0.0) n = -n;
    diffuse = ambient;
    specular = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 l = -normalize(lightDir[i]);
        float d = max(dot(n, l), 0.0);
        diffuse += lightCol[i] * d;
        if (power > 0.0 && d > 0.0)
            specular += lightCol[i] * 0.35 * pow(max(dot(n, normalize(l + v)), 0.0), power);
    }
}
)";

// The attribute locations match the 13 floats that prepareMesh writes for each vertex. flatten
// acts after model, in world space, and is the identity except while shadows are drawn. In mode 1
// the light is worked out here and interpolated; in the other modes the fragment stage does it,
// and the 1 and 0 written here go unused.
const char* kVertex = R"(
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 nrm;
layout(location = 2) in vec4 col;
layout(location = 3) in float power;
layout(location = 4) in vec2 uv;
uniform mat4 model;
uniform mat4 view;
uniform mat4 proj;
uniform mat4 flatten;
uniform int shadeMode;
out vec3 wpos;
out vec3 wnrm;
out vec4 vcol;
out float vpow;
out vec2 vuv;
out vec3 gDiffuse;
out vec3 gSpec;
void main() {
    vec4 w = flatten * model * vec4(pos, 1.0);
    wpos = w.xyz;
    wnrm = mat3(model) * nrm;
    vcol = col;
    vpow = power;
    vuv = uv;
    gDiffuse = vec3(1.0);
    gSpec = vec3(0.0);
    if (shadeMode == 1) lighting(wpos, normalize(wnrm), power, gDiffuse, gSpec);
    gl_Position = proj * view * w;
}
)";

const char* kFragment = R"(
in vec3 wpos;
in vec3 wnrm;
in vec4 vcol;
in float vpow;
in vec2 vuv;
in vec3 gDiffuse;
in vec3 gSpec;
uniform int useFrameColour;
uniform vec4 frameColour;
uniform int shadow;
uniform int shadeMode;
uniform int textured;
uniform sampler2D tex;
uniform int chrome;
uniform vec3 chromeX;
uniform vec3 chromeY;
uniform vec3 chromeZ;
uniform vec4 chromeUV;
uniform int shades;
uniform int ditherOn;
uniform int unlit;
out vec4 outColour;
float bayer(vec2 p) {
    int x = int(mod(p.x, 4.0)), y = int(mod(p.y, 4.0));
    int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    return (float(m[y * 4 + x]) + 0.5) / 16.0;
}
void main() {
    if (shadow == 1) { outColour = vec4(0.0, 0.0, 0.0, 0.45); return; }
    vec4 base = useFrameColour == 1 ? frameColour : vcol;
    vec3 n = shadeMode == 0 ? normalize(cross(dFdx(wpos), dFdy(wpos))) : normalize(wnrm);
    if (textured == 1) {
        vec2 st = vuv;
        if (chrome == 1) {
            vec3 v = normalize(wpos - eye);
            vec3 nn = dot(n, v) > 0.0 ? -n : n;
            vec3 r = reflect(v, nn);
            vec3 w = vec3(dot(r, chromeX), dot(r, chromeY), dot(r, chromeZ));
            float m = max(2.0 * sqrt(w.x * w.x + w.y * w.y + (w.z + 1.0) * (w.z + 1.0)), 1e-6);
            st = chromeUV.xy + chromeUV.zw * vec2(w.x / m + 0.5, w.y / m + 0.5);
        }
        base *= texture(tex, st);
    }
    vec3 diffuse, specular;
    if (shadeMode == 1) {
        diffuse = gDiffuse;
        specular = gSpec;
    } else {
        lighting(wpos, n, vpow, diffuse, specular);
    }
    // A texture of one shade shows as it is, whatever the light.
    vec3 c = unlit == 1 ? base.rgb : min(base.rgb * diffuse + specular, vec3(1.0));
    if (shades > 1) {
        float levels = float(shades - 1);
        float offset = ditherOn == 1 ? bayer(gl_FragCoord.xy) : 0.5;
        c = floor(c * levels + offset) / levels;
    }
    outColour = vec4(c, base.a);
}
)";

// Vertex numbers 0 to 3 become the corners of a strip over the whole viewport, with no vertex
// buffer: 1 gives (1, -1) and 2 gives (-1, 1). The second texture coordinate is 0 at the top,
// because the picture's upper row is uploaded first.
const char* kBackgroundVertex = R"(#version 330 core
out vec2 st;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID >> 1) * 2 - 1));
    st = vec2(0.5 + 0.5 * p.x, 0.5 - 0.5 * p.y);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kBackgroundFragment = R"(#version 330 core
in vec2 st;
uniform sampler2D tex;
out vec4 outColour;
void main() { outColour = vec4(texture(tex, st).rgb, 1.0); }
)";

QOpenGLExtraFunctions& gl() { return *QOpenGLContext::currentContext()->extraFunctions(); }

const std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// #version has to stand first in the source, and the lighting function before the body that calls
// it. The fragment body also takes its eye uniform from there.
QString stage(const char* body, bool withLighting) {
    QString s = QStringLiteral("#version 330 core\n");
    if (withLighting) s += QString::fromLatin1(kLighting);
    return s + QString::fromLatin1(body);
}

// The texture of a face: the mesh's own for every face, else its material's.
const TexturePtr& faceTexture(const MeshBuilder& mesh, const Triangle& t) {
    static const TexturePtr none;
    if (mesh.textureImage) return mesh.textureImage;
    if (t.material >= 0 && t.material < static_cast<int>(mesh.materials.size()))
        return mesh.materials[static_cast<size_t>(t.material)].textureImage;
    return none;
}

// A light's colour in the model: the mono model keeps its brightness only.
QVector3D modelColour(const Color& c, bool rgb) {
    if (rgb) return {c.r, c.g, c.b};
    const float grey = (c.r + c.g + c.b) / 3;
    return {grey, grey, grey};
}

} // namespace

namespace {

// Prepared meshes and taken textures, by the mesh or texture they came from;
// a mesh whose own texture changes is prepared again.
struct PreparedMesh {
    // Weak, so the cache keeps no mesh alive and can tell a new mesh at an old address.
    std::weak_ptr<MeshBuilder> source;
    const Texture* meshTexture = nullptr;
    std::shared_ptr<const MeshData> data;
    std::vector<TexturePtr> textures; // by range
};
struct TakenTexture {
    std::weak_ptr<Texture> source;
    qint64 key = 0;
    std::shared_ptr<const TextureData> data;
};
struct SnapshotCaches {
    std::mutex lock;
    std::map<const MeshBuilder*, PreparedMesh> meshes;
    std::map<const Texture*, TakenTexture> textures;
    int sincePrune = 0;
};

SnapshotCaches& caches() {
    static SnapshotCaches c;
    return c;
}

// Builds one vertex array and one index array, with the triangles grouped by texture so that each
// texture needs a single range and a single draw call. textures and ranges grow together, one
// entry each.
PreparedMesh prepareMesh(const MeshPtr& mesh) {
    std::vector<size_t> order(mesh->triangles.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so faces of one texture keep the mesh's order. std::less orders unrelated pointers,
    // which the plain operator need not do.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::less<const Texture*>()(faceTexture(*mesh, mesh->triangles[a]).get(),
                                           faceTexture(*mesh, mesh->triangles[b]).get());
    });
    PreparedMesh p;
    p.source = mesh;
    p.meshTexture = mesh->textureImage.get();
    auto d = std::make_shared<MeshData>();
    std::vector<float>& data = d->vertices;
    std::vector<uint32_t>& indices = d->indices;
    indices.reserve(mesh->triangles.size() * 3);
    std::unordered_map<uint64_t, uint32_t> emitted;
    emitted.reserve(mesh->vertices.size() * 2);
    for (size_t k = 0; k < order.size(); ++k) {
        const Triangle& t = mesh->triangles[order[k]];
        const TexturePtr& tex = faceTexture(*mesh, t);
        if (d->ranges.empty() || p.textures.back() != tex) {
            // first counts indices, not triangles: a range that opens at triangle 5 starts at
            // index 15.
            d->ranges.push_back({static_cast<int>(k * 3), 0});
            p.textures.push_back(tex);
        }
        d->ranges.back().count += 3;
        const Material* m = t.material >= 0 && t.material < static_cast<int>(mesh->materials.size())
                                ? &mesh->materials[static_cast<size_t>(t.material)]
                                : nullptr;
        Color c = m ? m->diffuse : mesh->color;
        // A face without a material borrows the first material's power; 0 turns the highlight off
        // in the shader.
        float power = m ? m->power : (mesh->materials.empty() ? 0 : mesh->materials[0].power);
        for (uint32_t i : t.v) {
            // Colour and power are stored per vertex, so a vertex used by two materials is written
            // once for each. Adding 1 lets -1, no material, become 0: vertex 5 of material 2 has 5
            // in the upper half and 3 in the lower.
            const uint64_t key = (uint64_t{i} << 32) | static_cast<uint32_t>(t.material + 1);
            // The next free number: with 26 floats written, the new vertex is number 2. If the key
            // is known, the earlier number is used again.
            auto [at, fresh] = emitted.try_emplace(key, static_cast<uint32_t>(data.size() / 13));
            if (fresh) {
                const Vertex& v = mesh->vertices[i];
                data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                         v.normal.z, c.r, c.g, c.b, c.a, power, v.u, v.v});
            }
            indices.push_back(at->second);
        }
    }
    p.data = std::move(d);
    return p;
}

// Both called with the caches locked.
const PreparedMesh& preparedMesh(SnapshotCaches& c, const MeshPtr& mesh) {
    PreparedMesh& p = c.meshes[mesh.get()];
    if (p.source.lock() != mesh || p.meshTexture != mesh->textureImage.get()) p = prepareMesh(mesh);
    return p;
}

std::shared_ptr<const TextureData> takenTexture(SnapshotCaches& c, const TexturePtr& texture) {
    if (!texture || texture->image.isNull()) return {};
    TakenTexture& t = c.textures[texture.get()];
    if (t.source.lock() != texture || t.key != texture->image.cacheKey() || !t.data) {
        t.source = texture;
        t.key = texture->image.cacheKey();
        // Copying a QImage shares its pixels until one side is written, so this is cheap and a
        // later change to the texture leaves the snapshot alone. The new object also has no GPU
        // copy yet, which makes the renderer upload it.
        t.data = std::make_shared<const TextureData>(TextureData{texture->image, texture->colors, texture->shades});
    }
    return t.data;
}

void pruneCaches(SnapshotCaches& c) {
    if (++c.sincePrune < 64) return;
    c.sincePrune = 0;
    std::erase_if(c.meshes, [](const auto& e) { return e.second.source.expired(); });
    std::erase_if(c.textures, [](const auto& e) { return e.second.source.expired(); });
}

QMatrix4x4 qMatrix(const std::array<float, 16>& m) { return QMatrix4x4(m.data()).transposed(); }

// A frame's own items go in before its children's, and the list keeps that order through both
// drawing passes. The caller holds the cache lock.
void takeFrame(SnapshotCaches& c, const Frame& f, DrawList& list) {
    if (!f.visuals.empty() || !f.shadows.empty()) {
        DrawItem base;
        // Only the frame's own colour can make an item translucent; alpha in the mesh colours does
        // not count. An alpha of 0.999 or more is taken as opaque.
        base.translucent = f.materialMode == MaterialMode::FromFrame && f.color.a < 0.999f;
        base.model = qMatrix(f.world().glMatrix());
        base.frameColour = f.materialMode == MaterialMode::FromFrame;
        base.colour = QVector4D(f.color.r, f.color.g, f.color.b, f.color.a);
        if (f.wrap) {
            // The axes are worked out once here in world space, and the fragment stage does for
            // each pixel what ChromeWrap::map does for one direction.
            const Transform ref = f.wrap->reference ? f.wrap->reference->world() : Transform{};
            auto axes = axesFromDirUp(ref.rotate(f.wrap->direction), ref.rotate(f.wrap->up));
            base.chrome = true;
            base.chromeX = QVector3D(axes[0].x, axes[0].y, axes[0].z);
            base.chromeY = QVector3D(axes[1].x, axes[1].y, axes[1].z);
            base.chromeZ = QVector3D(axes[2].x, axes[2].y, axes[2].z);
            base.chromeUV = QVector4D(f.wrap->originU, f.wrap->originV, f.wrap->scaleU, f.wrap->scaleV);
        }
        const size_t first = list.items.size();
        for (const MeshPtr& m : f.visuals) {
            if (!m) continue;
            const PreparedMesh& p = preparedMesh(c, m);
            DrawItem item = base;
            item.mesh = p.data;
            // Kept parallel to the ranges; an empty pointer stands for a range without a picture.
            for (const TexturePtr& t : p.textures) item.textures.push_back(takenTexture(c, t));
            list.items.push_back(std::move(item));
        }
        if (!f.shadows.empty() && !base.translucent) {
            // Shadows hang on the frame's last item so that they are drawn after all its meshes. A
            // frame that added no mesh gets a bare item, which carries the model matrix and the
            // shadows.
            if (list.items.size() == first) {
                list.items.push_back(base);
                list.items.back().shadowsOnly = true;
            }
            DrawItem& last = list.items.back();
            for (const auto& s : f.shadows) {
                if (!s || !s->mesh || !s->light) continue;
                // The shader applies this after the frame's model matrix, so a shadow mesh is
                // placed by the frame that lists it and then pressed onto the plane.
                last.shadows.push_back(
                    {preparedMesh(c, s->mesh).data, qMatrix(planarShadowMatrix(s->light->world().axes[2], s->point, s->normal))});
            }
        }
    }
    for (const auto& child : f.children()) takeFrame(c, *child, list);
}

} // namespace

DrawList snapshotScene(const Frame& scene, const Frame& camera, const Viewport& viewport, const RenderOptions& options) {
    DrawList list;
    list.width = viewport.width();
    list.height = viewport.height();
    list.background = scene.background;
    list.options = options;
    // Lights: ambient colours add up; directional ones shine along their frame's z.
    std::function<void(const Frame&)> gather = [&](const Frame& fr) {
        for (const Light& l : fr.lights) {
            if (l.type == LightType::Ambient) {
                list.ambient += modelColour(l.color, options.rgb);
            } else if (list.lightDirs.size() < 4) {
                // Four is the size of the shader's light arrays; further directional lights are
                // left out, in the order of the walk, a frame before its children.
                Vec3 d = fr.world().axes[2];
                list.lightDirs.emplace_back(d.x, d.y, d.z);
                list.lightColours.push_back(modelColour(l.color, options.rgb));
            }
        }
        for (const auto& c : fr.children()) gather(*c);
    };
    gather(scene);
    Transform cam = camera.world();
    list.eye = QVector3D(cam.origin.x, cam.origin.y, cam.origin.z);
    list.view = qMatrix(cam.inverse().glMatrix());
    list.projection = qMatrix(viewport.projection());
    SnapshotCaches& c = caches();
    // Held until the list is complete. The mesh and texture data the list points to is shared and
    // constant, so drawing it later needs no lock.
    std::lock_guard hold(c.lock);
    pruneCaches(c);
    list.backgroundImage = takenTexture(c, scene.backgroundImage);
    takeFrame(c, scene, list);
    return list;
}

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::initialize() {
    program_ = std::make_unique<QOpenGLShaderProgram>();
    background_ = std::make_unique<QOpenGLShaderProgram>();
    // The chain stops at the first stage that fails to compile or link, and render then only
    // clears.
    ready_ = program_->addShaderFromSourceCode(QOpenGLShader::Vertex, stage(kVertex, true)) &&
             program_->addShaderFromSourceCode(QOpenGLShader::Fragment, stage(kFragment, true)) && program_->link() &&
             background_->addShaderFromSourceCode(QOpenGLShader::Vertex, kBackgroundVertex) &&
             background_->addShaderFromSourceCode(QOpenGLShader::Fragment, kBackgroundFragment) &&
             background_->link();
    // A core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes.
    if (ready_) gl().glGenVertexArrays(1, &quadVao_);
    return ready_;
}

void GlRenderer::release() {
    if (!QOpenGLContext::currentContext()) return;
    for (auto& [key, m] : meshes_) deleteMesh(m);
    meshes_.clear();
    for (auto& [key, t] : textures_) gl().glDeleteTextures(1, &t.id);
    textures_.clear();
    if (quadVao_) gl().glDeleteVertexArrays(1, &quadVao_);
    quadVao_ = 0;
    program_.reset();
    background_.reset();
    ready_ = false;
}

GlRenderer::GpuMesh& GlRenderer::upload(const std::shared_ptr<const MeshData>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        if (it->second.source.lock() == mesh) return it->second;
        // Another mesh came where a deleted one was.
        deleteMesh(it->second);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = mesh;
    auto& f = gl();
    f.glGenVertexArrays(1, &g.vao);
    // Bound first, because the attribute layout and the index buffer binding set below are
    // recorded in it; drawing later needs just this one bind.
    f.glBindVertexArray(g.vao);
    f.glGenBuffers(1, &g.vbo);
    f.glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(float)),
                   mesh->vertices.data(), GL_STATIC_DRAW);
    f.glGenBuffers(1, &g.ebo);
    f.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    f.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    const int stride = 13 * sizeof(float);
    // Locations 0 to 4: position, normal, colour, power, texture coordinates. They start at bytes
    // 0, 12, 24, 40 and 44 of the 52 in a vertex.
    const int sizes[5] = {3, 3, 4, 1, 2};
    int offset = 0;
    for (int a = 0; a < 5; ++a) {
        f.glEnableVertexAttribArray(static_cast<GLuint>(a));
        f.glVertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(static_cast<intptr_t>(offset * sizeof(float))));
        offset += sizes[a];
    }
    f.glBindVertexArray(0);
    return meshes_[mesh.get()] = std::move(g);
}

void GlRenderer::deleteMesh(GpuMesh& m) {
    gl().glDeleteBuffers(1, &m.vbo);
    gl().glDeleteBuffers(1, &m.ebo);
    gl().glDeleteVertexArrays(1, &m.vao);
}

void GlRenderer::drawRange(const MeshData::Range& r) {
    // The last argument is a byte offset into the bound index buffer: first 15 is byte 60.
    gl().glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<intptr_t>(r.first) * sizeof(uint32_t)));
}

void GlRenderer::bindTexture(const std::shared_ptr<const TextureData>& texture) {
    auto& f = gl();
    // The mono model keeps a limited number of colours of each picture.
    const int colors = texture->colors > 0 ? texture->colors : options_.textureColors;
    // Tells which form of the picture was uploaded: 0 for full colour, 33 for 16 colours without
    // dithering and 34 with. A change of these options so leads to a new upload.
    const int variant = options_.rgb ? 0 : 1 + 2 * colors + (options_.dither ? 1 : 0);
    GpuTexture& t = textures_[texture.get()];
    if (t.source.lock() != texture || t.variant != variant || t.id == 0) {
        if (t.id) f.glDeleteTextures(1, &t.id);
        QImage pixels = options_.rgb ? texture->image.convertToFormat(QImage::Format_RGBA8888)
                                     : reduceColors(texture->image, colors, options_.dither);
        f.glGenTextures(1, &t.id);
        f.glBindTexture(GL_TEXTURE_2D, t.id);
        f.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels.constBits());
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        t.source = texture;
        t.variant = variant;
    }
    f.glActiveTexture(GL_TEXTURE0);
    f.glBindTexture(GL_TEXTURE_2D, t.id);
    // Set at each bind, as the filter can change without a new upload. GL's default minifying
    // filter wants mipmaps, and none are made here.
    const GLint filter = options_.linearFilter ? GL_LINEAR : GL_NEAREST;
    f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GlRenderer::drawBackground(const std::shared_ptr<const TextureData>& image) {
    if (!image || image->image.isNull()) return;
    auto& f = gl();
    background_->bind();
    bindTexture(image);
    background_->setUniformValue("tex", 0);
    // The picture must neither be tested against depth nor leave any, so that the whole scene
    // draws over it. render turns the test on again.
    f.glDisable(GL_DEPTH_TEST);
    f.glDepthMask(GL_FALSE);
    f.glBindVertexArray(quadVao_);
    f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    f.glBindVertexArray(0);
    f.glDepthMask(GL_TRUE);
    background_->release();
}

// Expects program_ bound and the scene's uniforms set by render. It puts the switches for picture,
// chrome and shadow back to off, so one item's state does not reach the next.
void GlRenderer::draw(const DrawItem& item) {
    program_->setUniformValue("model", item.model);
    program_->setUniformValue("useFrameColour", item.frameColour ? 1 : 0);
    program_->setUniformValue("frameColour", item.colour);
    if (item.chrome) {
        program_->setUniformValue("chromeX", item.chromeX);
        program_->setUniformValue("chromeY", item.chromeY);
        program_->setUniformValue("chromeZ", item.chromeZ);
        program_->setUniformValue("chromeUV", item.chromeUV);
    }
    program_->setUniformValue("chrome", item.chrome ? 1 : 0);
    if (!item.shadowsOnly && item.mesh) {
        GpuMesh& g = upload(item.mesh);
        gl().glBindVertexArray(g.vao);
        for (size_t k = 0; k < item.mesh->ranges.size(); ++k) {
            const auto& texture = k < item.textures.size() ? item.textures[k] : nullptr;
            const bool textured = texture && !texture->image.isNull();
            if (textured) bindTexture(texture);
            program_->setUniformValue("textured", textured ? 1 : 0);
            program_->setUniformValue("unlit", textured && !options_.rgb && texture->shades == 1 ? 1 : 0);
            drawRange(item.mesh->ranges[k]);
        }
    }
    program_->setUniformValue("textured", 0);
    program_->setUniformValue("unlit", 0);
    program_->setUniformValue("chrome", 0);
    if (!item.shadows.empty()) {
        // Shadows blend over the board without writing depth, slightly in front.
        gl().glEnable(GL_BLEND);
        gl().glDepthMask(GL_FALSE);
        gl().glEnable(GL_POLYGON_OFFSET_FILL);
        gl().glPolygonOffset(-1, -1);
        program_->setUniformValue("shadow", 1);
        for (const auto& s : item.shadows) {
            program_->setUniformValue("flatten", s.flatten);
            GpuMesh& g = upload(s.mesh);
            gl().glBindVertexArray(g.vao);
            for (const auto& r : s.mesh->ranges) drawRange(r);
        }
        // Left in place, the last shadow's matrix would flatten the items drawn after it.
        program_->setUniformValue("flatten", QMatrix4x4(kIdentity.data()));
        program_->setUniformValue("shadow", 0);
        gl().glDisable(GL_POLYGON_OFFSET_FILL);
        // This ends with depth writes on and blending off, the state of the opaque pass. takeFrame
        // gives translucent items no shadows, so the second pass does not lose its state here.
        gl().glDepthMask(GL_TRUE);
        gl().glDisable(GL_BLEND);
    }
}

// Deleting GL names takes a current context, so it is done at the next render and not when the
// data itself goes.
void GlRenderer::dropExpired() {
    auto& f = gl();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            deleteMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            f.glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::render(Frame& scene, const Frame& camera, const Viewport& viewport, int shadeMode) {
    RenderOptions o;
    o.shadeMode = shadeMode;
    render(scene, camera, viewport, o);
}

void GlRenderer::render(Frame& scene, const Frame& camera, const Viewport& viewport, const RenderOptions& options) {
    render(snapshotScene(scene, camera, viewport, options));
}

void GlRenderer::render(const DrawList& list) {
    auto& f = gl();
    const RenderOptions& options = list.options;
    options_ = options;
    const Color bg = list.background;
    f.glViewport(0, 0, list.width, list.height);
    f.glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear obeys the depth mask, so each part that turns depth writes off turns them on again
    // when done.
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    dropExpired();
    drawBackground(list.backgroundImage);
    f.glEnable(GL_DEPTH_TEST);
    f.glDisable(GL_CULL_FACE);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_->bind();
    program_->setUniformValue("ambient", list.ambient);
    program_->setUniformValue("lightCount", static_cast<int>(list.lightDirs.size()));
    if (!list.lightDirs.empty()) {
        program_->setUniformValueArray("lightDir", list.lightDirs.data(), static_cast<int>(list.lightDirs.size()));
        program_->setUniformValueArray("lightCol", list.lightColours.data(), static_cast<int>(list.lightColours.size()));
    }
    program_->setUniformValue("eye", list.eye);
    program_->setUniformValue("view", list.view);
    program_->setUniformValue("proj", list.projection);
    program_->setUniformValue("flatten", QMatrix4x4(kIdentity.data()));
    program_->setUniformValue("shadow", 0);
    program_->setUniformValue("textured", 0);
    program_->setUniformValue("unlit", 0);
    program_->setUniformValue("chrome", 0);
    program_->setUniformValue("tex", 0);
    program_->setUniformValue("shadeMode", std::clamp(options.shadeMode, 0, 2));
    program_->setUniformValue("shades", options.rgb ? 0 : options.shades);
    program_->setUniformValue("ditherOn", options.dither ? 1 : 0);
    for (const DrawItem& item : list.items)
        if (!item.translucent) draw(item);
    f.glEnable(GL_BLEND);
    // Translucent items are still hidden by nearer opaque ones, but write no depth, so they do not
    // cut each other out. They blend in list order.
    f.glDepthMask(GL_FALSE);
    for (const DrawItem& item : list.items)
        if (item.translucent) draw(item);
    f.glDepthMask(GL_TRUE);
    f.glDisable(GL_BLEND);
    f.glBindVertexArray(0);
    program_->release();
}

} // namespace pm::rm
