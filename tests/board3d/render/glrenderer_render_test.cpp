// The renderer's pixels on a real (virtual) display: Phong lights every
// pixel where Gouraud only lights the corners, textures follow the faces'
// u/v with the filter asked for, the mono model greys coloured light, and a
// background picture fills the view.
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include "platform/rm/glrenderer.h"

using namespace pm::rm;

namespace {

constexpr int kSize = 64;

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSurfaceFormat f;
        f.setVersion(3, 3);
        f.setProfile(QSurfaceFormat::CoreProfile);
        f.setDepthBufferSize(24);
        context.setFormat(f);
        ASSERT_TRUE(context.create());
        surface.setFormat(context.format());
        surface.create();
        ASSERT_TRUE(context.makeCurrent(&surface));
        QOpenGLFramebufferObjectFormat ff;
        ff.setAttachment(QOpenGLFramebufferObject::Depth);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, ff);
        ASSERT_TRUE(renderer.initialize());
        // A camera at z = -4 looking along +z, a light shining the same way.
        camera = scene.addChild();
        camera->setPosition(nullptr, {0, 0, -4});
        camera->setOrientation(nullptr, {0, 0, 1}, {0, 1, 0});
        Frame* light = scene.addChild();
        light->setOrientation(nullptr, {0, 0, 1}, {0, 1, 0});
        light->lights.push_back({LightType::Directional, {1, 1, 1, 1}});
        scene.background = {0, 0, 0, 1};
        quad = scene.addChild();
    }
    void TearDown() override {
        renderer.release();
        fbo.reset();
        context.doneCurrent();
    }

    // A square of side 2 at z = 0 facing the camera, corners at u/v 0 and 1.
    MeshPtr square(Color colour, float power) {
        auto m = std::make_shared<MeshBuilder>();
        m->vertices = {{{-1, 1, 0}, {0, 0, -1}, 0, 0},
                       {{1, 1, 0}, {0, 0, -1}, 1, 0},
                       {{1, -1, 0}, {0, 0, -1}, 1, 1},
                       {{-1, -1, 0}, {0, 0, -1}, 0, 1}};
        m->addPolygon({0, 1, 2, 3}, 0);
        Material mat;
        mat.diffuse = colour;
        mat.power = power;
        m->materials.push_back(mat);
        return m;
    }
    QImage draw(const RenderOptions& o) {
        Viewport vp(kSize, kSize);
        vp.setField(0.5f);
        fbo->bind();
        renderer.render(scene, *camera, vp, o);
        fbo->release();
        return fbo->toImage();
    }

    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    GlRenderer renderer;
    Frame scene;
    Frame* camera = nullptr;
    Frame* quad = nullptr;
};

TEST_F(GlRenderTest, PhongShowsTheHighlightThatGouraudMisses) {
    // Dim grey with a tight highlight in the middle: the corners see almost
    // none of it, so Gouraud, which lights only them, stays dim.
    quad->visuals.push_back(square({0.3f, 0.3f, 0.3f, 1}, 200));
    RenderOptions o;
    o.shadeMode = 1;
    const QImage gouraud = draw(o);
    o.shadeMode = 2;
    const QImage phong = draw(o);
    // Phong at the centre: 0.3 + 0.35 of highlight; Gouraud: the corners'
    // 0.3 and a trace of highlight.
    const QPoint centre(kSize / 2, kSize / 2);
    EXPECT_NEAR(qGray(phong.pixel(centre)), 0.65 * 255, 10);
    EXPECT_NEAR(qGray(gouraud.pixel(centre)), 0.32 * 255, 10);
}

