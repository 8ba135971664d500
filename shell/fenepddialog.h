#pragma once
// The lines of a file of positions, 201 at a time: selecting a line shows
// its placement on the game's boards, OK sets the game up from it and
// Cancel puts the earlier placement back.
#include <QDialog>

#include <memory>
#include <string>

#include "shell/pagecontrols.h"

class FenEpdBrowser;
class QLabel;
class QListWidget;

class CFenEpdDialog : public QDialog {
public:
    CFenEpdDialog(QWidget* owner, const std::string& fileName, int slot);
    ~CFenEpdDialog() override;
    void accept() override;
    void reject() override;

    QListWidget* list() const { return list_; }
    QLabel* selected() const { return selected_; }
    const pm::PageControls& pages() const { return pages_; }

private:
    void fillPage();

    std::unique_ptr<FenEpdBrowser> browser_;
    QListWidget* list_ = nullptr;
    QLabel* selected_ = nullptr;
    pm::PageControls pages_;
};
