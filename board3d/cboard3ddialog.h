#pragma once
// The 3D set choice dialog: the board meshes and piece sets found in the
// data folders, and whether the pieces are mapped (two sets with their own
// materials and pictures) or not (one set coloured by the window). Every
// choice shows at once on the current 3D board; OK keeps what is shown,
// Cancel puts the board back as it was.
#include <QDialog>
#include <memory>

#include "board3d/setchoice.h"

class QLabel;
class QListWidget;
class QRadioButton;
class QPushButton;

class CBoard3DDialog : public QDialog {
public:
    CBoard3DDialog(QWidget* owner, int slot);
    ~CBoard3DDialog() override;
    // The dialog over a 3D board window, run modally.
    static void Run(QWidget* owner, int slot);

    void OnSelectBoard();
    void OnSelectPieceSet();
    void OnMapped();
    void OnWithoutMapping();
    void ApplyLanguage();

    QListWidget* BoardList() const { return boards_; }
    QListWidget* PieceSetList() const { return sets_; }
    QRadioButton* MappedButton() const { return mapped_; }
    QRadioButton* WithoutMappingButton() const { return plain_; }
    pm::b3d::SetChoice& Choice() { return *choice_; }

    void accept() override; // OK, and a double click on either list
    void reject() override; // Cancel and Escape

private:
    void FillLists();
    void SelectCurrent();
    std::string SelectedBoard() const;
    std::string SelectedPieceSet() const;
    void ShowMapping(bool mapped);

    std::unique_ptr<pm::b3d::SetChoiceTarget> target_;
    std::unique_ptr<pm::b3d::SetChoice> choice_;
    QLabel* boardLabel_ = nullptr;
    QLabel* setLabel_ = nullptr;
    QListWidget* boards_ = nullptr;
    QListWidget* sets_ = nullptr;
    QRadioButton* mapped_ = nullptr;
    QRadioButton* plain_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
