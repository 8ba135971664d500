#pragma once
// The dialog in which the user picks the board picture and the piece sheet of
// one 2D board window, each in one of three sizes; choices apply at once.
#include <QDialog>
#include <string>

class CEchiquierWindow;
class QListWidget;
class QRadioButton;

class CBoard2DDialog : public QDialog {
public:
    CBoard2DDialog(QWidget* parent, CEchiquierWindow* board);

    // The file names of a size letter in the picture folders of every data root.
    static QStringList ListFiles(bool pieces, char letter);

    QListWidget* BoardList() const { return boardList_; }
    QListWidget* PieceList() const { return pieceList_; }
    QRadioButton* BoardSize(int i) const { return boardSize_[i]; }
    QRadioButton* PieceSize(int i) const { return pieceSize_[i]; }
    void ChooseBoardSize(int size);
    void ChoosePieceSize(int size);

private:
    void accept() override;
    void fillList(bool pieces, char letter);
    void selectRemembered(bool pieces);
    void applyBoard(const QString& name);
    void applyPieces(const QString& name);

    CEchiquierWindow* board_;
    QListWidget* boardList_;
    QListWidget* pieceList_;
    QRadioButton* boardSize_[3];
    QRadioButton* pieceSize_[3];
    std::string boardName_;
    std::string pieceName_;
    bool filling_ = false;
};
