#pragma once
// Matches a movetext token against the legal moves of the position loaded in
// the engine: the coordinate forms (e4, e2e4, e2-e4, Ng1f3, Ng1-f3), the
// legal texts themselves with an annotation symbol behind them, the pawn
// capture shorthand (ed), and standard algebraic notation read by squares
// (tried before the texts, which cost a make and unmake each to build),
// so that a missing or extra check mark, a lower-case promotion letter, a
// needless disambiguation or an en-passant capture written either way fits.
#include <span>
#include <string>
#include <string_view>

#include "motlib/coup.h"

struct MoveCandidate {
    Coup coup;
    std::string text; // the move's algebraic text as the game record writes it
    bool hasText = false;
};

struct MoveTokenMatch {
    int index = -1;       // entry of the candidate list, -1 none
    int symbol = -1;      // annotation code behind the move, -1 none
    bool coordinate = false; // read as a coordinate form
};

class PgnMoveMatcher {
public:
    // board: the engine's 10x12 board, for the type of each candidate's man.
    // Texts are made when first needed, from the position loaded in the engine;
    // legal, when given, is the candidates' own list and spares a generation.
    PgnMoveMatcher(std::span<MoveCandidate> moves, const uint8_t* board, const Coup* legal = nullptr)
        : moves_(moves), board_(board), legal_(legal) {}

    // withTexts false: only the readings by squares, which look at no
    // candidate that ends elsewhere than the token's last square.
    MoveTokenMatch match(std::string_view token, bool withTexts = true) const;
    // The candidate with these squares (the first when several promotions share them), or -1.
    int findBySquares(int from, int to) const;

private:
    int coordinate(std::string_view t) const;
    MoveTokenMatch byText(std::string_view t) const;
    MoveTokenMatch bySquares(std::string_view t) const;
    const std::string& textOf(size_t i) const;
    bool givesCheck(size_t i) const;

    std::span<MoveCandidate> moves_;
    const uint8_t* board_;
    const Coup* legal_;
};

// The square a move token ends on for the side to move: the king's square
// of a castling, else the last square it names (a file letter and a rank
// digit); -1 when it names none.
int TokenTargetSquare(std::string_view token, int side);
// The kind of man (1 pawn to 6 king) a token with that target names: its
// piece letter, the king for a castling, else a pawn.
int TokenManKind(std::string_view token);
