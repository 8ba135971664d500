#pragma once
// The games of a ChessBase database 200 at a time, with a slider over the
// base, and OK to import the game whose number stands in the number edit.
// A base that cannot be read has been refused with a message by then.
#include <QDialog>

#include <memory>
#include <string>

#include "shell/pagecontrols.h"

class ChessBaseBrowser;
class QLineEdit;
class QTreeWidget;

class CChessBaseDialog : public QDialog {
public:
    CChessBaseDialog(QWidget* owner, const std::string& fileName, int slot);
    ~CChessBaseDialog() override;

    bool opened() const;
    // Runs the dialog modally; true when a game was loaded.
    bool run();
    void accept() override;

    QTreeWidget* list() const { return list_; }
    QLineEdit* number() const { return number_; }
    const pm::PageControls& pages() const { return pages_; }

private:
    void fillPage();

    std::unique_ptr<ChessBaseBrowser> browser_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* number_ = nullptr;
    pm::PageControls pages_;
};
