#pragma once
// The piece designs of the picture sets, each in a file of its own.
#include "figurepainter.h"

PieceDesign proDesign();      // slender tournament pieces in boxwood and ebony
PieceDesign stauntonDesign(); // the broad original pattern in ivory and ebony
PieceDesign classicDesign();  // the printed diagram figures, in ink
PieceDesign standardDesign(); // the tall French café pattern in maple and rosewood
PieceDesign incaDesign();     // Andean figures in gold and obsidian
PieceDesign emeraldDesign();  // cut stones: rock crystal and emerald
PieceDesign treasureDesign(); // jewelled gold and blackened silver
PieceDesign heroicDesign();   // armoured heroes in bright and dark steel
PieceDesign warDesign();      // soldiers, cavalry, cannon and towers
PieceDesign modernDesign();   // geometric blocks, lacquered white and black
