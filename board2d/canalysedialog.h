#pragma once
// The settings of a game analysis: first and last move, seconds per move,
// the colours analysed and where the report goes.
#include <QDialog>

class QLineEdit;
class QRadioButton;

struct AnalysisRequest {
    int firstMove = 1, lastMove = 1;
    int output = 2; // 1 report file, 2 analysis window
    int secondsPerMove = 1;
    int white = 1, black = 0;
};

class CAnalyseDialog : public QDialog {
public:
    CAnalyseDialog(QWidget* parent, AnalysisRequest& request);
    // Closes with OK only when the last move is not before the first.
    void accept() override;
    QLineEdit* Field(int i) { return edits_[i]; } // 0 first, 1 last, 2 seconds
    QRadioButton* Colour(int i) { return colours_[i]; } // 0 White, 1 Black, 2 both
    QRadioButton* ToFile() { return file_; }

private:
    AnalysisRequest& request_;
    QLineEdit* edits_[3] = {};
    QRadioButton* colours_[3] = {};
    QRadioButton *file_ = nullptr, *window_ = nullptr;
};

// The number of moves of the current game's main line, at least 1.
int MainLineLength();
