/*
 * Turns one decoded ChessBase game into PGN terms, a FEN for a set-up start and coordinate
 * movetext for the moves, and lets ReadMoveText build the move tree from them. LoadChessBaseGame
 * reads the record first, so a record that cannot be decoded leaves the slot's game as it was.
 * Only then does ImportCbfGame restart that game, and the header and source line are filled in
 * last.
 */
#include "gamefiles/chessbaseimport.h"

#include <sstream>

#include "gamefiles/fenposition.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"

namespace {

// The low three bits pick the kind of man. Kinds 0 and 7 return VIDE before the colour is looked
// at, so an empty square never carries NOIR.
uint8_t enginePiece(uint8_t cbf) {
    static const uint8_t types[8] = {VIDE, ROI, DAME, CAVALIER, FOU, TOUR, PION, VIDE};
    uint8_t t = types[cbf & 7];
    if (t == VIDE) return VIDE;
    return static_cast<uint8_t>(t | ((cbf & CbfBoard::BLACK) ? NOIR : 0));
}

} // namespace

std::string CbfBoardFen(const CbfBoard& b) {
    uint8_t board[8][8];
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) board[f][r] = enginePiece(b.squares[CbfBoard::index(f, r)]);
    uint8_t white = static_cast<uint8_t>((b.castleWK ? 1 : 0) | (b.castleWQ ? 2 : 0));
    uint8_t black = static_cast<uint8_t>((b.castleBK ? 1 : 0) | (b.castleBQ ? 2 : 0));
    int ep = 0;
    // The marker is a file from 1 to 8, and the rank follows from the side to move: marker 5 with
    // Black to move gives Case(4, 2), the square e3.
    if (b.epMarker >= 1 && b.epMarker <= 8) ep = Case(b.epMarker - 1, b.blackToMove ? 2 : 5);
    return FormatFen(board, b.blackToMove ? 1 : 0, white, black, ep);
}

std::string CbfMovesAsMovetext(const std::string& moves) {
    std::istringstream in(moves);
    std::string token, out;
    while (in >> token) {
        if (token == "(" || token == ")") {
            out += token + ' ';
            continue;
        }
        for (char& c : token) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // The loop above lowered the promotion letter too, so it is raised again here: "A7A8Q"
        // becomes "a7a8q" and then "Pa7a8=Q".
        if (token.size() == 5) // a promotion, in the pawn's long algebraic form
            token = "P" + token.substr(0, 4) + "=" + static_cast<char>(token[4] - 'a' + 'A');
        out += token + ' ';
    }
    return out;
}

pm::Result<void> ImportCbfGame(int slot, const CbfReadOut& read) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    CPartie& g = *g_games[slot];
    g.RestartGame();
    std::string fen = read.setUp ? CbfBoardFen(read.start) : std::string();
    SetPgnField(g.header.FEN, fen);
    std::string stoppedAt;
    MoveTextResult r = ReadMoveText(g, CbfMovesAsMovetext(read.moves), [&](const std::string& token) {
        stoppedAt = token;
        return false;
    });
    if (!r.error.empty()) return pm::fail(r.error);
    if (!stoppedAt.empty()) return pm::fail("the move " + stoppedAt + " is not legal");
    return {};
}

pm::Result<void> LoadChessBaseGame(const std::string& base, int n, int slot) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    CbfReadOut read;
    int status = ReadChessBaseGames(base, n, 1, false, read);
    // A number outside the base gives CBF_OK with no row, so the empty rows must be tested as
    // well.
    if (status != CBF_OK || read.rows.empty()) {
        if (pm::IDialogHost* d = pm::host().dialogs)
            d->messageBox(pm::localText("Invalid game"), pm::localText("Error"), pm::MB_OK_ONLY);
        return pm::fail(read.error.empty() ? "no game " + std::to_string(n) : read.error);
    }
    // The result is held back until the end: a game that stops at an illegal move still gets its
    // header and source line.
    auto imported = ImportCbfGame(slot, read);
    CPartie& g = *g_games[slot];
    const CbfGameRow& row = read.rows[0];
    PgnHeader& h = g.header;
    SetPgnField(h.Event, row.Event);
    h.Site[0] = 0;
    SetPgnField(h.Date, row.Year < 0 ? std::string("?") : std::to_string(row.Year));
    SetPgnField(h.Round, row.Round);
    SetPgnField(h.White, row.White);
    SetPgnField(h.Black, row.Black);
    SetPgnField(h.ECO, row.ECO);
    SetPgnField(h.WhiteElo, row.WhiteElo ? std::to_string(row.WhiteElo) : std::string());
    SetPgnField(h.BlackElo, row.BlackElo ? std::to_string(row.BlackElo) : std::string());
    SetPgnField(h.Annotator, row.Source);
    std::string result = row.Result;
    h.result = result == "1-0" ? PGN_WHITE_WINS : result == "0-1" ? PGN_BLACK_WINS : result == "*" ? PGN_UNKNOWN : PGN_DRAW;
    g.SetSourceText(("\"" + base + "\", " + std::to_string(n) + "\r\n").c_str());
    return imported;
}
