// Frames, picking and shadow projection of the retained-mode layer.
#include <gtest/gtest.h>

#include "platform/rm/frame.h"
#include "platform/rm/viewport.h"

using namespace pm::rm;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

MeshPtr unitQuad() {
    auto m = std::make_shared<MeshBuilder>();
    for (Vec3 p : {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0}, Vec3{-0.5f, 0.5f, 0}})
        m->vertices.push_back(Vertex{p, {}});
    m->addPolygon({0, 1, 2, 3});
    m->generateNormals();
    return m;
}

} // namespace

TEST(RmFrame, LeftHandedAxesFromDirectionAndUp) {
    // Looking along +z with y up, x points right: x = y × z.
    auto axes = axesFromDirUp({0, 0, 1}, {0, 1, 0});
    expectNear(axes[0], {1, 0, 0});
    // A black piece turned with dir (0,0,1), up (0,-1,0) has x mirrored to -x.
    axes = axesFromDirUp({0, 0, 1}, {0, -1, 0});
    expectNear(axes[0], {-1, 0, 0});
    // An up vector that is not normal to the direction is straightened.
    axes = axesFromDirUp({0, 1, 1}, {0, 1, 0});
    EXPECT_NEAR(dot(axes[1], axes[2]), 0, 1e-5f);
}

TEST(RmFrame, PositionsAndOrientationsRelativeToOtherFrames) {
    Frame scene;
    Frame* board = scene.addChild();
    board->setOrientation(&scene, {0, 1, 1}, {0, 1, 0});
    board->setPosition(&scene, {1, 2, 3});
    Frame* piece = board->addChild();
    piece->setPosition(board, {0.5f, -1.5f, 0.4f});
    expectNear(piece->position(board), {0.5f, -1.5f, 0.4f});
    Vec3 w = piece->position(&scene);
    expectNear(board->world().toInner(w), {0.5f, -1.5f, 0.4f});
    // Placing in scene terms and reading back in scene terms agree.
    piece->setPosition(&scene, {4, 5, 6});
    expectNear(piece->position(&scene), {4, 5, 6});
    Vec3 d, u;
    board->orientation(&scene, d, u);
    expectNear(d, normalized(Vec3{0, 1, 1}));
    EXPECT_TRUE(board->removeChild(piece));
    EXPECT_FALSE(board->removeChild(piece));
    EXPECT_TRUE(board->children().empty());
}

TEST(RmFrame, MoveAppliesVelocityAndRotationPerStep) {
    Frame scene;
    Frame* camera = scene.addChild();
    camera->setPosition(&scene, {0, 0, 12});
    camera->setVelocity(&scene, {0.25f, 0, 0});
    scene.move(1);
    scene.move(1);
    expectNear(camera->position(&scene), {0.5f, 0, 12});
    camera->setVelocity(&scene, {});
    scene.move(1);
    expectNear(camera->position(&scene), {0.5f, 0, 12});

    Frame* board = scene.addChild();
    board->setRotation(&scene, {0, 0, 1}, 3.14159265f / 2);
    scene.move(1);
    expectNear(board->world().axes[0], {0, 1, 0});
    int calls = 0;
    board->moveCallback = [&](Frame&) { ++calls; };
    board->setRotation(&scene, {0, 0, 1}, 0);
    scene.move(1);
    EXPECT_EQ(calls, 1);
    expectNear(board->world().axes[0], {0, 1, 0});
}

TEST(RmViewport, PickFindsTheNearestVisualUnderThePixel) {
    Frame scene;
    Frame* camera = scene.addChild();
    camera->setPosition(&scene, {0, 0, -10});
    Frame* far = scene.addChild();
    far->visuals.push_back(unitQuad());
    far->setPosition(&scene, {0, 0, 5});
    Frame* near = scene.addChild();
    near->visuals.push_back(unitQuad());
    near->setPosition(&scene, {0, 0, 0});
    Viewport vp(200, 100);
    Pick p = vp.pick(scene, *camera, 100, 50);
    EXPECT_EQ(p.frame, near);
    EXPECT_NEAR(p.distance, 10, 1e-3f);
    // Round trip: the projection of the far quad's corner picks it there.
    float x, y;
    ASSERT_TRUE(vp.project(*camera, far->world().toOuter({3, 0, 0}), x, y));
    far->setPosition(&scene, {3, 0, 5});
    EXPECT_EQ(vp.pick(scene, *camera, static_cast<int>(x), static_cast<int>(y)).frame, far);
    EXPECT_EQ(vp.pick(scene, *camera, 0, 0).frame, nullptr);
    // A point behind the camera has no pixel.
    EXPECT_FALSE(vp.project(*camera, {0, 0, -20}, x, y));
}

TEST(RmViewport, PlanarShadowLandsOnThePlaneAlongTheLight) {
    Vec3 light = normalized({-1, -1, -1}), p0{0, 0, 0.02f}, n{0, 0, 1};
    auto m = planarShadowMatrix(light, p0, n);
    auto apply = [&](Vec3 p) {
        return Vec3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    };
    for (Vec3 p : {Vec3{0, 0, 2}, Vec3{1, -3, 0.5f}, Vec3{2, 2, 0.02f}}) {
        Vec3 s = apply(p);
        EXPECT_NEAR(s.z, 0.02f, 1e-5f);
        // The offset from the point to its shadow is parallel to the light.
        Vec3 off = s - p;
        expectNear(cross(off, light), {0, 0, 0});
    }
}
