/*
 * Connects the mixer to the sound card by pull: the sink asks a read-only device for bytes, and
 * each request runs the mixer for that many frames. Sink and device live on a separate thread
 * under one anchor object. Without a Qt application or a default output, the caller gets the null
 * device instead.
 */
#include "platform/sound/qtaudiooutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <cstring>

#include "platform/sound/nullaudiooutput.h"
#include "platform/sound/soundmixer.h"

namespace pm {

namespace {

// The sequential device the sink reads: every read is a fresh mix.
class MixDevice : public QIODevice {
public:
    explicit MixDevice(SoundMixer& mixer) : mixer_(mixer) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Offers 4096 frames of 4 bytes on top of Qt's own count, so the sink finds data even in
    // silence.
    qint64 bytesAvailable() const override { return 4096 * 4 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        size_t frames = static_cast<size_t>(maxSize / 4);
        auto* out = reinterpret_cast<int16_t*>(data);
        // The mixer adds to what the buffer holds, so it must start at zero.
        std::memset(data, 0, frames * 4);
        mixer_.mix(out, frames);
        return static_cast<qint64>(frames * 4);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SoundMixer& mixer_;
};

} // namespace

QtAudioOutput::QtAudioOutput(SoundMixer& mixer, const QAudioDevice& device) {
    thread_ = new QThread;
    thread_->start();
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(SoundMixer::kOutputRate));
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    // The sink and its device are made in the thread and die with it.
    QObject* anchor = new QObject;
    anchor->moveToThread(thread_);
    // The anchor lives on the new thread, so this call is queued there and may run after the
    // constructor has returned. Device and format are therefore copied; the mixer is held by
    // reference and must outlive this object.
    QMetaObject::invokeMethod(anchor, [anchor, &mixer, device, format] {
        auto* source = new MixDevice(mixer);
        source->setParent(anchor);
        auto* sink = new QAudioSink(device, format, anchor);
        // 100 ms of latency: with a smaller buffer Qt's PulseAudio sink pulls once and stops.
        sink->setBufferSize(SoundMixer::kOutputRate * 4 / 10);
        sink->start(source);
    });
    QObject::connect(thread_, &QThread::finished, anchor, &QObject::deleteLater, Qt::DirectConnection);
}

QtAudioOutput::~QtAudioOutput() {
    // The wait ends all pulls from the mixer, and it must come before the delete because a running
    // QThread may not be destroyed.
    thread_->quit();
    thread_->wait();
    delete thread_;
}

std::unique_ptr<AudioOutput> openDefaultAudioOutput(SoundMixer& mixer) {
    if (QCoreApplication::instance()) {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) return std::make_unique<QtAudioOutput>(mixer, device);
    }
    return std::make_unique<NullAudioOutput>(mixer);
}

} // namespace pm
