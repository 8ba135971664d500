#pragma once
// The modeless box that tells a game is over, one per game: the two players'
// kinds, the score and why. While it is open the game's boards take no input.
#include <QDialog>

#include <string>

class QLabel;

class CGameOverDialog : public QDialog {
public:
    // Opens the game's box over its first board window; nothing when it is open.
    static void Create(QWidget* owner, int game, int whiteWon);
    // The open box of a game, or null.
    static CGameOverDialog* Of(int game);
    QLabel* scoreLabel() const { return score_; }
    QLabel* reasonLabel() const { return reason_; }
    ~CGameOverDialog() override;
    void accept() override;
    void reject() override { accept(); }

private:
    CGameOverDialog(QWidget* owner, int game, int whiteWon);
    int game_;
    QLabel* score_;
    QLabel* reason_;
};

// The score and the row of the reason for a game's status; row -1 when the
// status is no end of the game.
struct GameOverText {
    std::string score;
    int reasonRow;
};
GameOverText GameOverTextFor(int status, int whiteWon);
