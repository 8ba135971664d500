#include "gamefiles/pgnmovetextreader.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovemarks.h"
#include "gamefiles/pgnmovematcher.h"
#include "gamefiles/pgnmovetextlexer.h"
#include "gamefiles/pgnmovetoken.h"
#include "gamefiles/pgnsanmoves.h"
#include "gamestate/controleur.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "motlib/positionrecord.h"

namespace {

// Deeper nesting than this is read as text to skip; no real game comes near it.
constexpr size_t kMaxVariationDepth = 200;

size_t listLength(const MoveNode* n) {
    size_t k = 0;
    for (; n; n = n->alternative) ++k;
    return k;
}

void moveToEnd(MoveNode*& head, MoveNode* node) {
    if (!node->alternative) return;
    MoveNode** link = &head;
    while (*link && *link != node) link = &(*link)->alternative;
    if (!*link) return;
    *link = node->alternative;
    node->alternative = nullptr;
    MoveNode* last = head;
    while (last->alternative) last = last->alternative;
    last->alternative = node;
}

// A variation being read, and what the line it left stood at.
struct Open {
    // now is left for SauvePosition to fill: ChargePosition reads nothing else of it.
    Open(MoveNode* n, const Coup& l, bool v) : node(n), last(l), lastValid(v) {}
    MoveNode* node;
    PositionRecord now;
    Coup last;
    bool lastValid;
};

// The buffers of a reading. One set is kept from a reading to the next, so
// that a database read does not allocate them afresh for every game; a
// reading started while it is in use has its own.
struct ReadingBuffers {
    std::vector<Open> stack;
    std::vector<MoveCandidate> moves;
    std::vector<Coup> legal;
    std::string plainText;
    std::string fen;
    std::string comment;
    // The check vectors of the last start position worked out: most games of
    // a database start from the same one.
    uint8_t startBoard[120] = {};
    uint8_t startSide = 0;
    int8_t startChecks[2] = {0, 0};
    bool startKnown = false;
    bool inUse = false;
};

ReadingBuffers& sharedBuffers() {
    static thread_local ReadingBuffers buffers;
    return buffers;
}

// One reading: the position, the current node, and a stack of open variations.
class Reading {
public:
    Reading(CPartie& game, const UnknownTokenHandler& onUnknown, bool tagsFollow)
        : g_(game), onUnknown_(onUnknown), tagsFollow_(tagsFollow),
          buffers_(sharedBuffers().inUse ? own_ : sharedBuffers()), stack_(buffers_.stack),
          moves_(buffers_.moves), legal_(buffers_.legal), plainText_(buffers_.plainText) {
        buffers_.inUse = true;
        stack_.clear();
    }
    ~Reading() { buffers_.inUse = false; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    MoveTextResult run(std::string_view text);

private:
    // The candidates of the position: every legal move, or (target >= 0)
    // those of one kind of man that end on one square, enough for a token
    // that names them.
    void listMoves(int target = -1, int kind = 0);
    // The position changed: its candidates are listed when a token needs them.
    void forgetMoves() { listed_ = kNotListed; }
    std::span<MoveCandidate> candidates() { return {moves_.data(), count_}; }
    // Any token but a plain move, which run plays itself.
    void token(std::string_view token);
    void comment(std::string_view text);
    void openVariation();
    void closeVariation();
    bool play(const MoveTokenMatch& m);
    // The move chosen, its candidates for the disambiguation of its text and
    // the buffer of that text (hasText: already written, check mark included).
    bool play(const Coup& move, const Coup* legal, int count, std::string& text, bool hasText, bool coordinate,
              int symbol);
    // A plain algebraic token resolved without a move list; false leaves it to the matcher.
    bool playPlain(std::string_view token);
    // A castling written plainly, likewise.
    bool playCastling(std::string_view token);
    // A move number alone ("12." or "12..."), which starts with a digit 1 to 9: false for any other token.
    bool moveNumber(std::string_view token);
    void setMarks(MoveNode* node, int code);
    // The number of the move to play, as the text numbers its moves.
    std::string moveText() const;
    // The check vectors of the start position, as CalculeEchecs gives them.
    void startChecks();
    void load(const PositionRecord& r) {
        ChargePosition(&r);
        checksCurrent_ = false;
    }

    CPartie& g_;
    const UnknownTokenHandler& onUnknown_;
    const bool tagsFollow_;
    ReadingBuffers own_;
    ReadingBuffers& buffers_;
    MoveTextResult result_;
    PgnEngineSettings settings_;
    MoveNode* cur_ = nullptr;
    std::vector<Open>& stack_;
    int skipDepth_ = 0; // inside a variation that cannot be placed
    // The last move made in the current line, as JoueCoup completed it, so
    // that an alternative to it can start from the position before it.
    Coup last_{};
    bool lastValid_ = false;
    PositionRecord start_; // filled by SauvePosition before any use, which reads back no more
    static constexpr int kNotListed = -2;
    // The candidates, moves_[0, count_): the entries past them keep their
    // texts' buffers for the next ply.
    std::vector<MoveCandidate>& moves_;
    size_t count_ = 0;
    std::vector<Coup>& legal_;
    Coup onto_[32];
    std::string& plainText_;
    int listed_ = kNotListed; // -1 every legal move, else the target square
    int listedKind_ = 0;
    // The check vectors are the position's: JoueCoup leaves them so.
    bool checksCurrent_ = false;
    bool stop_ = false;
    int lastNumber_ = 0; // the last move number the text wrote
    bool openingNames_ = false; // the opening table is loaded
};

void Reading::startChecks() {
    ReadingBuffers& b = buffers_;
    // The vectors follow from the board and the side to move alone.
    if (b.startKnown && b.startSide == Trait && std::memcmp(b.startBoard, Echiquier, sizeof b.startBoard) == 0) {
        Echec1 = b.startChecks[0];
        Echec2 = b.startChecks[1];
    } else {
        CalculeEchecs(Trait);
        std::memcpy(b.startBoard, Echiquier, sizeof b.startBoard);
        b.startSide = Trait;
        b.startChecks[0] = Echec1;
        b.startChecks[1] = Echec2;
        b.startKnown = true;
    }
    checksCurrent_ = true;
}

void Reading::listMoves(int target, int kind) {
    if (!checksCurrent_) CalculeEchecs(Trait);
    checksCurrent_ = true;
    if (target < 0)
        GenereCoups(1);
    else
        GenereCoupsVers(1, target, kind);
    listed_ = target;
    listedKind_ = kind;
    // Overwritten in place: the candidates of every ply reuse one buffer.
    const int first = BornesCoups[1];
    const size_t n = static_cast<size_t>(BornesCoups[2] - first);
    if (moves_.size() < n) moves_.resize(n);
    count_ = n;
    legal_.assign(&ListeCoups[first], &ListeCoups[first] + n);
    for (size_t i = 0; i < n; ++i) {
        moves_[i].coup = legal_[i];
        moves_[i].hasText = false;
    }
}

std::string Reading::moveText() const {
    const bool black = (Trait & 1) != 0;
    int number = lastNumber_;
    if (number <= 0) {
        // A text without numbers: counted from the game's first move.
        const int ply = DemiCoupCourant + 1 + (g_.startSide == 1 ? 1 : 0);
        number = ply / 2 + 1;
    }
    return std::to_string(number) + (black ? "..." : ".");
}

void Reading::setMarks(MoveNode* node, int code) {
    if (!node) return;
    if (code >= 1 && code <= 6) node->moveMark = static_cast<uint8_t>(code);
    else if (code >= 10 && code <= 255) node->positionMark = static_cast<uint8_t>(code);
}

bool Reading::play(const MoveTokenMatch& m) {
    MoveCandidate& chosen = moves_[static_cast<size_t>(m.index)];
    const bool made = play(chosen.coup, legal_.data(), static_cast<int>(legal_.size()), chosen.text, chosen.hasText,
                           m.coordinate, m.symbol);
    // The node took the text over.
    if (made) chosen.hasText = false;
    return made;
}

bool Reading::playPlain(std::string_view token) {
    PlainSan san;
    if (!ReadPlainSan(token, san)) return false;
    if (!checksCurrent_) CalculeEchecs(Trait);
    checksCurrent_ = true;
    const int n = LegalMovesOnto(san.to, san.kind, onto_);
    const int i = PickPlainSan(san, onto_, n);
    if (i < 0) return false;
    // A pawn's step written as its target alone is the coordinate form's.
    const bool coordinate = san.pawnStep && Echiquier[san.to] == VIDE;
    play(onto_[i], onto_, n, plainText_, false, coordinate, -1);
    return true;
}

bool Reading::moveNumber(std::string_view t) {
    int number = 0;
    const size_t end = pgnlex::moveNumberEnd(t.data(), t.size(), 0, number);
    if (end == 0 || end != t.size()) return false;
    lastNumber_ = number;
    return true;
}

bool Reading::playCastling(std::string_view token) {
    bool queenSide = false;
    if (!ReadCastlingSan(token, queenSide)) return false;
    if (!checksCurrent_) CalculeEchecs(Trait);
    checksCurrent_ = true;
    if (!LegalCastling(queenSide, onto_)) return false;
    play(onto_[0], onto_, 1, plainText_, false, false, -1);
    return true;
}

bool Reading::play(const Coup& move, const Coup* legal, int count, std::string& text, bool hasText, bool coordinate,
                   int symbol) {
    if (DemiCoupCourant + 1 >= HISTORIQUE_MAX) {
        result_.error = pm::localFormat("The game is longer than the program can hold; it is read up to move %d.",
                                        {(DemiCoupCourant + 2) / 2});
        stop_ = true;
        return false;
    }
    bool mainLine = stack_.empty();
    const int mover = Trait;
    // Only a side line's new move can land before others in its list.
    MoveNode** head = mainLine ? nullptr : cur_ ? &cur_->continuation : &g_.treeRoot;
    const size_t before = head ? listLength(*head) : 0;
    // The text is written into the node the tree takes.
    MoveNode* fresh = new (std::nothrow) MoveNode;
    std::string& out = fresh ? fresh->text : text;
    if (fresh) {
        fresh->move = move;
        if (hasText) out = std::move(text);
    }
    // The candidates hold every legal move to the target: all that the text's
    // disambiguation needs. Its check mark comes from the move made.
    const bool markAfter = !hasText;
    if (markAfter) WriteMoveTextWithoutCheck(move, legal, count, out);
    Coup c = move;
    // The engine's score terms are left alone: the position goes back to the engine unscored.
    const bool made = JoueCoupSansScore(&c);
    checksCurrent_ = true;
    if (markAfter && made) {
        bool engineAsked = false;
        if (char mark = CheckMarkOfMoveMade(&engineAsked)) out += mark;
        if (engineAsked) checksCurrent_ = false;
    }
    // A main move that a side line repeating an earlier main move has already
    // played takes that node: two equal moves side by side would not read back
    // as written.
    MoveNode* node = fresh ? g_.InsertNode(cur_, fresh, mainLine ? 1 : 0, coordinate || mainLine ? 1 : 0)
                           : g_.currentNode;
    // Alternatives keep the order of the text: a new one goes last in its list.
    if (head && listLength(*head) > before) moveToEnd(*head, node);
    if (!coordinate) {
        // The move made names its victim, a pawn for an e.p. capture.
        if (mainLine && made && (c.flags & COUP_PRISE))
            if (const int victim = VictimeCoup(c)) g_.AddCapturedPiece(victim | (mover == 0 ? NOIR : 0));
        // A plain move's token carries no symbol.
        if (symbol > 0) setMarks(node, symbol);
    }
    last_ = c;
    lastValid_ = true;
    cur_ = node;
    ++result_.plies;
    // Opening names are known for the first plies only, and only with their table.
    if (openingNames_ && DemiCoupCourant <= 50) {
        SauvePosition(&g_.position);
        // The lookup gives the same board back with rebuilt piece lists: a
        // single checker's vector does not depend on their order.
        const bool keep = checksCurrent_ && Echec2 == 0;
        const int8_t check = Echec1;
        Controleur().LookupOpeningName(g_.gameNumber);
        if (keep) {
            Echec1 = check;
            Echec2 = 0;
        } else {
            checksCurrent_ = false;
        }
    }
    forgetMoves();
    return true;
}

void Reading::token(std::string_view t) {
    // The lexer's tokens start with no blank.
    if (t.empty()) return;
    // Plain moves and move numbers alone were read before: castling is the commonest token left.
    if (t[0] == 'O' && playCastling(t)) return;
    if (t == "*") {
        result_.terminated = true;
        return;
    }
    int moveMark, positionMark;
    // Annotation symbols standing alone belong to the move before them.
    const char c0 = t[0];
    bool symbolStart = c0 == '!' || c0 == '?' || c0 == '=' || c0 == '/' || c0 == '+' || c0 == '-';
    if (symbolStart && ParseStandaloneSymbols(t, moveMark, positionMark)) {
        if (moveMark > 0) setMarks(cur_, moveMark);
        if (positionMark > 0) setMarks(cur_, positionMark);
        return;
    }
    if (t.size() < 2) return;
    if (t[1] == '-' || t[0] == '1' || t[0] == '\xBD' || t[0] == '\xC2') {
        if (int r = ParseResultToken(t)) {
            g_.header.result = static_cast<int8_t>(r);
            result_.terminated = true;
            return;
        }
    }
    if (t[0] >= '1' && t[0] <= '9') lastNumber_ = std::atoi(std::string(t.substr(0, 9)).c_str());
    std::string_view rest = SkipMoveNumber(t);
    switch (ClassifyMoveToken(rest)) {
    case TOKEN_NAG: {
        int v = ParseNag(rest);
        if (cur_) (v >= 1 && v <= 6 ? cur_->moveMark : cur_->positionMark) = static_cast<uint8_t>(v);
        return;
    }
    case TOKEN_MOVE: break;
    default: return;
    }
    if (playPlain(rest)) return;
    MoveTokenMatch m;
    // Most tokens name their target square: only the moves to it are listed.
    if (int target = TokenTargetSquare(rest, Trait); target >= 0) {
        const int kind = TokenManKind(rest);
        if (listed_ != -1 && (listed_ != target || listedKind_ != kind)) listMoves(target, kind);
        m = PgnMoveMatcher(candidates(), Echiquier, legal_.data()).match(rest, false);
    }
    if (m.index < 0) {
        if (listed_ != -1) listMoves();
        m = PgnMoveMatcher(candidates(), Echiquier, legal_.data()).match(rest);
    }
    if (m.index >= 0) {
        play(m);
        return;
    }
    ++result_.unknownTokens;
    if (!onUnknown_(UnknownToken{std::string(rest), moveText()})) {
        result_.stopped = true;
        stop_ = true;
    }
}

void Reading::comment(std::string_view from) {
    // Gathered in a kept buffer: the directive it may hold is cut out of it.
    std::string& text = buffers_.comment;
    text.assign(from);
    if (text.size() > 5) ExtractEngineSettingsDirective(settings_, text);
    if (text.empty()) return;
    std::string& target = cur_ ? cur_->comment : g_.gameComment;
    // A second comment after one move is kept beside the first.
    if (target.empty()) {
        target = text;
    } else {
        target += ' ';
        target += text;
    }
}

void Reading::openVariation() {
    if (skipDepth_ || !lastValid_ || stack_.size() >= kMaxVariationDepth) {
        ++skipDepth_;
        return;
    }
    stack_.emplace_back(cur_, last_, lastValid_);
    SauvePosition(&stack_.back().now);
    // The alternative starts where the move it replaces started; before the
    // first move that is the start record, with its e.p. square.
    if (DemiCoupCourant == 0) {
        load(start_);
    } else {
        Coup c = last_;
        DejoueCoup(&c);
        checksCurrent_ = false;
    }
    lastValid_ = false;
    cur_ = cur_->parent;
    g_.currentNode = cur_;
    forgetMoves();
}

void Reading::closeVariation() {
    if (skipDepth_) {
        --skipDepth_;
        return;
    }
    if (stack_.empty()) return; // a ")" that closes nothing
    Open& o = stack_.back();
    cur_ = o.node;
    g_.currentNode = cur_;
    g_.treeState = 3;
    load(o.now);
    last_ = o.last;
    lastValid_ = o.lastValid;
    stack_.pop_back();
    forgetMoves();
}

MoveTextResult Reading::run(std::string_view text) {
    // What the text does not set stays as the user had it.
    if (g_.level >= 0 && g_.level <= 18) settings_.level = g_.level;
    openingNames_ = Controleur().ecoRecordCount > 0;
    settings_.bookOn = g_.bookOn;
    settings_.bookPolicy = g_.bookMode;
    settings_.contempt = g_.position.Contempt;
    EtatMoteur saved; // as start_
    SauveEtatMoteur(&saved);

    // 1. The start position: the FEN tag, else the standard start.
    // A copy: setting the position up rewrites the header.
    std::string& fen = buffers_.fen;
    fen.assign(g_.header.FEN);
    const int startLevel = g_.level;
    bool levelLeft = false;
    if (!fen.empty()) {
        if (auto set = ParseFen(fen, g_.gameNumber, 0, false, !tagsFollow_); !set) {
            // Nothing is read, and the game stays as it was.
            result_.error = set.error();
            result_.startRefused = true;
            ChargeEtatMoteur(&saved);
            return result_;
        }
    } else {
        levelLeft = g_.NewGame(tagsFollow_);
    }
    g_.startSide = g_.position.Trait & 1;
    g_.modified = 1;
    g_.gameComment.clear();
    load(g_.position);
    startChecks();
    SauvePosition(&start_);
    g_.ClearMoveTree();
    forgetMoves();

    // 2. The items of the text.
    PgnMoveTextLexer lexer(text);
    // Outside a variation passed over, the lexer keeps the move numbers itself.
    lexer.takeMoveNumbers(&lastNumber_);
    while (!stop_) {
        PgnMoveTextLexer::Kind kind = lexer.next();
        if (kind == PgnMoveTextLexer::END) break;
        if (skipDepth_ && kind != PgnMoveTextLexer::OPEN && kind != PgnMoveTextLexer::CLOSE) continue;
        switch (kind) {
        case PgnMoveTextLexer::TOKEN: {
            // Most tokens are plain moves and move numbers: they are read
            // without the token's other readings.
            const std::string_view t = lexer.text();
            if (static_cast<unsigned>((t[0] | 0x20) - 'a') < 26) {
                if (playPlain(t)) break;
            } else if (static_cast<unsigned>(t[0] - '1') < 9 && moveNumber(t)) {
                break;
            }
            token(t);
            break;
        }
        case PgnMoveTextLexer::COMMENT: comment(lexer.text()); break;
        case PgnMoveTextLexer::OPEN:
            openVariation();
            lexer.takeMoveNumbers(skipDepth_ ? nullptr : &lastNumber_);
            break;
        case PgnMoveTextLexer::CLOSE:
            closeVariation();
            lexer.takeMoveNumbers(skipDepth_ ? nullptr : &lastNumber_);
            break;
        case PgnMoveTextLexer::END: break;
        }
    }
    // Variations left open end with the text.
    result_.endedInside = lexer.endedInComment() || skipDepth_ || !stack_.empty();
    skipDepth_ = 0;
    while (!stack_.empty()) closeVariation();

    // 3. The game takes the position reached; the engine gets its own back.
    if (cur_) DernierCoupMoteur = DemiCoupCourant;
    SauvePosition(&g_.position);
    // Its moves wait until something reads them.
    g_.SetLegalMovesOutOfDate();
    int boardState = -1;
    if (g_.status == 0 && DemiCoupCourant >= 0)
        boardState = checksCurrent_ && Echec2 == 0 ? EtatPartiePositionEchecsConnus() : CControleur::PositionState();
    result_.endState = boardState;
    // Without the opening table no name can be found.
    if (Controleur().ecoRecordCount > 0) Controleur().LookupOpeningName(g_.gameNumber);
    ChargeEtatMoteur(&saved);
    g_.PositionToBoard();
    g_.RefreshListWindows();
    // The game's own level first, as a new game takes it, when the text set another.
    if (levelLeft && startLevel != settings_.level) g_.SetLevel(startLevel);
    g_.SetLevel(settings_.level, boardState);
    g_.position.UtiliseLivre = static_cast<int16_t>(settings_.bookOn);
    g_.position.PolitiqueLivre = static_cast<uint8_t>(settings_.bookPolicy);
    g_.bookOn = static_cast<int16_t>(settings_.bookOn);
    g_.bookMode = static_cast<uint8_t>(settings_.bookPolicy);
    g_.position.Contempt = settings_.contempt;
    if (cur_) g_.MarkLastMove(cur_->move, 1);
    return result_;
}

} // namespace

bool AskAboutUnknownToken(const UnknownToken& token) {
    pm::IDialogHost* d = pm::host().dialogs;
    if (!d) return true;
    return d->messageBox(token.token, pm::localText("Error"), pm::MB_OK_CANCEL) != pm::ANSWER_CANCEL;
}

bool AskAboutUnknownMove(int64_t game, const UnknownToken& token) {
    pm::IDialogHost* d = pm::host().dialogs;
    if (!d) return true;
    const std::string text =
        pm::localFormat("Game %d, move %s: \"%s\" is not a move of this position.\nOK reads on, Cancel stops here.",
                        {static_cast<int>(game), token.move, token.token});
    return d->messageBox(text, pm::localText("Error"), pm::MB_OK_CANCEL) != pm::ANSWER_CANCEL;
}

MoveTextResult ReadMoveText(CPartie& game, std::string_view text, const UnknownTokenHandler& onUnknown,
                            bool tagsFollow) {
    Reading reading(game, onUnknown, tagsFollow);
    return reading.run(text);
}

void CPartie::ParseMoveText(char* text) { ReadMoveText(*this, text ? text : ""); }
