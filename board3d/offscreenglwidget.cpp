#include "board3d/offscreenglwidget.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/rm/glrenderer.h"

namespace pm::b3d {

namespace {

constexpr int kNiceness = 5;

struct Job {
    int view = 0;
    uint64_t serial = 0;
    QSize size;
    int samples = 0;
    OffscreenGlWidget::FrameJob draw;
    std::promise<QImage>* waiter = nullptr; // set when the GUI thread waits for it
};

std::unique_ptr<QOpenGLFramebufferObject> makeFrameBuffer(QSize room, int samples) {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(samples);
    return std::make_unique<QOpenGLFramebufferObject>(room, format);
}

bool fits(const std::unique_ptr<QOpenGLFramebufferObject>& fb, QSize size) {
    return fb && fb->width() >= size.width() && fb->height() >= size.height();
}

void deliverTo(int view, QImage picture, uint64_t serial);

// Mesa's software renderer starts its workers with the display's first use,
// on whichever thread that was; they draw for the render thread only and go
// below the GUI thread with it.
void lowerSoftwareRendererWorkers() {
    std::error_code failed;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe", 0) != 0) continue;
        const long tid = std::strtol(task.path().filename().c_str(), nullptr, 10);
        if (tid > 0) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), kNiceness);
    }
}

// The thread every 3D view draws on, made with the first view and ended
// with the last, before the application and its window system go. Views
// draw one after the other, each over the whole of its rectangle, so one
// frame buffer to draw in (multisampled when asked) and one to resolve it
// into serve them all.
class RenderThread {
public:
    RenderThread() {
        surface_.setFormat(QSurfaceFormat::defaultFormat());
        surface_.create();
        if (!surface_.isValid()) return;
        thread_ = std::thread([this] { run(); });
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return started_; });
    }
    ~RenderThread() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            wake_.notify_all();
            thread_.join();
        }
    }

    bool ok() const { return ok_; }
    bool software() const { return software_; }
    int samplesOffered() const { return samplesOffered_; }
    QOpenGLContext* context() const { return context_.get(); }
    rm::GlRenderer& renderer() { return renderer_; }

    // The view's job that still waits is replaced by the newer one.
    void post(Job job) {
        {
            std::lock_guard lock(mutex_);
            auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                        [&](const Job& j) { return j.view == job.view && !j.waiter; });
            if (waiting != queue_.end()) *waiting = std::move(job);
            else queue_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    // Drawn ahead of the views that wait, and waited for.
    QImage wait(Job job) {
        std::promise<QImage> done;
        std::future<QImage> result = done.get_future();
        job.waiter = &done;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(queue_, [&](const Job& j) { return j.view == job.view && !j.waiter; });
            queue_.push_front(std::move(job));
        }
        wake_.notify_all();
        return result.get();
    }

    size_t waiting() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

    void forget(int view) {
        std::lock_guard lock(mutex_);
        std::erase_if(queue_, [&](const Job& j) { return j.view == view && !j.waiter; });
    }

