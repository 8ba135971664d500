#pragma once
// One game's PGN tags with the switches that choose which are written: a
// check box per tag that enables its edit, and for the result four radio
// buttons. The same form edits a database's filter, where a ticked tag is
// one the games must match (by the start of its value) and "*" takes any
// result. Controls carry their numbers as object names.
#include <QDialog>

#include "gamefiles/pgntagoptions.h"
#include "gamestate/pgnheader.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// Modes: the header of a game being saved, the header of a text being
// copied, printed or shown, and a database filter.
enum PgnHeaderMode : int { PGN_HEADER_DISPLAY = 1, PGN_HEADER_FILE = 2, PGN_HEADER_FILTER = 3 };

class CPgnHeaderDialog : public QDialog {
public:
    CPgnHeaderDialog(QWidget* owner, PgnHeader& header, PgnTagOptions& switches, int mode);
    void accept() override;

    QCheckBox* box(int id) const;
    QLineEdit* edit(int id) const;
    QRadioButton* radio(int id) const;

private:
    void follow(int boxId);

    PgnHeader& header_;
    PgnTagOptions& switches_;
    int mode_;
};
