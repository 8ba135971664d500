/*
 * Watches the whole application for Show events and moves each dialog that qualifies as it
 * appears. The title is fitted first, because the frame size measured after it decides whether the
 * dialog fits under the strip and where its corner goes.
 */
#include "platform/ui/dialogplacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include "platform/ui/windowplacement.h"

namespace pm::ui {

namespace {

class DialogPlacer : public QObject {
public:
    // The strip owns the placer, so the filter ends with the strip.
    explicit DialogPlacer(QWidget& strip) : QObject(&strip), strip_(&strip) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) place(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    void place(QObject* watched) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // A dialog the program placed, or one over a window of its own, stays.
        if (!dialog || !dialog->isWindow() || dialog->testAttribute(Qt::WA_Moved) || !strip_) return;
        const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (parent && parent != strip_) return;
        // Its title shown whole where the dialog may grow.
        fitTitle(*dialog);
        const QWidget* anchor = QApplication::activeWindow();
        // The strip is no anchor, since centring on it would put the dialog at the screen's top;
        // without an anchor the middle of the area serves.
        if (anchor == strip_ || anchor == dialog || (anchor && !anchor->isVisible())) anchor = nullptr;
        const QSize frame = frameSizeFor(*dialog, dialog->size());
        const QRect stripFrame = strip_->isVisible() ? strip_->frameGeometry() : QRect();
        QRect area = availableAreaFor(anchor ? anchor->frameGeometry() : stripFrame);
        // Under the strip where the dialog fits there.
        const int below = stripFrame.isValid() ? stripFrame.bottom() + 1 : area.top();
        // With a screen area of rows 0 to 1079 and a strip ending at row 119, 960 rows are left
        // below: a frame 300 high gets an area from row 120, one 1000 high keeps the whole area.
        if (below > area.top() && area.bottom() + 1 - below >= frame.height()) area.setTop(below);
        const QPoint centre = anchor ? anchor->frameGeometry().center() : area.center();
        const QRect centred(centre - QPoint(frame.width() / 2, frame.height() / 2), frame);
        placeFrame(*dialog, onScreen(centred, area));
    }

    QPointer<QWidget> strip_;
};

} // namespace

void installDialogPlacement(QWidget& strip) {
    new DialogPlacer(strip);
}

} // namespace pm::ui
