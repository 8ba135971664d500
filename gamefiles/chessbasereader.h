#pragma once
// Reads games from a ChessBase database, the pair of files base.cbi (index)
// and base.cbf (games): the rows of a range of games, or one game's moves as
// text, six characters a move ("E2E4  ", "A7A8Q "), with "( " and ") "
// around variations.
#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/cbfboard.h"

struct CbfGameRow {
    char Event[50];
    char White[50];
    char Black[50];
    char Round[6];
    int32_t Year; // -1 unknown
    char ECO[12];
    int32_t WhiteElo; // 0 none
    int32_t BlackElo;
    char Source[50];
    char Result[6]; // "1-0", "0-1", "½-½" or "*"
};

// Result codes of ReadChessBaseGames.
enum CbfReadStatus : int {
    CBF_OK = 0, CBF_NO_INDEX = 1, CBF_NO_GAMES = 2, CBF_READ_ERROR = 3, CBF_NO_MEMORY = 4, CBF_BAD_MOVE = 5
};

struct CbfReadOut {
    std::vector<CbfGameRow> rows;
    std::string moves;   // the single game's moves (rows only false)
    CbfBoard start;      // its start position
    bool setUp = false;  // it starts from a set-up position
    int gameCount = 0;   // games of the base
    int nextGame = 0;    // one past the last game read
    std::string error;   // what went wrong, for a status other than CBF_OK
};

// With rowsOnly, the rows of games first .. first + count - 1 (count -1: to
// the end); else game first alone, its row and its moves. Rows read before a
// failure stay in out.
int ReadChessBaseGames(const std::string& base, int first, int count, bool rowsOnly, CbfReadOut& out);

// The players, event, round and source of a record's two name texts.
void SplitCbfNames(const std::string& players, const std::string& event, CbfGameRow& row);
