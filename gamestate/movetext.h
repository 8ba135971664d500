#pragma once
// Texts of moves and squares shared by the lists, the files and the network.
#include "motlib/coup.h"

#include <string>
#include <string_view>

// Algebraic text of a legal move of the loaded engine position, with "O-O"
// and "O-O-O" for castling and "=" before a promotion letter (exd8=Q+).
void MoveToText(const Coup& move, std::string& out);
// The same, given every legal move of the position (outside the engine's
// level 2 list) and the check state of the side to move.
void MoveToText(const Coup& move, const Coup* legal, int count, std::string& out);

// The same without the check or mate mark, for a caller that makes the move
// anyway and then adds MarqueEchecJoue()'s mark (never to castling, whose
// text has none).
void MoveToTextWithoutCheck(const Coup& move, const Coup* legal, int count, std::string& out);

// Two 10x12 squares as "e2-e4".
void SquareToText(std::string& out, int from, int to);
// The same squares as four digits, file first ("5254").
void SquareToDigits(std::string& out, int from, int to);

// Same move: squares and the flags that identify it, ignoring the check,
// mate and draw marks.
bool SameMove(const Coup& a, const Coup& b);

void AppendNewlines(std::string& text, int n);
void AppendChar(std::string& text, char c);

// Folder code of the current language ("pl"); out stays as it is for an
// unknown language.
void LanguageFolder(std::string& out);

// Turns a leading English piece letter N, B, R, Q, K into the current
// language's letter.
void LocalizePieceLetter(std::string& text);
// The capital piece letters of the current language, knight to king ("NBRQK" in English).
std::string LocalPieceLetters();
