/*
 * Answers each request either from the live script or with a real modal box. A script takes over
 * for as long as its object lives: every request is recorded, then answered from the queue or,
 * when that is empty, as the default button would. Otherwise the flags choose icon, buttons and
 * default, and the call returns when the box closes.
 */
#include "platform/ui/messagebox.h"

#include <QEvent>
#include <QMessageBox>

#include "platform/ui/windowplacement.h"

namespace pm::ui {
namespace {

ScriptedMessages* g_script = nullptr;

// Must agree with the default buttons set in messageBox: flags 0x104, Yes and No with the second
// as default, give No, and 0x4 alone gives Yes.
int defaultAnswer(unsigned flags) {
    const bool second = flags & BOX_DEFAULT_SECOND;
    if (flags & BOX_YES_NO) return second ? BOX_ANSWER_NO : BOX_ANSWER_YES;
    if (flags & BOX_OK_CANCEL) return second ? BOX_ANSWER_CANCEL : BOX_ANSWER_OK;
    return BOX_ANSWER_OK;
}

// A message box fixes its own size as it shows, leaving its title little
// room beside a short text; each time it does, it is widened to the title.
class WholeTitle : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) fitTitle(*box);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

ScriptedMessages::ScriptedMessages() { g_script = this; }
// Clears the pointer without restoring an earlier script, so only one should live at a time.
ScriptedMessages::~ScriptedMessages() { g_script = nullptr; }

int messageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned flags) {
    if (g_script) {
        g_script->shown.push_back({text, caption, flags});
        if (g_script->answers.empty()) return defaultAnswer(flags);
        // Handed back as it is, without a check that the box would have had such a button.
        int a = g_script->answers.front();
        g_script->answers.pop_front();
        return a;
    }
    QMessageBox box(parent);
    // The box owns the filter, which goes with it.
    box.installEventFilter(new WholeTitle(&box));
    // Texts carry names from files and from the network peer: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    // The icon is a value within these four bits and not a set of flags: 0x30 for a warning
    // contains the bits of both 0x10 and 0x20, so it is compared whole.
    unsigned icon = flags & 0xF0;
    box.setIcon(icon == BOX_ICON_ERROR      ? QMessageBox::Critical
                : icon == BOX_ICON_QUESTION ? QMessageBox::Question
                : icon == BOX_ICON_WARNING  ? QMessageBox::Warning
                : icon == BOX_ICON_INFO     ? QMessageBox::Information
                                           : QMessageBox::NoIcon);
    if (flags & BOX_YES_NO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(flags & BOX_DEFAULT_SECOND ? QMessageBox::No : QMessageBox::Yes);
        // Whatever is not Yes counts as No, including a box closed without a choice.
        return box.exec() == QMessageBox::Yes ? BOX_ANSWER_YES : BOX_ANSWER_NO;
    }
    if (flags & BOX_OK_CANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(flags & BOX_DEFAULT_SECOND ? QMessageBox::Cancel : QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? BOX_ANSWER_OK : BOX_ANSWER_CANCEL;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return BOX_ANSWER_OK;
}

} // namespace pm::ui
