#pragma once
// Paints the figures of a piece design: each part filled with its tone as
// the light from the upper left falls on its finish, its edges inked, and the
// whole silhouette closed by one outline, drawn large and scaled down.
#include "figure.h"

#include <QColor>
#include <QImage>
#include <functional>

struct Tone {
    QColor colour;
    double specular = 0.3; // strength of the highlight
    double shininess = 18;
    bool metal = false; // reflects the room in its own colour, as gold and steel do
};

// What one side is made of: tones 0 body, 1 trim, 2 accent (gems, eyes), 3 detail lines.
struct SideInk {
    Tone tones[4];
    QColor outline;                  // the silhouette and the edges of parts
    QColor rim = QColor(0, 0, 0, 0); // a back light just inside the silhouette, for dark sides
    double ambient = 0.42;
};

struct PieceDesign {
    std::function<Figure(int kind)> figure; // kind 0 pawn .. 5 king
    SideInk white, black;
    double outline = 1.0;  // silhouette width, in pixels of the cell
    double edges = 0.55;   // width of the parts' own edges, in pixels of the cell
    double relief = 7;     // how far a Relief part's edges round off, in grid units
};

QImage paintFigure(int cell, const Figure& figure, const SideInk& ink, const PieceDesign& design);

// The 6 x 2 sheet of a design, White's pawn .. king on top and Black's below.
QImage paintDesignSheet(int cell, const PieceDesign& design);
