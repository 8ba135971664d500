#include "platform/rm/glrenderer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <functional>
#include <vector>

namespace pm::rm {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 nrm;
layout(location = 2) in vec4 col;
layout(location = 3) in float power;
uniform mat4 model;
uniform mat4 view;
uniform mat4 proj;
uniform mat4 flatten;
out vec3 wpos;
out vec3 wnrm;
out vec4 vcol;
out float vpow;
void main() {
    vec4 w = flatten * model * vec4(pos, 1.0);
    wpos = w.xyz;
    wnrm = mat3(model) * nrm;
    vcol = col;
    vpow = power;
    gl_Position = proj * view * w;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 wpos;
in vec3 wnrm;
in vec4 vcol;
in float vpow;
uniform vec3 ambient;
uniform int lightCount;
uniform vec3 lightDir[4];
uniform vec3 lightCol[4];
uniform vec3 eye;
uniform int useFrameColour;
uniform vec4 frameColour;
uniform int shadow;
uniform int flatShade;
out vec4 outColour;
void main() {
    if (shadow == 1) { outColour = vec4(0.0, 0.0, 0.0, 0.45); return; }
    vec4 base = useFrameColour == 1 ? frameColour : vcol;
    vec3 n = flatShade == 1 ? normalize(cross(dFdx(wpos), dFdy(wpos))) : normalize(wnrm);
    vec3 v = normalize(eye - wpos);
    if (dot(n, v) < 0.0) n = -n;
    vec3 c = ambient * base.rgb;
    for (int i = 0; i < lightCount; ++i) {
        vec3 l = -normalize(lightDir[i]);
        float d = max(dot(n, l), 0.0);
        c += lightCol[i] * base.rgb * d;
        if (vpow > 0.0 && d > 0.0)
            c += lightCol[i] * 0.35 * pow(max(dot(n, normalize(l + v)), 0.0), vpow);
    }
    outColour = vec4(min(c, vec3(1.0)), base.a);
}
)";

QOpenGLExtraFunctions& gl() { return *QOpenGLContext::currentContext()->extraFunctions(); }

const std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

bool GlRenderer::initialize() {
    program_ = std::make_unique<QOpenGLShaderProgram>();
    ready_ = program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex) &&
             program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment) && program_->link();
    return ready_;
}

void GlRenderer::release() {
    if (!QOpenGLContext::currentContext()) return;
    for (auto& [key, m] : meshes_) {
        gl().glDeleteBuffers(1, &m.vbo);
        gl().glDeleteVertexArrays(1, &m.vao);
    }
    meshes_.clear();
    program_.reset();
    ready_ = false;
}

GlRenderer::GpuMesh& GlRenderer::upload(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh);
    if (it != meshes_.end()) return it->second;
    // One vertex per triangle corner: position, normal, colour, power.
    std::vector<float> data;
    data.reserve(mesh->triangles.size() * 3 * 11);
    for (const Triangle& t : mesh->triangles) {
        const Material* m = t.material >= 0 && t.material < static_cast<int>(mesh->materials.size())
                                ? &mesh->materials[t.material]
                                : nullptr;
        Color c = m ? m->diffuse : mesh->color;
        float power = m ? m->power : (mesh->materials.empty() ? 0 : mesh->materials[0].power);
        for (uint32_t i : t.v) {
            const Vertex& v = mesh->vertices[i];
            data.insert(data.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                     c.r, c.g, c.b, c.a, power});
        }
    }
    GpuMesh g;
    g.count = static_cast<int>(mesh->triangles.size() * 3);
    auto& f = gl();
    f.glGenVertexArrays(1, &g.vao);
    f.glBindVertexArray(g.vao);
    f.glGenBuffers(1, &g.vbo);
    f.glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                   GL_STATIC_DRAW);
    const int stride = 11 * sizeof(float);
    const int sizes[4] = {3, 3, 4, 1};
    int offset = 0;
    for (int a = 0; a < 4; ++a) {
        f.glEnableVertexAttribArray(a);
        f.glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(static_cast<intptr_t>(offset * sizeof(float))));
        offset += sizes[a];
    }
    f.glBindVertexArray(0);
    return meshes_[mesh] = g;
}

