#pragma once
// What the game dialogs share: the rows of their common buttons and the
// localised OK and Cancel button box.
#include <QString>

#include <string>

class QDialog;
class QBoxLayout;
class QDialogButtonBox;
class QPushButton;
class QWidget;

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
// A button of a row's text at the right end of a new row of the layout.
QPushButton* addRightButton(QBoxLayout& layout, QWidget* parent, int row);

} // namespace pm
