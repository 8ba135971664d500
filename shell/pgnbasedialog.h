#pragma once
// The games of a PGN file page by page: 200 games a page in six columns,
// a slider over the whole file, the filter through the header dialog, and
// OK to load the game whose number stands in the number edit. A file of one
// game is loaded at once, without the list being shown.
#include <QDialog>

#include <memory>
#include <string>

#include "shell/pagecontrols.h"

class PgnDatabaseBrowser;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

class CPgnBaseDialog : public QDialog {
public:
    CPgnBaseDialog(QWidget* owner, const std::string& fileName, int slot);
    ~CPgnBaseDialog() override;

    // True when the file held one game and it has been loaded.
    bool loadedAtOnce() const;
    // Runs the dialog modally; true when a game was loaded.
    bool run();
    void accept() override;

    QTreeWidget* list() const { return list_; }
    QLineEdit* number() const { return number_; }
    QPushButton* mask() const { return mask_; }
    const pm::PageControls& pages() const { return pages_; }

private:
    void showPage();
    void showNumbers();
    void selectTyped();
    void editFilter();
    int sliderValue(int64_t offset) const;

    std::unique_ptr<PgnDatabaseBrowser> browser_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* mask_ = nullptr;
    QTimer* count_ = nullptr;
    pm::PageControls pages_;
    // Slider steps are bytes, or larger units for files beyond the slider's range.
    int shift_ = 0;
};
