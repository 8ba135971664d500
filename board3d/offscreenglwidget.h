#pragma once
// The surface every 3D window draws on: a plain widget whose scene is drawn
// with the one OpenGL context all 3D views share, into frame buffers they
// share too, and read back into a picture of the view's own that the widget
// paints like any other. A context, a multisampled frame buffer and a
// composited window for each of forty 3D boards would cost tens of megabytes
// each under a software renderer, and the window system's composition a
// second pass over every frame; here a view costs its picture. The calls
// mirror QOpenGLWidget's.
#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

class QOpenGLContext;

namespace pm::b3d {

class OffscreenGlWidget : public QWidget {
public:
    explicit OffscreenGlWidget(QWidget* parent = nullptr);
    ~OffscreenGlWidget() override;

    // The samples per pixel of the format are those the view is drawn with.
    void setFormat(const QSurfaceFormat& format) { format_ = format; }
    QSurfaceFormat format() const { return format_; }

    // Makes the shared context current with the view's frame buffer bound;
    // false when there is no OpenGL.
    bool makeCurrent();
    void doneCurrent();
    // The shared context once this view has made it current, else null.
    QOpenGLContext* context() const;
    // The view drawn now.
    QImage grabFramebuffer();
    // Frames that pass, such as those of a moving piece: a software
    // renderer draws them without multisampling.
    void setDraft(bool draft) { draft_ = draft; }

protected:
    // Called with the context current: once before anything else, when the
    // size changes (in device-independent pixels), and to draw.
    virtual void initializeGL() {}
    virtual void resizeGL(int, int) {}
    virtual void paintGL() {}

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Draws and reads the picture back.
    bool render();
    QSize pixelSize() const;
    int samplesNow() const;

    QSurfaceFormat format_;
    QImage picture_;
    QSize drawnSize_;
    bool holdsContext_ = false, initialized_ = false, draft_ = false;
};

} // namespace pm::b3d