private:
    void run() {
        // Below the GUI thread, and so are the software renderer's workers,
        // which take the priority of the thread that makes the context: with
        // every core busy, the event loop still turns while frames are drawn.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
        start();
        {
            std::lock_guard lock(mutex_);
            started_ = true;
        }
        wake_.notify_all();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) break;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            QImage picture = ok_ ? draw(job) : QImage();
            // The job's copies of the scene go here, off the GUI thread.
            job.draw = nullptr;
            if (job.waiter) {
                job.waiter->set_value(std::move(picture));
            } else {
                const int view = job.view;
                const uint64_t serial = job.serial;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [view, serial, picture = std::move(picture)] { deliverTo(view, picture, serial); },
                    Qt::QueuedConnection);
            }
        }
        finish();
    }

    void start() {
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(QSurfaceFormat::defaultFormat());
        if (!context_->create() || !context_->makeCurrent(&surface_)) return;
        QOpenGLFunctions* f = context_->functions();
        // Mesa's software rasterisers draw every sample of a pixel: four cost
        // two to three times one.
        const auto* name = reinterpret_cast<const char*>(f->glGetString(GL_RENDERER));
        const QByteArray renderer = name ? QByteArray(name).toLower() : QByteArray();
        software_ = renderer.contains("llvmpipe") || renderer.contains("softpipe") ||
                    renderer.contains("software rasterizer");
        GLint samples = 0;
        if (!context_->isOpenGLES() || context_->format().majorVersion() >= 3) f->glGetIntegerv(GL_MAX_SAMPLES, &samples);
        samplesOffered_ = samples;
        ok_ = renderer_.initialize();
        if (software_) lowerSoftwareRendererWorkers();
    }

    void finish() {
        if (context_ && context_->makeCurrent(&surface_)) {
            renderer_.release();
            draw_.reset();
            resolve_.reset();
            plain_.reset();
            context_->doneCurrent();
        } else {
            // Without their context the frame buffers cannot be deleted, only forgotten.
            (void)draw_.release();
            (void)resolve_.release();
            (void)plain_.release();
        }
        context_.reset();
    }

    // The frame buffer a picture of the size draws in, grown to hold it and bound.
    QOpenGLFramebufferObject* bindFrameBuffers(QSize size, int samples) {
        if (samples <= 0) {
            if (!fits(plain_, size)) plain_ = makeFrameBuffer(plain_ ? size.expandedTo(plain_->size()) : size, 0);
            return plain_->isValid() && plain_->bind() ? plain_.get() : nullptr;
        }
        if (!fits(draw_, size) || drawSamples_ != samples) {
            const QSize room = draw_ ? size.expandedTo(draw_->size()) : size;
            draw_.reset();
            resolve_.reset();
            draw_ = makeFrameBuffer(room, samples);
            resolve_ = std::make_unique<QOpenGLFramebufferObject>(room);
            drawSamples_ = samples;
        }
        return draw_->isValid() && draw_->bind() ? draw_.get() : nullptr;
    }

    QImage draw(Job& job) {
        const QSize size = job.size;
        if (size.isEmpty() || !context_->makeCurrent(&surface_)) return {};
        QOpenGLFramebufferObject* drawn = bindFrameBuffers(size, job.samples);
        if (!drawn) return {};
        if (job.draw) job.draw();
        QOpenGLFramebufferObject* read = drawn;
        const QRect area(QPoint(0, 0), size);
        if (job.samples > 0) {
            QOpenGLFramebufferObject::blitFramebuffer(resolve_.get(), area, draw_.get(), area);
            read = resolve_.get();
        }
        read->bind();
        QImage picture;
        if (context_->isOpenGLES()) {
            picture = read->toImage().copy(QRect(QPoint(0, read->height() - size.height()), size));
        } else {
            // Read in the picture's own byte order, then turned right way up in place.
            picture = QImage(size, QImage::Format_RGB32);
            QOpenGLFunctions* f = context_->functions();
            f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
            f->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture.bits());
            picture.mirror();
            // Translucent frames leave alpha below one; the picture is opaque.
            auto* pixel = reinterpret_cast<QRgb*>(picture.bits());
            for (qsizetype i = 0, n = picture.width() * qsizetype(picture.height()); i < n; ++i)
                pixel[i] |= 0xff000000u;
        }
        read->release();
        return picture;
    }

    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLContext> context_; // made, used and deleted on the thread
    rm::GlRenderer renderer_;
    std::unique_ptr<QOpenGLFramebufferObject> draw_, resolve_, plain_;
    int drawSamples_ = -1;
    bool ok_ = false, software_ = false;
    int samplesOffered_ = 0;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool started_ = false, stop_ = false;
};

RenderThread* g_thread = nullptr;
int g_threadUsers = 0;

RenderThread* acquireThread() {
    if (!g_thread) g_thread = new RenderThread;
    ++g_threadUsers;
    return g_thread;
}

void releaseThread() {
    if (!g_thread || --g_threadUsers > 0) return;
    delete g_thread;
    g_thread = nullptr;
}

} // namespace

// The views by their number, so that a picture coming back after its view
// went is dropped. GUI thread only.
struct ViewRegistry {
    std::map<int, OffscreenGlWidget*> views;
    int next = 1;
    static ViewRegistry& get() {
        static ViewRegistry r;
        return r;
    }
    static void deliver(int view, QImage picture, uint64_t serial) {
        auto& views = get().views;
        auto it = views.find(view);
        if (it != views.end()) it->second->deliver(std::move(picture), serial);
    }
};

