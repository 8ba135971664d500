// Keyboard move entry: characters typed on a board window collect into the
// game's typed move, shown in the views' titles, until a whole move in the
// notation in use has been typed; it is then played on the current board
// window as if the mouse had moved the piece.
#include "gamestate/partie.h"

#include "gamestate/gamesettings.h"
#include "gamestate/movetext.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"

#include <cstdio>

namespace {

constexpr size_t kTypedMoveMax = 31;
constexpr size_t kTitleMax = 99;

bool isFile(char c) {
    return c >= 'a' && c <= 'h';
}
bool isRank(char c) {
    return c >= '1' && c <= '8';
}

// The current window of a kind when it shows game g; a move typed for one
// game never goes into another game's window.
pm::IBoardView* currentView(pm::IBoardView* const* table, int slot, int g) {
    if (slot < 0 || slot >= kBoardSlots || !table[slot]) return nullptr;
    return table[slot]->gameNumber() == g ? table[slot] : nullptr;
}

enum class PlayedOn { None, Board2D, Board3D };

// Plays a move on the game's current 2D window, or else on its current 3D one.
PlayedOn playOnCurrentWindow(const CPartie& game, int ff, int fr, int tf, int tr) {
    if (pm::IBoardView* v = currentView(g_boards2D, g_current2D, game.gameNumber)) {
        v->eraseSquare(ff, fr);
        v->animateMove(ff, fr, tf, tr);
        v->playMove(ff, fr, tf, tr);
        return PlayedOn::Board2D;
    }
    if (pm::IBoardView* v = currentView(g_boards3D, g_current3D, game.gameNumber)) {
        const int piece = game.board[ff][fr];
        // The slide only shows the move: the commit moves the window's frames once.
        v->animatePieceMove(ff, fr, tf, tr, TypePiece(static_cast<uint8_t>(piece)) == CAVALIER, false);
        v->playMove(ff, fr, tf, tr);
        return PlayedOn::Board3D;
    }
    return PlayedOn::None;
}

// A square move typed in full: played when its from square holds a piece.
void playSquares(const CPartie& game, int ff, int fr, int tf, int tr) {
    if ((ff != tf || fr != tr) && game.board[ff][fr] != 0) playOnCurrentWindow(game, ff, fr, tf, tr);
}

// The legal move text as the keyboard can type it: check and mate marks are
// never typed, so they are not compared.
std::string typeableText(const std::string& legal) {
    std::string s = legal.substr(0, 15);
    while (!s.empty() && (s.back() == '+' || s.back() == '#'))
        s.pop_back();
    LocalizePieceLetter(s);
    return s;
}

// Whether a whole legal move text is also the start of a longer one ("O-O"
// of "O-O-O"): the entry then waits for more, or for Enter.
bool startsLongerMove(const CPartie& game, const std::string& text) {
    game.WriteLegalMoveTexts();
    for (int i = 0; i < game.LegalMoveCount(); ++i) {
        const std::string other = typeableText(game.LegalMoves()[i].text);
        if (other.size() > text.size() && other.compare(0, text.size(), text) == 0) return true;
    }
    return false;
}

// Whether some legal move's text begins with the typed text.
bool startsSomeMove(const CPartie& game, const std::string& text) {
    game.WriteLegalMoveTexts();
    for (int i = 0; i < game.LegalMoveCount(); ++i)
        if (typeableText(game.LegalMoves()[i].text).compare(0, text.size(), text) == 0) return true;
    return false;
}

// An English piece letter that the language in use writes otherwise.
bool foreignPieceLetter(char c) {
    return std::string("NBRQK").find(c) != std::string::npos && LocalPieceLetters().find(c) == std::string::npos;
}

// Says which piece letters the language in use writes, for a letter it does not.
void tellPieceLetters(char typed) {
    pm::IDialogHost* d = pm::host().dialogs;
    if (!d) return;
    const std::string letters = LocalPieceLetters();
    static const char* const names[5] = {"Knight", "Bishop", "Rook", "Queen", "King"};
    std::string list;
    for (int k = 4; k >= 0; --k)
        list += std::string(list.empty() ? "" : ", ") + letters[size_t(k)] + " (" + pm::localText(names[k]) + ")";
    char text[400];
    std::snprintf(text, sizeof text, pm::localText("\"%c\" is no piece letter here. The pieces are written %s.").c_str(),
                  typed, list.c_str());
    d->messageBox(text, pm::localText("Pellomar II"), pm::MB_OK_ONLY | pm::MB_ICON_INFO);
}

// Plays a move given by text; where it went, or None.
PlayedOn playByText(CPartie& game, const std::string& text) {
    game.WriteLegalMoveTexts();
    for (int i = 0; i < game.LegalMoveCount(); ++i) {
        if (typeableText(game.LegalMoves()[i].text) != text) continue;
        const Coup& m = game.LegalMoves()[i].move;
        if (m.from == m.to) {
            game.ClearTypedMove();
            return PlayedOn::None;
        }
        const PlayedOn on =
            playOnCurrentWindow(game, m.from % 10 - 1, m.from / 10 - 2, m.to % 10 - 1, m.to / 10 - 2);
        if (on != PlayedOn::None) return on;
    }
    return PlayedOn::None;
}

// The square form "e2-e4": the dash comes by itself, a wrong character cuts
// the text back; returns the text as it now stands and plays a whole move.
std::string squareForm(CPartie& game, std::string t, const std::string& prefix) {
    ShowMoveEntryInTitles(game.gameNumber, prefix + t);
    if (t.size() >= 6 || t.empty() || !isFile(t[0])) return {};
    if (t.size() > 1 && !isRank(t[1])) t.resize(1);
    if (t.size() == 2) t += '-';
    if (t.size() > 3 && !isFile(t[3])) t.resize(3);
    if (t.size() > 4 && !isRank(t[4])) t.resize(4);
    ShowMoveEntryInTitles(game.gameNumber, prefix + t);
    if (t.size() != 5) return prefix + t;
    playSquares(game, t[0] - 'a', t[1] - '1', t[3] - 'a', t[4] - '1');
    return {};
}

} // namespace

