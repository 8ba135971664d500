#include "shell/qthostservices.h"

#include <QFileDialog>

#include "platform/ui/eventpump.h"
#include "platform/ui/messagebox.h"
#include "shell/mainframe.h"

namespace pm {
namespace {

// "Text (*.a)|*.a|Other|*.b||" into Qt's "Text (*.a);;Other (*.b)".
QString qtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i].trimmed() + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

int QtDialogHost::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return ui::messageBox(g_mainFrame, text, caption, flags);
}

std::string QtDialogHost::askSaveFile(const std::string& defaultExtension, const std::string& filter) {
    QFileDialog dialog(g_mainFrame);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(qtFilter(filter));
    QString ext = QString::fromStdString(defaultExtension);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string QtDialogHost::askOpenFile(const std::string& filter) {
    return QFileDialog::getOpenFileName(g_mainFrame, QString(), QString(), qtFilter(filter)).toStdString();
}

void QtEventPump::pumpEvents() { ui::pumpPendingEvents(); }

void installQtHostServices() {
    static QtDialogHost dialogs;
    static QtEventPump pump;
    host().dialogs = &dialogs;
    host().pump = &pump;
}

} // namespace pm
