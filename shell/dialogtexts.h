#pragma once
// What the game dialogs share: the rows of their common buttons and the
// localised OK and Cancel button box.
#include <QString>

#include <string>

class QDialog;
class QDialogButtonBox;

namespace pm {

inline constexpr int kRowOk = 261;
inline constexpr int kRowCancel = 262;

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
// A row of the table as a Qt string.
QString rowText(int row);
// OK and Cancel in the current language, wired to accept and reject.
QDialogButtonBox* okCancelButtons(QDialog& dialog);

} // namespace pm