TEST_F(GlRenderTest, TexturesFollowTheFacesCoordinatesAndTheFilter) {
    // Red on the left half, blue on the right, two texels wide.
    auto t = std::make_shared<Texture>();
    t->image = QImage(2, 1, QImage::Format_RGBA8888);
    t->image.setPixel(0, 0, qRgb(255, 0, 0));
    t->image.setPixel(1, 0, qRgb(0, 0, 255));
    MeshPtr m = square({1, 1, 1, 1}, 0);
    m->materials[0].textureImage = t;
    quad->visuals.push_back(m);
    RenderOptions o;
    o.shadeMode = 2;
    const QImage nearest = draw(o);
    const QRgb left = nearest.pixel(kSize / 2 - 12, kSize / 2), right = nearest.pixel(kSize / 2 + 12, kSize / 2);
    EXPECT_GT(qRed(left), 150);
    EXPECT_LT(qBlue(left), 40);
    EXPECT_GT(qBlue(right), 150);
    EXPECT_LT(qRed(right), 40);
    // Linear filtering blends the two texels where they meet, nearest keeps them apart.
    o.linearFilter = true;
    const QImage linear = draw(o);
    const QRgb seamNearest = nearest.pixel(kSize / 2 + 1, kSize / 2), seamLinear = linear.pixel(kSize / 2 + 1, kSize / 2);
    EXPECT_LT(std::min(qRed(seamNearest), qBlue(seamNearest)), 20);
    EXPECT_GT(std::min(qRed(seamLinear), qBlue(seamLinear)), 60);
    // A texture on the whole mesh replaces the material's.
    auto green = std::make_shared<Texture>();
    green->image = QImage(1, 1, QImage::Format_RGBA8888);
    green->image.fill(qRgb(0, 255, 0));
    m->textureImage = green;
    const QImage covered = draw(o);
    EXPECT_GT(qGreen(covered.pixel(kSize / 2 - 12, kSize / 2)), 150);
    EXPECT_LT(qRed(covered.pixel(kSize / 2 - 12, kSize / 2)), 40);
}

TEST_F(GlRenderTest, TheMonoModelLightsByBrightnessAndTheBackgroundPictureFillsTheView) {
    quad->visuals.push_back(square({1, 1, 1, 1}, 0));
    scene.children()[1]->lights[0].color = {0.9f, 0.3f, 0.3f, 1}; // a red light
    RenderOptions o;
    o.shadeMode = 2;
    const QRgb rgb = draw(o).pixel(kSize / 2, kSize / 2);
    EXPECT_GT(qRed(rgb), qBlue(rgb) + 80);
    o.rgb = false;
    const QRgb mono = draw(o).pixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(qRed(mono), qBlue(mono), 3);
    EXPECT_NEAR(qRed(mono), 255 * 0.5, 12); // (0.9 + 0.3 + 0.3) / 3
    // A texture of one shade shows as it is in the mono model, lit in RGB.
    auto flat = std::make_shared<Texture>();
    flat->image = QImage(1, 1, QImage::Format_RGBA8888);
    flat->image.fill(qRgb(200, 200, 200));
    flat->shades = 1;
    quad->visuals[0]->textureImage = flat;
    EXPECT_NEAR(qRed(draw(o).pixel(kSize / 2, kSize / 2)), 200, 4);
    o.rgb = true;
    EXPECT_NEAR(qRed(draw(o).pixel(kSize / 2, kSize / 2)), 200 * 0.9, 6);
    o.rgb = false;
    quad->visuals[0]->textureImage.reset();
    // The picture shows where no face is; its top row at the top.
    auto back = std::make_shared<Texture>();
    back->image = QImage(1, 2, QImage::Format_RGBA8888);
    back->image.setPixel(0, 0, qRgb(250, 250, 0));
    back->image.setPixel(0, 1, qRgb(0, 250, 250));
    scene.backgroundImage = back;
    o.rgb = true;
    const QImage withBack = draw(o);
    EXPECT_EQ(withBack.pixel(1, 1), qRgb(250, 250, 0));
    EXPECT_EQ(withBack.pixel(1, kSize - 2), qRgb(0, 250, 250));
}

} // namespace
