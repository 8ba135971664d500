#pragma once
// The engine configuration sheet: the piece values page and the nodes page,
// opened over a board by its "Setup engine..." command.
#include <QDialog>

class QTabWidget;
class CNodePage;
class CValeurPiecePage;

class CMoteurSheet : public QDialog {
public:
    // The pages in tab order: 0 piece values, 1 nodes.
    CMoteurSheet(const QString& caption, QWidget* owner, int firstPage = 0);
    CMoteurSheet(int captionRow, QWidget* owner, int firstPage = 0);

    CValeurPiecePage* piecePage() const { return pieces_; }
    CNodePage* nodePage() const { return nodes_; }
    QTabWidget* tabs() const { return tabs_; }
    // The nodes page is checked first: a refusal shows it and changes nothing.
    void accept() override;

private:
    void OnInitDialog();

    QTabWidget* tabs_;
    CValeurPiecePage* pieces_;
    CNodePage* nodes_;
};

// The sheet run modally over the owner.
void RunEngineSheet(QWidget* owner);
