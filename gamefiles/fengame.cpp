#include "gamefiles/fengame.h"

#include <cstdio>
#include <cstring>

#include "gamefiles/fenposition.h"
#include "gamestate/controleur.h"
#include "gamestate/hostservices.h"
#include "gamestate/positioncheck.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"

namespace {

// The e.p. square of the game's record when a double step can explain it.
int validEnPassant(const CPartie& g) {
    int e = g.position.CaseEnPassant;
    if (!e || !SurEchiquier(e)) return 0;
    FenPosition p;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) p.board[f][r] = static_cast<uint8_t>(g.board[f][r]);
    p.epFile = e % 10 - 1;
    p.epRank = e / 10 - 2;
    return p.enPassantSquare(g.position.Trait & 1);
}

pm::Result<void> writeFile(const std::string& fileName, int slot, const char* mode) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    std::FILE* f = std::fopen(fileName.c_str(), mode);
    if (!f) return pm::fail(pm::localFormat("The file %s could not be written.", {fileName}));
    std::string line = FenOfGame(*g_games[slot]) + "\r\n";
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) return pm::fail(pm::localFormat("The file %s could not be written.", {fileName}));
    return {};
}

} // namespace

pm::Result<void> ParseFen(const std::string& text, int slot, int placementOnly, bool listMoves, bool tags) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    CPartie& g = *g_games[slot];
    auto read = ReadFenText(text, placementOnly != 0);
    if (!read) return pm::fail(read.error());
    const FenPosition& p = *read;
    if (placementOnly) {
        // A preview: the boards draw the placement, the game itself stays.
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) g.board[f][r] = p.board[f][r];
        return {};
    }
    const int side = p.side < 0 ? (g.position.Trait & 1) : p.side;
    // The whole position is judged before the game changes. With no move in
    // its history the check reads the board, side, rights and e.p. square
    // alone, which are what the game's record takes from it.
    static thread_local PositionRecord candidate{};
    std::memset(candidate.Echiquier, HORS, sizeof candidate.Echiquier);
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) candidate.Echiquier[Case(f, r)] = p.board[f][r];
    candidate.Trait = static_cast<uint8_t>(side);
    candidate.RoquesBlancs = p.castlingWhite;
    candidate.RoquesNoirs = p.castlingBlack;
    candidate.CaseEnPassant = static_cast<uint8_t>(p.enPassantSquare(side)); // 0 when no double step explains it
    candidate.DemiCoupCourant = -1;
    candidate.DernierCoupMoteur = 0;
    candidate.DernierIrreversible = -1;
    if (const std::string why = PositionRefusal(candidate); !why.empty()) return pm::fail("FEN: " + why);
    g.ResetSearchStats();
    g.clock.Reset();
    g.ClearMoveTree();
    g.status = 0;
    g.statNodes = 0;
    // A new start position: nothing of the game that stood here before.
    g.StartFreshHeader(tags);
    g.openingName = "NONE.";
    g.lastVariant = -1;
    g.ClearGameComment();
    g.ClearThinkingHistory();
    g.FreeSourceText();
    g.correctPredictions = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) g.board[f][r] = p.board[f][r];
    std::memcpy(g.position.Echiquier, candidate.Echiquier, sizeof candidate.Echiquier);
    g.position.Trait = candidate.Trait;
    g.position.RoquesBlancs = candidate.RoquesBlancs;
    g.position.RoquesNoirs = candidate.RoquesNoirs;
    g.position.CaseEnPassant = candidate.CaseEnPassant;
    g.position.DemiCoupCourant = candidate.DemiCoupCourant;
    g.position.DernierCoupMoteur = candidate.DernierCoupMoteur;
    g.position.DernierIrreversible = candidate.DernierIrreversible;
    // The line as FenOfGame writes it, from what was just read.
    FinishFenSetup(tags ? FormatFen(p.board, side, p.castlingWhite, p.castlingBlack, candidate.CaseEnPassant) : "",
                   slot, listMoves);
    g.UpdateWindowTitles(); // no move led here: the titles name none
    return {};
}

void FinishFenSetup(const std::string& fen, int slot, bool listMoves) {
    if (!IsGame(slot)) return;
    CPartie& g = *g_games[slot];
    // The record holds the board and rights already, and no move.
    g.ClearCapturedPieces();
    g.currentNode = nullptr;
    g.treeState = 2;
    // No move led to a set position: the boards mark none.
    g.lastMove = Coup{};
    g.modified = 1;
    // Move numbers count from the side that moves first.
    g.startSide = g.position.Trait & 1;
    if (listMoves) Controleur().RefreshLegalMoves(slot);
    SetPgnField(g.header.FEN, fen);
}

std::string FenOfGame(const CPartie& g) {
    uint8_t board[8][8];
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) board[f][r] = static_cast<uint8_t>(g.board[f][r]);
    return FormatFen(board, g.position.Trait & 1, g.position.RoquesBlancs, g.position.RoquesNoirs, validEnPassant(g));
}

void WriteFen(std::string& out, int slot, int withNewline) {
    out.clear();
    if (!IsGame(slot)) return;
    out = FenOfGame(*g_games[slot]);
    if (withNewline) out += '\n';
}

pm::Result<void> ReadFenFile(const std::string& fileName, int slot) {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return pm::fail(pm::localFormat("The file %s cannot be opened.", {fileName}));
    // The first line that holds anything; a FEN line is short, so 4 KB is plenty.
    char buffer[4096];
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    std::string text(buffer, n);
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return pm::fail(pm::localFormat("The file %s holds no position.", {fileName}));
    size_t end = text.find_first_of("\r\n", start);
    return ParseFen(text.substr(start, end == std::string::npos ? std::string::npos : end - start), slot, 0);
}

pm::Result<void> WriteFenFile(const std::string& fileName, int slot) { return writeFile(fileName, slot, "wb"); }
pm::Result<void> AppendFenFile(const std::string& fileName, int slot) { return writeFile(fileName, slot, "ab"); }
