/*
 * Shows how far a load has come in a small window built on the first SetProgress call. Later calls
 * only move the bar and let it paint. One file-wide pointer remembers the window shown last, so
 * Shown answers without a loader at hand.
 */
#include "board3d/loadprogress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QWidget* g_shown = nullptr;
}

LoadProgress::LoadProgress(QWidget* over, std::string text) : over_(over), text_(std::move(text)) {}

LoadProgress::~LoadProgress() {
    // Another loader may have shown its window since; only this one's own entry is cleared.
    if (g_shown == window_.get()) g_shown = nullptr;
}

QWidget* LoadProgress::Shown() { return g_shown; }

void LoadProgress::SetProgress(int percent) {
    percent_ = percent;
    if (!window_) {
        window_ = std::make_unique<QWidget>(over_ ? over_->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setWindowTitle(QString::fromStdString(text_));
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(new QLabel(QString::fromStdString(text_), window_.get()));
        bar_ = new QProgressBar(window_.get());
        bar_->setRange(0, 100);
        bar_->setMinimumWidth(220);
        layout->addWidget(bar_);
        window_->adjustSize();
        if (over_) {
            const QRect r = over_->window()->frameGeometry();
            // Centre on centre: 240 wide over a frame centred at x 500, it starts at 500 - 119 =
            // 381.
            window_->move(r.center() - window_->rect().center());
        }
        window_->show();
        g_shown = window_.get();
    }
    bar_->setValue(percent);
    // The load runs on the user-interface thread: let the window paint, but
    // take no input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
