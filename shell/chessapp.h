#pragma once
// The game's application object: start-up in its fixed order, the idle turn
// that polls the network and ends the program once the quit flag is set, and
// the filter that lets the splash window swallow the first key or click.
#include <QApplication>
#include <QTimer>

namespace pm {
class IBoardWorkspace;
}

class CChessApp : public QApplication {
public:
    CChessApp(int& argc, char** argv);

    // Builds the frame; false when the program must end before it exists.
    bool InitInstance(pm::IBoardWorkspace* workspace = nullptr);
    // One idle turn.
    void OnIdle();

    // The frame's pause after its creation; tools and tests that start the
    // program set it to 0.
    int framePauseMs = 1500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void releaseHashTable();

    static constexpr int kTableHoldMaxMs = 3000;
    QTimer idle_;
    bool tableHeld_ = false, tableWaitsFor3D_ = false;
    unsigned idleTurns_ = 0;
};