void ShowMoveEntryInTitles(int g, const std::string& text) {
    ForEachGameView(g, [&](pm::IBoardView& v) {
        v.updateTitle();
        std::string title = v.titleText();
        if (title.size() > kTitleMax) title.resize(kTitleMax);
        v.setTitleText(title + "  < " + text + " >");
    });
}

int PlayMoveByText(int g, const std::string& text) {
    if (!IsGame(g)) return 0;
    return playByText(*g_games[g], text) == PlayedOn::Board2D ? 1 : 0;
}

void CPartie::ClearTypedMove() {
    if (typedMove.empty()) return;
    typedMove.clear();
    ForEachGameView(gameNumber, [](pm::IBoardView& v) { v.updateTitle(); });
}

void CPartie::OnMoveEntryChar(const char* text) {
    if (!text || !*text) return;
    char c = text[0];
    // Algebraic castling is typed with its dashes, the zeros read as letters
    // (no move text holds a zero); Enter plays a text that a longer one starts with.
    const bool algebraic = g_notation == 1;
    if (algebraic && c == '0') c = 'O';
    // Once the entry is empty again, played or cleared, the titles are plain again.
    struct PlainTitles {
        CPartie& game;
        ~PlainTitles() {
            if (game.typedMove.empty()) ForEachGameView(game.gameNumber, [](pm::IBoardView& v) { v.updateTitle(); });
        }
    } plain{*this};
    if (c == '\r') {
        if (algebraic && !typedMove.empty() && playByText(*this, typedMove) != PlayedOn::None) typedMove.clear();
        return;
    }
    // 1. A blank clears; a sign clears an empty entry and is otherwise ignored.
    if (c == ' ' || ((c == '+' || c == '-') && typedMove.empty())) {
        typedMove.clear();
        return;
    }
    if (c == '+' || (c == '-' && !algebraic)) return;
    // 2. Backspace takes the automatic dash with the character before it.
    bool appended = false;
    if (c == '\b') {
        if (!typedMove.empty()) {
            const char last = typedMove.back();
            typedMove.pop_back();
            if (last == '-' && !typedMove.empty()) typedMove.pop_back();
        }
    } else if (typedMove.size() < kTypedMoveMax) {
        typedMove += c;
        appended = true;
    }
    // 3. The form of the notation in use.
    const std::string t = typedMove;
    switch (g_notation) {
    case 1: {
        if (t.size() > 15) {
            ShowMoveEntryInTitles(gameNumber, t);
            typedMove.clear();
            break;
        }
        // A character with which no legal move goes on is not taken, as in
        // the square form; an English piece letter says which letters to use.
        if (appended && !startsSomeMove(*this, typedMove)) {
            typedMove.pop_back();
            if (foreignPieceLetter(c)) tellPieceLetters(c);
        }
        ShowMoveEntryInTitles(gameNumber, typedMove);
        if (!startsLongerMove(*this, typedMove) && playByText(*this, typedMove) != PlayedOn::None)
            typedMove.clear();
        break;
    }
    case 2:
        ShowMoveEntryInTitles(gameNumber, t);
        if (t.empty() || t[0] < 'A' || t[0] > 'Z') {
            typedMove.clear();
            break;
        }
        // The piece letter stays in front of the square form.
        if (t.size() > 1) typedMove = squareForm(*this, t.substr(1), t.substr(0, 1));
        break;
    case 3:
        ShowMoveEntryInTitles(gameNumber, t);
        if (t.size() == 4 && isRank(t[0]) && isRank(t[1]) && isRank(t[2]) && isRank(t[3])) {
            playSquares(*this, t[0] - '1', t[1] - '1', t[2] - '1', t[3] - '1');
            typedMove.clear();
        }
        break;
    default:
        typedMove = squareForm(*this, t, {});
        break;
    }
}
