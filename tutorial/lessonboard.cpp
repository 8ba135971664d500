/*
 * Keeps the lesson's position and its marks in 8x8 tables indexed by file and then rank. Pieces
 * come from a FEN text, from single placements or from moves, which are made without a test of the
 * chess rules. Colour is read from the piece code: up to 16 is white, above that black. Blinking
 * squares sit in a separate list of countdown cells, where a count of 0 marks a free cell.
 */
#include "tutorial/lessonboard.h"

#include <cstring>

Square squareFromText(const std::string& text, size_t at) {
    if (text.size() < at + 2)
        return {};
    // "E4" gives file 4 and rank 3.
    return {text[at] - 'A', text[at + 1] - '1'};
}

int LessonBoard::WhatPiece(char letter) {
    static const char* const white = "PNBRQK";
    static const char* const black = "pnbrqk";
    for (int i = 0; i < 6; ++i) {
        if (letter == white[i])
            return i + 1;
        if (letter == black[i])
            return i + 17;
    }
    return 0;
}

void LessonBoard::VideEchiquier() { pieces_ = {}; }

void LessonBoard::SetEchiquierFromFEN(const std::string& text) {
    VideEchiquier();
    int file = 0;
    int rank = 7;
    for (char c : text) {
        // Reading stops once rank 1 is full, so the FEN fields behind the placement, such as the
        // side to move, are not taken for pieces.
        if (rank < 0 || (rank == 0 && file > 7))
            break;
        if (c == '/') {
            file = 0;
            --rank;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (int code = WhatPiece(c); code != 0) {
            if (file < 8)
                pieces_[file][rank] = code;
            ++file;
        }
    }
}

bool LessonBoard::PlayerMove(Square from, Square to, int captured) {
    if (from == to || !from.valid() || !to.valid())
        return true;
    const int moving = pieces_[from.file][from.rank];
    pieces_[to.file][to.rank] = moving;
    pieces_[from.file][from.rank] = 0;
    crosses_[from.file][from.rank] = circles_[from.file][from.rank] = false;
    if (captured == 0)
        return true;
    // The move is already made at this point. A white knight (2) taking a black pawn (17) gives
    // true; taking a white pawn (1) gives false.
    return (captured <= 16) != (moving <= 16);
}

bool LessonBoard::sameSide(Square a, Square b) const {
    const int p = piece(a), q = piece(b);
    return p != 0 && q != 0 && (p <= 16) == (q <= 16);
}

Square LessonBoard::castlingDrop(Square from, Square to) const {
    const int king = piece(from);
    if (king != WhatPiece('K') && king != WhatPiece('k')) return to;
    const int home = king == WhatPiece('K') ? 0 : 7;
    const int rook = king == WhatPiece('K') ? WhatPiece('R') : WhatPiece('r');
    if (from != Square{4, home} || to.rank != home || (to.file != 0 && to.file != 7) || piece(to) != rook)
        return to;
    return {to.file == 7 ? 6 : 2, home};
}

void LessonBoard::setCross(Square s, bool on) {
    if (s.valid())
        crosses_[s.file][s.rank] = on;
}

void LessonBoard::setCircle(Square s, bool on) {
    if (s.valid())
        circles_[s.file][s.rank] = on;
}

bool LessonBoard::Clignote(int file, int rank) {
    for (TClignote& cell : blinks_) {
        if (cell.count == 0) {
            // Ten calls of tickBlinks bring the count to 0 and free the cell again.
            cell = {file, rank, 10};
            return true;
        }
    }
    return false;
}

void LessonBoard::tickBlinks() {
    for (TClignote& cell : blinks_)
        if (cell.count > 0)
            --cell.count;
}

bool LessonBoard::blinking() const {
    for (const TClignote& cell : blinks_)
        if (cell.count > 0)
            return true;
    return false;
}