namespace {

void deliverTo(int view, QImage picture, uint64_t serial) { ViewRegistry::deliver(view, std::move(picture), serial); }

} // namespace

OffscreenGlWidget::OffscreenGlWidget(QWidget* parent) : QWidget(parent), format_(QSurfaceFormat::defaultFormat()) {
    // The picture covers the whole widget: nothing is erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    ViewRegistry& r = ViewRegistry::get();
    id_ = r.next++;
    r.views[id_] = this;
}

OffscreenGlWidget::~OffscreenGlWidget() {
    ViewRegistry::get().views.erase(id_);
    if (holdsThread_) {
        g_thread->forget(id_);
        releaseThread();
    }
}

QSize OffscreenGlWidget::pixelSize() const { return size() * devicePixelRatioF(); }

bool OffscreenGlWidget::glAvailable() {
    if (!holdsThread_) {
        acquireThread();
        holdsThread_ = true;
    }
    return g_thread->ok();
}

QOpenGLContext* OffscreenGlWidget::context() const { return holdsThread_ ? g_thread->context() : nullptr; }

int OffscreenGlWidget::samplesOffered() { return glAvailable() ? g_thread->samplesOffered() : 0; }

rm::GlRenderer& OffscreenGlWidget::threadRenderer() { return g_thread->renderer(); }

size_t OffscreenGlWidget::framesWaiting() { return g_thread ? g_thread->waiting() : 0; }

int OffscreenGlWidget::samplesNow() {
    return draft_ && g_thread->software() ? 0 : std::max(format_.samples(), 0);
}

void OffscreenGlWidget::requestFrame() {
    dirty_ = true;
    update();
}

void OffscreenGlWidget::submit(bool wait) {
    if (pixelSize() != drawnSize_ && !pixelSize().isEmpty()) {
        drawnSize_ = pixelSize();
        resizeGL(width(), height());
    }
    dirty_ = false;
    if (pixelSize().isEmpty() || !glAvailable()) return;
    FrameJob draw = prepareFrame();
    if (!draw) return;
    Job job{id_, ++submittedSerial_, pixelSize(), samplesNow(), std::move(draw), nullptr};
    if (!wait) return g_thread->post(std::move(job));
    const uint64_t serial = job.serial;
    QImage picture = g_thread->wait(std::move(job));
    if (serial > shownSerial_) {
        shownSerial_ = serial;
        picture_ = std::move(picture);
        picture_.setDevicePixelRatio(devicePixelRatioF());
    }
}

void OffscreenGlWidget::deliver(QImage picture, uint64_t serial) {
    // A picture waited for since may be newer than this one.
    if (serial <= shownSerial_) return;
    shownSerial_ = serial;
    picture_ = std::move(picture);
    picture_.setDevicePixelRatio(devicePixelRatioF());
    update();
    frameShown();
}

void OffscreenGlWidget::resizeEvent(QResizeEvent* e) {
    if (e->size().isEmpty()) return;
    drawnSize_ = pixelSize();
    resizeGL(width(), height());
    requestFrame();
}

void OffscreenGlWidget::paintEvent(QPaintEvent*) {
    if (dirty_) submit(false);
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (picture_.isNull()) p.fillRect(rect(), Qt::black);
    else p.drawImage(QPoint(0, 0), picture_);
}

void OffscreenGlWidget::presentNow() {
    submit(true);
    repaint();
}

QImage OffscreenGlWidget::grabFramebuffer() {
    submit(true);
    if (picture_.size() != pixelSize()) return {};
    QImage picture = picture_;
    picture.setDevicePixelRatio(1);
    return picture;
}

QImage OffscreenGlWidget::renderNow(QSize pixels, int samples, FrameJob job) {
    if (pixels.isEmpty() || !glAvailable() || !job) return {};
    // Drawn under a serial of none, so that it never stands for the view's picture.
    return g_thread->wait(Job{id_, 0, pixels, std::max(samples, 0), std::move(job), nullptr});
}

} // namespace pm::b3d
