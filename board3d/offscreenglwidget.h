#pragma once
// The surface every 3D window draws on: a plain widget whose scene is drawn
// with the one OpenGL context all 3D views share, into frame buffers they
// share too, and read back into a picture of the view's own that the widget
// paints like any other. A context, a multisampled frame buffer and a
// composited window for each of forty 3D boards would cost tens of megabytes
// each under a software renderer, and the window system's composition a
// second pass over every frame; here a view costs its picture.
//
// The context lives on a render thread of its own: a view takes what it
// draws on the GUI thread (prepareFrame), the thread draws it, and the
// picture comes back to be painted on a later turn of the event loop. A
// frame asked for while the one before is still waiting replaces it, so the
// picture shown is always the latest; only the pixels lag, never the state.
#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>

class QOpenGLContext;

namespace pm::rm {
class GlRenderer;
}

namespace pm::b3d {

class OffscreenGlWidget : public QWidget {
public:
    // Runs on the render thread with the context current and the frame
    // buffer bound; it holds copies of all it reads.
    using FrameJob = std::function<void()>;

    explicit OffscreenGlWidget(QWidget* parent = nullptr);
    ~OffscreenGlWidget() override;

    // The samples per pixel of the format are those the view is drawn with.
    void setFormat(const QSurfaceFormat& format) { format_ = format; }
    QSurfaceFormat format() const { return format_; }

    // Whether the render thread has a working context and renderer; the first
    // call waits for the thread to start.
    bool glAvailable();
    // The shared context once this view has asked for it, else null. It is
    // current on the render thread only.
    QOpenGLContext* context() const;
    // The samples per pixel the context can draw with.
    int samplesOffered();
    // Frames of all views waiting for the render thread.
    static size_t framesWaiting();
    // The renderer of the render thread; only for jobs running there.
    static rm::GlRenderer& threadRenderer();

    // A new picture of the view as it is now, drawn on the render thread and
    // shown when it comes back; frames asked for before the thread takes
    // them make one.
    void requestFrame();
    // The view drawn now and shown, waiting for the render thread.
    void presentNow();
    // The view drawn now, waiting for the render thread.
    QImage grabFramebuffer();
    // A job drawn at a size of its own, waited for (printing).
    QImage renderNow(QSize pixels, int samples, FrameJob job);
    // Frames that pass, such as those of a moving piece: a software
    // renderer draws them without multisampling.
    void setDraft(bool draft) { draft_ = draft; }
    // Frames asked for and not yet shown.
    bool framePending() const { return submittedSerial_ > shownSerial_; }
    // Frames are numbered as they are asked for: the one prepareFrame makes
    // now is submittedFrame() + 1; shownFrame() is the newest shown.
    uint64_t submittedFrame() const { return submittedSerial_; }
    uint64_t shownFrame() const { return shownSerial_; }

protected:
    // On the GUI thread: the size changed (in device-independent pixels).
    virtual void resizeGL(int, int) {}
    // On the GUI thread: what the view draws now; an empty job draws nothing.
    virtual FrameJob prepareFrame() { return {}; }
    // On the GUI thread: a picture this view asked for is now shown.
    virtual void frameShown() {}

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend struct ViewRegistry;
    QSize pixelSize() const;
    int samplesNow();
    void submit(bool wait);
    void deliver(QImage picture, uint64_t serial);

    QSurfaceFormat format_;
    QImage picture_;
    QSize drawnSize_;
    int id_ = 0;
    uint64_t submittedSerial_ = 0, shownSerial_ = 0;
    bool holdsThread_ = false, draft_ = false, dirty_ = true;
};

} // namespace pm::b3d
