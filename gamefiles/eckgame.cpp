/*
 * Moves a game between its slot, the engine's globals and an .eck file. Saving goes to the end of
 * the game and copies position, clock and history into an EckRecord. Loading has only the final
 * position and the moves, so it puts them into the engine, takes the moves back to find the start,
 * and replays them once as a test. Only after that is the slot reset with NewGame and the tree
 * built by a second replay. The helpers work on the engine's current position, so the order of
 * load, take back and replay matters.
 */
#include "gamefiles/eckgame.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "gamefiles/eckrecord.h"
#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/positioncheck.h"
#include "gamestate/registries.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"

namespace {

constexpr size_t kMaxFile = 1u << 20; // far above 500 moves in either layout

// The message needs a dialog host; without one the caller's error result is the only sign.
void saveFailed() {
    if (pm::IDialogHost* d = pm::host().dialogs)
        d->messageBox(pm::localText("Save failed."), pm::localText("Pellomar II"), pm::MB_OK_ONLY);
}

// A stored move may be taken back: squares on the board, the mover's man on
// the target, an empty start, and room in the piece list for what it took.
bool canTakeBack(const Coup& m) {
    if (!SurEchiquier(m.from) || !SurEchiquier(m.to) || m.from == m.to) return false;
    uint8_t man = Echiquier[m.to];
    // Trait is the side to move after m, so the man on the target square must belong to the other
    // side.
    int mover = 1 - Trait;
    if (man == VIDE || CouleurPiece(man) != mover || Echiquier[m.from] != VIDE) return false;
    // A promotion leaves the new piece on the target, so a pawn there contradicts the flag.
    if ((m.flags & COUP_PROMOTION) && TypePiece(man) == PION) return false;
    if (m.flags & (COUP_PRISE | COUP_EP)) {
        // An en passant capture takes a pawn by definition; other captures name their victim in
        // the move. The victim returns to the side now to move, whose count is therefore the one
        // tested.
        int victim = (m.flags & COUP_EP) ? PION : VictimeCoup(m);
        if (victim < PION || victim > DAME || NombrePieces[Trait] >= 15) return false;
    }
    if ((m.flags & COUP_ROQUE) && TypePiece(man) != ROI) return false;
    return true;
}

// The legal move of the loaded position with these squares and promotion piece.
bool findLegal(const EckMove& stored, Coup& out) {
    // Leaves the generated moves of ply 1 in ListeCoups, between BornesCoups[1] and
    // BornesCoups[2], overwriting what was there.
    CalculeEchecs(Trait);
    GenereCoups(1);
    for (int k = BornesCoups[1]; k < BornesCoups[2]; ++k) {
        const Coup& c = ListeCoups[k];
        if (c.from != stored.from || c.to != stored.to) continue;
        // Promotions to different pieces share both squares, so the piece bits decide between
        // them. No other flag of the stored move is compared; out receives the generator's own
        // flags.
        if ((c.flags & COUP_PROMOTION) && (c.flags & COUP_PIECE_MASK) != (stored.flags & COUP_PIECE_MASK)) continue;
        out = c;
        return true;
    }
    return false;
}

EckRecord recordOf(CPartie& g) {
    EckRecord r;
    const PositionRecord& p = g.position;
    r.playerTypes[0] = g.playerType[0];
    r.playerTypes[1] = g.playerType[1];
    r.expectedReply = {p.CoupAttenduHote.from, p.CoupAttenduHote.to, static_cast<uint16_t>(p.CoupAttenduHote.flags)};
    r.demiCoupCourant = p.DemiCoupCourant;
    r.dernierCoupMoteur = p.DernierCoupMoteur;
    r.trait = p.Trait;
    r.optStructurePions = p.OptStructurePions;
    r.optSecuriteRoi = p.OptSecuriteRoi;
    r.optMobilite = p.OptMobilite;
    r.utiliseLivre = p.UtiliseLivre;
    r.politiqueLivre = p.PolitiqueLivre;
    r.clockIncrementKind = g.clock.control.incrementKind;
    r.clockIncrement = g.clock.control.increment;
    r.clockDelay = g.clock.control.delay;
    r.profondeurMax = p.ProfondeurMax;
    // The time control and the two colours come from the engine's globals, unlike the fields taken
    // from the game's saved position.
    r.modeCadence = ModeCadence;
    r.coupsParPeriode = CoupsParPeriode;
    r.minutesParPeriode = static_cast<uint16_t>(MinutesParPeriode);
    r.tempsOperateur = TempsOperateur;
    r.coupsRestants[0] = p.CoupsRestants[0];
    r.coupsRestants[1] = p.CoupsRestants[1];
    r.tempsRestant[0] = p.TempsRestant[0];
    r.tempsRestant[1] = p.TempsRestant[1];
    std::memcpy(r.echiquier, p.Echiquier, 120);
    // DemiCoupCourant is the index of the last half-move, not a count: 3 stores four moves and -1
    // stores none.
    for (int i = 0; i <= p.DemiCoupCourant && i < HISTORIQUE_MAX; ++i)
        r.moves.push_back({p.Historique[i].from, p.Historique[i].to, static_cast<uint16_t>(p.Historique[i].flags)});
    r.couleurMoteur = CouleurMoteur;
    r.couleurAdverse = CouleurAdverse;
    r.roquesBlancs = p.RoquesBlancs;
    r.roquesNoirs = p.RoquesNoirs;
    r.caseEnPassant = p.CaseEnPassant;
    return r;
}

// The engine globals the file holds, and the history; the board last.
void loadIntoEngine(const EckRecord& r, CPartie& g) {
    CoupAttendu.from = r.expectedReply.from;
    CoupAttendu.to = r.expectedReply.to;
    // The file keeps 16 bits of the flags; the upper half stays as the engine has it.
    // MinutesParPeriode is treated the same way below.
    CoupAttendu.flags = (CoupAttendu.flags & 0xFFFF0000u) | r.expectedReply.flags;
    DernierCoupMoteur = r.dernierCoupMoteur;
    Trait = r.trait & 1;
    OptStructurePions = r.optStructurePions;
    OptSecuriteRoi = r.optSecuriteRoi;
    OptMobilite = r.optMobilite;
    PolitiqueLivre = r.politiqueLivre;
    if (r.olderLayout) {
        // The older layout can only switch the book off; otherwise the current setting stays.
        if (r.bookOffInOlder) UtiliseLivre = 0;
        CouleurMoteur = r.couleurMoteur;
        CouleurAdverse = r.couleurAdverse;
    } else {
        UtiliseLivre = r.utiliseLivre;
        g.clock.control.incrementKind = r.clockIncrementKind;
        g.clock.control.increment = r.clockIncrement;
        g.clock.control.delay = r.clockDelay;
    }
    ProfondeurMax = r.profondeurMax;
    ModeCadence = r.modeCadence;
    CoupsParPeriode = r.coupsParPeriode;
    MinutesParPeriode = static_cast<int32_t>((static_cast<uint32_t>(MinutesParPeriode) & 0xFFFF0000u) | r.minutesParPeriode);
    TempsOperateur = r.tempsOperateur;
    CoupsRestants[0] = r.coupsRestants[0];
    CoupsRestants[1] = r.coupsRestants[1];
    TempsRestant[0] = r.tempsRestant[0];
    TempsRestant[1] = r.tempsRestant[1];
    // Squares off the board are set to HORS whatever the file holds, so the border is right even
    // if the file's bytes are not.
    for (int sq = 0; sq < 120; ++sq) Echiquier[sq] = SurEchiquier(sq) ? r.echiquier[sq] : uint8_t{HORS};
    // The number of moves really read counts here, not the file's own demiCoupCourant; an empty
    // list gives -1.
    DemiCoupCourant = static_cast<int16_t>(static_cast<int>(r.moves.size()) - 1);
    for (size_t i = 0; i < r.moves.size(); ++i)
        Historique[i] = {r.moves[i].from, r.moves[i].to, r.moves[i].flags};
    // Rights and e.p. square of the final position: stored in the trailer,
    // and taken back move by move from the history.
    RoquesBlancs = r.roquesBlancs & 3;
    RoquesNoirs = r.roquesNoirs & 3;
    CaseEnPassant = r.caseEnPassant;
}

// Judges the position now in the engine, so it serves both for the final position and for the
// start reached by taking back.
pm::Result<void> checkPosition() {
    PositionRecord check{};
    SauvePosition(&check);
    if (const std::string why = PositionRefusal(check); !why.empty())
        return pm::fail(pm::localFormat("The position the game file holds cannot occur: %s", {why}));
    return {};
}

// Why the file named cannot be loaded, in the language in use.
pm::Error unreadable(const std::string& fileName, const std::string& why) {
    return pm::fail(pm::localFormat("The game file %s cannot be read.\n%s", {fileName, why}));
}

// i counts half-moves from 0, and the message counts them from 1: Black's first move is move 2.
pm::Error unplayable(const std::string& fileName, size_t i) {
    return unreadable(fileName, pm::localFormat("Move %d of the game file cannot be played.", {static_cast<int>(i + 1)}));
}

} // namespace

