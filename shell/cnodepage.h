#pragma once
// The engine sheet's second page: the nodes the engine searches between two
// polls of the program ("Nodes to do") and the current game's contempt.
#include <QWidget>

class QLineEdit;
class QSlider;

class CNodePage : public QWidget {
public:
    explicit CNodePage(QWidget* parent = nullptr);

    QSlider* nodesSlider() const { return nodesSlider_; }
    QSlider* contemptSlider() const { return contemptSlider_; }
    QLineEdit* nodesEdit() const { return nodesEdit_; }
    QLineEdit* contemptEdit() const { return contemptEdit_; }
    int contempt() const { return contempt_; }
    void OnDefault();
    // False, after the error box, when the typed nodes exceed MaxNodesToDo;
    // the page then stays open and nothing changes.
    bool OnOK();

private:
    void showContempt();

    int contempt_ = 0;
    QSlider* nodesSlider_;
    QSlider* contemptSlider_;
    QLineEdit* nodesEdit_;
    QLineEdit* contemptEdit_;
};
