#pragma once
// The surface every 3D window draws on: a plain widget whose scene is drawn
// with the one OpenGL context all 3D views share, into a frame buffer of the
// widget's own, and read back into a picture that the widget paints like any
// other. A context and a composited window for each of forty 3D boards would
// cost tens of megabytes each under a software renderer, and the window
// system's composition a second pass over every frame; here they cost a
// frame buffer and a picture. The calls mirror QOpenGLWidget's.
#include <QImage>
#include <QWidget>

#include <memory>

class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace pm::b3d {

class OffscreenGlWidget : public QWidget {
public:
    explicit OffscreenGlWidget(QWidget* parent = nullptr);
    ~OffscreenGlWidget() override;

    // Makes the shared context current with this view's frame buffer bound;
    // false when there is no OpenGL.
    bool makeCurrent();
    void doneCurrent();
    // The shared context once this view has made it current, else null.
    QOpenGLContext* context() const;
    // The view drawn now.
    QImage grabFramebuffer();

protected:
    // Called with the context current: once before anything else, when the
    // size changes (in device-independent pixels), and to draw.
    virtual void initializeGL() {}
    virtual void resizeGL(int, int) {}
    virtual void paintGL() {}

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Draws into the frame buffer and reads the picture back.
    bool render();
    bool prepareFrameBuffer();

    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QImage picture_;
    bool holdsContext_ = false, initialized_ = false;
};

} // namespace pm::b3d
