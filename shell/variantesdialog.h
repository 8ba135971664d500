#pragma once
// The choice of the line to replay where several moves follow the current
// position: the list of the alternatives; choosing one, or leaving the list,
// ends the dialog with its index (-1 when none).
#include <QDialog>

class QListWidget;

class CVariantesDialog : public QDialog {
public:
    CVariantesDialog(QWidget* owner, int game);
    QListWidget* list() const { return list_; }
    // Closing without a choice answers the selected index, -1 when none.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    int game_;
};
