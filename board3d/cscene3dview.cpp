/*
 * Holds one scene with its lights and camera, and turns requests from an owning window into
 * frames. RenderScene advances the scene by one step and asks for a redraw; prepareFrame later
 * takes a snapshot that the render thread draws. Velocities and rotations set on frames therefore
 * advance per RenderScene call. Mouse and key events go to the handlers the owner has installed.
 */
#include "board3d/cscene3dview.h"

#include "board3d/camerakeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

using pm::rm::Frame;
using pm::rm::Vec3;

CScene3DView::CScene3DView(QWidget* parent) : OffscreenGlWidget(parent) {
    QSurfaceFormat f = format();
    f.setSamples(pm::rm::kMultisamples);
    setFormat(f);
    // A new device starts in colour model 1, the mono model.
    options_.rgb = false;
    SetDepthDefaults(screen() ? screen()->depth() : 24);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// Replacing scene_ discards the frames of an earlier scene, so camera_ and mainLight_ are set
// again here. Frame pointers an owner took from the old scene must not be used afterwards.
void CScene3DView::CreateScene(pm::rm::Color light1, pm::rm::Color light2) {
    scene_ = std::make_unique<Frame>();
    scene_->background = {0, 0, 0, 1};
    mainLight_ = scene_->addChild();
    mainLight_->setPosition(scene_.get(), {2, 2, 5});
    mainLight_->setOrientation(scene_.get(), {-10, -10, -10}, {0, 1, 0});
    mainLight_->lights.push_back({pm::rm::LightType::Directional, light1});
    Frame* second = scene_->addChild();
    second->setPosition(scene_.get(), {-20, 20, 0});
    second->setOrientation(scene_.get(), {20, -20, 0}, {0, 1, 0});
    second->lights.push_back({pm::rm::LightType::Directional, light2});
    scene_->lights.push_back({pm::rm::LightType::Ambient, {0.3f, 0.3f, 0.3f, 1}});
    camera_ = scene_->addChild();
}

// A depth not listed leaves the shades and texture colours as they were, and depth 1 changes the
// shades alone. Dithering is switched off whatever the depth.
void CScene3DView::SetDepthDefaults(int bits, int textureColours16) {
    if (bits == 16) {
        options_.shades = 64;
        options_.textureColors = textureColours16;
    } else if (bits == 24 || bits == 32) {
        options_.shades = 256;
        options_.textureColors = 64;
    } else if (bits == 1) {
        options_.shades = 4;
    }
    options_.dither = false;
}

bool CScene3DView::RenderScene() {
    if (!Active()) return false;
    // The step comes before the request, so the frame shows the new placement.
    scene_->move(1);
    ++renders_;
    requestFrame();
    return true;
}

void CScene3DView::SetRenderQuality(int shadeMode) {
    if (shadeMode < 0 || shadeMode > 2) return;
    options_.shadeMode = shadeMode;
}

Frame* CScene3DView::PickAtPoint(QPoint p) {
    if (!Active()) return nullptr;
    // The viewport is measured in device pixels and the mouse in logical ones. At a ratio of 1.5,
    // x = 100 is picked at 150.
    const qreal dpr = devicePixelRatioF();
    return viewport_.pick(*scene_, *camera_, static_cast<int>(p.x() * dpr), static_cast<int>(p.y() * dpr)).frame;
}

bool CScene3DView::CameraKey(const QKeyEvent& key) {
    if (!scene_ || !camera_) return false;
    Vec3 d, u;
    camera_->orientation(scene_.get(), d, u);
    const std::optional<Vec3> v = pm::b3d::CameraKeyVelocity(key, d, u);
    if (!v) return false;
    // The velocity stays on the camera until StopCamera clears it.
    camera_->setVelocity(scene_.get(), *v);
    return true;
}

void CScene3DView::StopCamera() {
    if (camera_) camera_->setVelocity(scene_.get(), {});
}

void CScene3DView::SetFramedAspect(float aspect) {
    framedAspect_ = std::max(aspect, 0.0f);
    // The field depends on the aspect, so it is worked out again for a view that already has a
    // size.
    if (width() > 0 && height() > 0) resizeGL(width(), height());
}

void CScene3DView::resizeGL(int w, int h) {
    if (w <= 0 || h <= 0) return;
    const qreal dpr = devicePixelRatioF();
    viewport_ = pm::rm::Viewport(static_cast<int>(w * dpr), static_cast<int>(h * dpr));
    // The viewport's field spans the shorter side; the default field of 0.5
    // spans the wider one, or the framed rectangle's width with its height.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), shorter = std::min(fw, fh);
    float field = 0.5f * shorter / std::max(fw, fh);
    // The larger of the two fields makes both the framed width and its height fit. For an aspect
    // of 200 / 130 in a 400 x 130 view the candidates are 0.1625 and 0.325; the second wins and
    // the full height shows.
    if (framedAspect_ > 0) field = std::max(0.5f * shorter / fw, 0.5f / framedAspect_ * shorter / fh);
    viewport_.setField(field);
    viewport_.setBack(5000);
}

CScene3DView::FrameJob CScene3DView::prepareFrame() {
    if (!Active()) return {};
    auto list = std::make_shared<const pm::rm::DrawList>(pm::rm::snapshotScene(*scene_, *camera_, viewport_, options_));
    // The job holds just the finished draw list, so the scene can change while the render thread
    // draws.
    return [list] { threadRenderer().render(*list); };
}

void CScene3DView::mousePressEvent(QMouseEvent* e) {
    if (onPress) onPress(e);
}

void CScene3DView::mouseReleaseEvent(QMouseEvent* e) {
    if (onRelease) onRelease(e);
}

void CScene3DView::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(e);
}

void CScene3DView::keyPressEvent(QKeyEvent* e) {
    if (onKey) onKey(e);
    else QWidget::keyPressEvent(e);
}

void CScene3DView::keyReleaseEvent(QKeyEvent* e) {
    if (onKeyUp) onKeyUp(e);
    else QWidget::keyReleaseEvent(e);
}