void GlRenderer::draw(const Frame& f, bool translucentPass) {
    bool translucent = f.materialMode == MaterialMode::FromFrame && f.color.a < 0.999f;
    if (translucent == translucentPass && (!f.visuals.empty() || !f.shadows.empty())) {
        auto model = f.world().glMatrix();
        program_->setUniformValue("model", QMatrix4x4(model.data()).transposed());
        program_->setUniformValue("useFrameColour", f.materialMode == MaterialMode::FromFrame ? 1 : 0);
        program_->setUniformValue("frameColour", QVector4D(f.color.r, f.color.g, f.color.b, f.color.a));
        for (const MeshPtr& m : f.visuals) {
            GpuMesh& g = upload(m);
            gl().glBindVertexArray(g.vao);
            gl().glDrawArrays(GL_TRIANGLES, 0, g.count);
        }
        if (!translucentPass && !f.shadows.empty()) {
            // Shadows blend over the board without writing depth, slightly in front.
            gl().glEnable(GL_BLEND);
            gl().glDepthMask(GL_FALSE);
            gl().glEnable(GL_POLYGON_OFFSET_FILL);
            gl().glPolygonOffset(-1, -1);
            program_->setUniformValue("shadow", 1);
            for (const auto& s : f.shadows) {
                if (!s || !s->mesh || !s->light) continue;
                auto flat = planarShadowMatrix(s->light->world().axes[2], s->point, s->normal);
                program_->setUniformValue("flatten", QMatrix4x4(flat.data()).transposed());
                GpuMesh& g = upload(s->mesh);
                gl().glBindVertexArray(g.vao);
                gl().glDrawArrays(GL_TRIANGLES, 0, g.count);
            }
            program_->setUniformValue("flatten", QMatrix4x4(kIdentity.data()));
            program_->setUniformValue("shadow", 0);
            gl().glDisable(GL_POLYGON_OFFSET_FILL);
            gl().glDepthMask(GL_TRUE);
            gl().glDisable(GL_BLEND);
        }
    }
    for (const auto& c : f.children()) draw(*c, translucentPass);
}

void GlRenderer::render(Frame& scene, const Frame& camera, const Viewport& viewport, int shadeMode) {
    auto& f = gl();
    Color bg = scene.background;
    f.glViewport(0, 0, viewport.width(), viewport.height());
    f.glClearColor(bg.r, bg.g, bg.b, 1);
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->first.expired()) {
            f.glDeleteBuffers(1, &it->second.vbo);
            f.glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    f.glEnable(GL_DEPTH_TEST);
    f.glDisable(GL_CULL_FACE);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_->bind();
    // Lights: ambient colours add up; directional ones shine along their frame's z.
    QVector3D ambient(0, 0, 0);
    std::vector<QVector3D> dirs, cols;
    std::function<void(const Frame&)> gather = [&](const Frame& fr) {
        for (const Light& l : fr.lights) {
            if (l.type == LightType::Ambient) {
                ambient += QVector3D(l.color.r, l.color.g, l.color.b);
            } else if (dirs.size() < 4) {
                Vec3 d = fr.world().axes[2];
                dirs.emplace_back(d.x, d.y, d.z);
                cols.emplace_back(l.color.r, l.color.g, l.color.b);
            }
        }
        for (const auto& c : fr.children()) gather(*c);
    };
    gather(scene);
    program_->setUniformValue("ambient", ambient);
    program_->setUniformValue("lightCount", static_cast<int>(dirs.size()));
    if (!dirs.empty()) {
        program_->setUniformValueArray("lightDir", dirs.data(), static_cast<int>(dirs.size()));
        program_->setUniformValueArray("lightCol", cols.data(), static_cast<int>(cols.size()));
    }
    Transform cam = camera.world();
    program_->setUniformValue("eye", QVector3D(cam.origin.x, cam.origin.y, cam.origin.z));
    auto view = cam.inverse().glMatrix();
    auto proj = viewport.projection();
    program_->setUniformValue("view", QMatrix4x4(view.data()).transposed());
    program_->setUniformValue("proj", QMatrix4x4(proj.data()).transposed());
    program_->setUniformValue("flatten", QMatrix4x4(kIdentity.data()));
    program_->setUniformValue("shadow", 0);
    program_->setUniformValue("flatShade", shadeMode == 0 ? 1 : 0);
    draw(scene, false);
    f.glEnable(GL_BLEND);
    f.glDepthMask(GL_FALSE);
    draw(scene, true);
    f.glDepthMask(GL_TRUE);
    f.glDisable(GL_BLEND);
    f.glBindVertexArray(0);
    program_->release();
}

} // namespace pm::rm
