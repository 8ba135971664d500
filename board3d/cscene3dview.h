#pragma once
// The client area of the small 3D windows (captured pieces, clock, promotion
// chooser): a scene with its camera and lights rendered with OpenGL, stepped
// once per render, with picking, the shade modes and the camera keys. The
// field of view spans the wider side of the view, as those windows are laid
// out for, unless the view frames a rectangle of its own.
#include <functional>
#include <memory>

#include "board3d/offscreenglwidget.h"
#include "platform/rm/frame.h"
#include "platform/rm/glrenderer.h"
#include "platform/rm/viewport.h"

class CScene3DView : public pm::b3d::OffscreenGlWidget {
public:
    explicit CScene3DView(QWidget* parent);

    // A new scene: the two directional lights in their frames (the first is
    // the main light), the ambient light and a camera frame.
    void CreateScene(pm::rm::Color light1, pm::rm::Color light2);
    pm::rm::Frame* Scene() const { return scene_.get(); }
    pm::rm::Frame* Camera() const { return camera_; }
    pm::rm::Frame* MainLight() const { return mainLight_; }
    const pm::rm::Viewport& Viewport() const { return viewport_; }

    // Frames the view on a rectangle aspect times as wide as high, whose width
    // the field spans, so that all of it shows whatever the view's shape; 0
    // lets the field span the wider side.
    void SetFramedAspect(float aspect);
    // Whether the view can draw: a scene and a working device.
    bool Active() { return scene_ && glAvailable(); }
    // One step of the scene, then a redraw; nothing while not active.
    bool RenderScene();
    // 0 flat, 1 Gouraud, 2 Phong; another value changes nothing.
    void SetRenderQuality(int shadeMode);
    int ShadeMode() const { return options_.shadeMode; }
    // The device's settings: dithering, colour model (1 mono, 2 RGB) and
    // texture filtering (linear or nearest).
    void SetDither(bool on) { options_.dither = on; }
    bool Dither() const { return options_.dither; }
    void SetColourModel(int model) { options_.rgb = model == 2; }
    int ColourModel() const { return options_.rgb ? 2 : 1; }
    void SetLinearFiltering(bool on) { options_.linearFilter = on; }
    bool LinearFiltering() const { return options_.linearFilter; }
    // Shades and texture colours by the screen's depth; texture colours at 16
    // bits per pixel as given (the promotion chooser keeps fewer).
    void SetDepthDefaults(int bitsPerPixel, int textureColours16 = 128);
    const pm::rm::RenderOptions& Options() const { return options_; }
    int RenderCount() const { return renders_; }
    // The innermost frame of the visual under a client point, or null.
    pm::rm::Frame* PickAtPoint(QPoint p);
    QImage Picture() { return grabFramebuffer(); }

    // The arrow keys and the keypad's + and - move the camera; true when the
    // key was one.
    bool CameraKey(const QKeyEvent& key);
    void StopCamera();

    // The owner's handlers of the mouse on the view.
    std::function<void(QMouseEvent*)> onPress, onRelease, onMove;
    std::function<void(QKeyEvent*)> onKey;
    std::function<void(QKeyEvent*)> onKeyUp;

protected:
    void resizeGL(int w, int h) override;
    FrameJob prepareFrame() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<pm::rm::Frame> scene_;
    pm::rm::Frame* camera_ = nullptr;
    pm::rm::Frame* mainLight_ = nullptr;
    pm::rm::Viewport viewport_{1, 1};
    pm::rm::RenderOptions options_;
    int renders_ = 0;
    float framedAspect_ = 0;
};
