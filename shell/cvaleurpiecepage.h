#pragma once
// The engine sheet's first page: the values of queen, rook, bishop, knight
// and pawn for the current game, each on a slider from 1 to 2000.
#include <QWidget>

#include <array>

class QLineEdit;
class QSlider;

class CValeurPiecePage : public QWidget {
public:
    // Queen, rook, bishop, knight and pawn, in that order.
    enum Piece { Queen, Rook, Bishop, Knight, Pawn };
    static constexpr int kPieces = 5;
    static constexpr std::array<int, kPieces> kDefaults = {970, 500, 330, 330, 100};

    explicit CValeurPiecePage(QWidget* parent = nullptr);

    int value(Piece p) const { return values_[p]; }
    QSlider* slider(Piece p) const { return sliders_[p]; }
    QLineEdit* edit(Piece p) const { return edits_[p]; }
    void OnDefault();
    // The values to the current game, and to the engine's live values when
    // the engine works on that game.
    void OnOK();

private:
    void showValue(Piece p);

    std::array<int, kPieces> values_{};
    std::array<QSlider*, kPieces> sliders_{};
    std::array<QLineEdit*, kPieces> edits_{};
};
