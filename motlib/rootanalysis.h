#pragma once
// The root analysis: judges the root position once before a search, decides the
// game phase and fills the coefficient tables that the search only reads.
#include <cstdint>

// Runs the whole analysis on the engine board.
void remplirquarn();
// Census of the men, material sums and game phase.
void Initmfpos();
// Runs the phase filler, sets S0, scales and prints the tables.
void InitQuarn();
// Zeroes every coefficient row and the castling values.
void VideQuarn();
// Starting strong-square values, cleared per-file tables and rook factors.
void Init_Cases();
// Pawn status and advance of every file.
void Init_Colonnes();

// Trace printers of one 120-square row as an 8x8 grid, at a trace level.
void ImprimeTable(int level, const char* title, const int32_t* row);
void ImprimeTableCourte(int level, const char* title, const int16_t* row);

// Resets every table of the root analysis (coefficients, root tables, strategy
// levels, plan counters, pawn masks), so that tests run in any order.
void VideAnalyseRacine();