pm::Result<void> SaveEckGame(const std::string& fileName, int slot) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    CPartie& g = *g_games[slot];
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) {
        saveFailed();
        return pm::fail(pm::localFormat("The file %s could not be written.", {fileName}));
    }
    // The record holds the current position and the history up to it, so the game must stand at
    // its end first. A file that cannot be opened returns before this, with the game where it was.
    g.GoToEnd(0, 0);
    std::vector<uint8_t> bytes = WriteEckRecord(recordOf(g));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write; buffered bytes can
    // also fail here.
    ok = std::fclose(f) == 0 && ok;
    g.RefreshGameWindows();
    if (!ok) {
        saveFailed();
        return pm::fail(pm::localFormat("The file %s could not be written.", {fileName}));
    }
    return {};
}

pm::Result<void> LoadEckGame(const std::string& fileName, int slot) {
    if (!IsGame(slot)) return pm::fail("no game in slot " + std::to_string(slot));
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return pm::fail(pm::localFormat("The file %s cannot be opened.", {fileName}));
    std::vector<uint8_t> bytes(kMaxFile);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // The limit keeps the last move's index at HISTORIQUE_MAX - 2 or lower.
    auto read = ReadEckRecord(bytes, HISTORIQUE_MAX - 1);
    if (!read) return unreadable(fileName, read.error());
    const EckRecord& r = *read;
    CPartie& g = *g_games[slot];

    // 1. Into the engine, and back to the start position, checking every step.
    EngineStateGuard guard;
    loadIntoEngine(r, g);
    if (auto ok = checkPosition(); !ok) return unreadable(fileName, ok.error());
    // canTakeBack reads NombrePieces, so the piece lists must match the loaded board before the
    // first move is taken back.
    InitListesPieces();
    // Newest first: each move is checked on the board that taking back the later ones has left.
    for (int i = DemiCoupCourant; i >= 0; --i) {
        Coup m = Historique[i];
        if (!canTakeBack(m)) return unplayable(fileName, static_cast<size_t>(i));
        DejoueCoup(&m);
    }
    // This snapshot becomes the start of the rebuilt game in step 2.
    PositionRecord start{};
    SauvePosition(&start);
    if (auto ok = checkPosition(); !ok) return unreadable(fileName, ok.error());
    // Every move must replay legally before the game is touched.
    for (size_t i = 0; i < r.moves.size(); ++i) {
        Coup m;
        if (!findLegal(r.moves[i], m)) return unplayable(fileName, i);
        JoueCoup(&m);
    }

    // 2. The game: reset, the start position, then every move replayed.
    int16_t uses = UtiliseLivre;
    g.NewGame();
    ChargePosition(&start);
    InitListesPieces();
    UtiliseLivre = uses;
    g.EngineBoardToBoard();
    // A game from another start needs its position and FEN in the game itself, as the tree holds
    // only moves.
    if (!g.IsStartPosition()) {
        g.position = start;
        SetPgnField(g.header.FEN, FenOfGame(g));
        if (!r.olderLayout) g.startSide = Trait & 1;
    }
    int16_t engineMove = DernierCoupMoteur;
    for (size_t i = 0; i < r.moves.size(); ++i) {
        Coup m;
        // The result needs no test: the same move was found from the same position in the trial
        // replay.
        findLegal(r.moves[i], m);
        g.InsertMove(g.currentNode, m, 1, 0);
        JoueCoup(&m);
        if (i < 30 && Controleur().ecoRecordCount > 0) {
            // The lookup follows a fresh snapshot in g.position and is made for the first 30
            // half-moves only, 15 by each side.
            SauvePosition(&g.position);
            Controleur().LookupOpeningName(g.gameNumber);
        }
    }
    // With moves replayed, the last half-move counts as the engine's; without any, the value from
    // before the loop is put back.
    DernierCoupMoteur = r.moves.empty() ? engineMove : DemiCoupCourant;
    g.EngineBoardToBoard();
    if (DemiCoupCourant >= 0) g.MarkLastMove(Historique[DemiCoupCourant], 1);
    g.ListLegalMovesFromEngine();
    SauvePosition(&g.position);
    g.userMayMove = 1;

    // 3. The clock times of the main line.
    MoveNode* node = g.treeRoot;
    // Each node takes two times, so times 0 and 1 go to the root and 2 and 3 to its continuation.
    // The loop ends with the shorter of the two lists; the older layout brings no times.
    for (size_t i = 0; node && i + 1 < r.times.size(); i += 2, node = node->continuation) {
        node->whiteTime = r.times[i];
        node->blackTime = r.times[i + 1];
    }
    g.RefreshGameWindows();
    return {};
}
