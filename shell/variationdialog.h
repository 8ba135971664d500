#pragma once
// The question where a move that differs from the existing continuation
// goes: 1 main line, 2 subline, 3 overwrite.
#include <QDialog>

class CVariationDialog : public QDialog {
public:
    explicit CVariationDialog(QWidget* owner);
};
