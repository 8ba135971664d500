/*
 * Shows a job's progress from inside the job, which keeps the thread busy and calls in from time
 * to time. Create builds the window with its button hidden; before that the setters do nothing and
 * the getters give 0 or an empty text. The setters paint at once, while a press on the button is
 * noticed only when the job calls Pump.
 */
#include "platform/ui/cprogressdialog.h"

#include "platform/gdi/resources.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Lets through only the timers of one window's widgets.
class TimerHold : public QObject {
public:
    // The filter sits on the application, so it sees the events of every object in the GUI thread
    // until the destructor takes it off.
    explicit TimerHold(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~TimerHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Timer) return false;
        // The walk up the parents makes a timer of the label, the bar or the button count as the
        // window's own; a timer that never reaches the window is swallowed.
        for (QObject* o = watched; o; o = o->parent())
            if (o == window_) return false;
        return true;
    }

private:
    QWidget* window_;
};

} // namespace

CProgressDialog::~CProgressDialog() {
    // The window may have gone already with its parent; the QPointer is then null and the delete
    // does nothing.
    delete window_.data();
}

void CProgressDialog::Create(QWidget* parent) {
    if (window_) return;
    window_ = new QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    window_->setWindowModality(Qt::ApplicationModal);
    if (const QIcon icon = pm::gdi::loadIconResource(152); !icon.isNull()) window_->setWindowIcon(icon);
    auto* outer = new QVBoxLayout(window_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(window_);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 10);
    text_ = new QLabel(frame);
    text_->setAlignment(Qt::AlignCenter);
    column->addWidget(text_);
    bar_ = new QProgressBar(frame);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(20);
    column->addWidget(bar_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    cancel_ = new QPushButton(frame);
    cancel_->hide();
    // A press stops nothing by itself: it sets a flag that the job has to ask for, and nothing
    // here clears it again.
    QObject::connect(cancel_, &QPushButton::clicked, window_, [this] {
        cancelled_ = true;
        cancel_->setEnabled(false);
    });
    row->addWidget(cancel_);
    column->addLayout(row);
    window_->setMinimumWidth(300);
    window_->adjustSize();
    // Centred over the parent, else over the screen.
    const QRect over = parent && parent->isVisible() ? parent->frameGeometry()
                       : window_->screen()           ? window_->screen()->availableGeometry()
                                                     : QRect();
    // With the centre at (500, 400) and a window of 300 by 100, whose own centre is (149, 49), the
    // corner goes to (351, 351).
    if (over.isValid()) window_->move(over.center() - window_->rect().center());
    window_->show();
    window_->repaint();
}

void CProgressDialog::SetProgress(int position) {
    if (!bar_) return;
    bar_->setValue(position);
    // Painted directly, as an update left to the event loop would wait until the job pumps or
    // ends.
    bar_->repaint();
}

void CProgressDialog::SetText(const std::string& text) {
    if (!text_) return;
    text_->setText(QString::fromStdString(text));
    text_->repaint();
}

void CProgressDialog::AllowCancel(const std::string& buttonText) {
    if (!cancel_) return;
    cancel_->setText(QString::fromStdString(buttonText));
    cancel_->show();
    // The hidden button took no room in the layout, so the window has to grow for it now.
    window_->adjustSize();
}

void CProgressDialog::Pump() {
    if (!window_) return;
    TimerHold hold(window_);
    // Socket events stay waiting for a later loop, so no network handler runs in the middle of the
    // job.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

int CProgressDialog::Progress() const {
    return bar_ ? bar_->value() : 0;
}

std::string CProgressDialog::Text() const {
    return text_ ? text_->text().toStdString() : std::string();
}
