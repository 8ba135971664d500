#pragma once
// The size of the engine's transposition table in KB, with the machine's
// total and available memory as the largest sensible choices.
#include <QDialog>

#include <cstdint>
#include <functional>

#include "gamestate/hostservices.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CHashTableDialog : public QDialog {
public:
    explicit CHashTableDialog(QWidget* owner);

    QLineEdit* sizeEdit() const { return size_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* availableLabel() const { return available_; }
    QPushButton* maximumButton() const { return maximum_; }
    QPushButton* physicalButton() const { return physical_; }
    QPushButton* minimumButton() const { return minimum_; }
    // Refused sizes show the error box and keep the dialog open.
    void accept() override;

    // The machine's memory as the system reports it; tests set their own.
    static std::function<pm::MachineFigures()>& memoryProbe();

private:
    QLineEdit* size_;
    QLabel *total_, *available_, *minimumText_;
    QPushButton *maximum_, *physical_, *minimum_;
    uint64_t totalBytes_ = 0;
};

// The table size in 64 KB units for a number of KB typed, or -1 when it is
// refused: below 256 KB, or not below the total memory once above 999999 KB
// has become 999999 KB and the bytes are rounded down to whole units.
int HashUnitsForKilobytes(uint64_t kilobytes, uint64_t totalBytes);
