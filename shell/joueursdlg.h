#pragma once
// The names and Elo ranks of the current game's players, kept in its PGN
// header. A computer side that carries the program's name keeps it.
#include <QDialog>

#include <string>

class QLineEdit;

class CJoueursDlg : public QDialog {
public:
    explicit CJoueursDlg(QWidget* owner);
    // White's and Black's name and Elo edits.
    QLineEdit* name(int side) const { return names_[side]; }
    QLineEdit* elo(int side) const { return elos_[side]; }
    void accept() override;

private:
    QLineEdit* names_[2] = {};
    QLineEdit* elos_[2] = {};
};

// An Elo text the header can keep: fewer than 5 characters and below 5000.
bool EloAccepted(const std::string& text);
