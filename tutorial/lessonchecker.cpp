/*
 * Checks lessons without showing them: a lesson is compiled, then its command list is walked on a
 * model board and whatever cannot work is reported with its line. checkFile turns away files that
 * cannot be checked and passes the rest to checkText, which compiles, walks and sorts the
 * problems. The walker carries a Replay, the state of board and pupil, and copies it for each
 * branch the pupil could take. The compiled lesson is shared state that checkText clears before
 * and after its work, so it must not run while another lesson is in use.
 */
#include "tutorial/lessonchecker.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "platform/core/texttable.h"
#include "platform/fs/datafilesearch.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/lessoninterpreter.h"
#include "tutorial/lessonmedia.h"
#include "tutorial/movelegality.h"
#include "tutorial/textfill.h"

namespace {

// How a command list came to its end. Ended: it ran out and the caller goes on. Exited: command 3
// left the enclosing block. Finished: nothing after this point can run.
enum class Outcome { Ended, Exited, Finished };

// Rows of the tutorial's table that the checker's messages come from.
enum Row {
    kNotALesson = 211,
    // Names without a number count on from the one above, so kTooDeep is row 234 and
    // kCommentMissing row 259. A name put in between shifts the rows of those after it.
    kUnknownWord = 233,
    kTooDeep,
    kUnreadable,
    kTooLarge = 237,
    kNeverEnds,
    kSummary,
    kStopSonChannel,
    kNotASquare,
    kNoPieceToShow,
    kShownMoveIllegal,
    kNothingToTakeBack,
    kBadKey,
    kKeyNoBranch,
    kClickThenMove,
    kBlockNoKey,
    kNoKeyLeaves,
    kExpectedMoveIllegal,
    kPromotionColour,
    kPromotionFourKeys,
    kPromotionKey,
    kSoundRefused,
    kNotShipped,
    kNoMood,
    kCommentNotNumber,
    kCommentPastEnd,
    kCommentMissing,
};

std::string say(const pm::TextTable& texts, int row, const std::vector<std::string>& args = {}) {
    return FillText(texts.text(row, pm::LANG_POLISH), args);
}

// The board and the pupil's squares as they stand at a point of the lesson.
struct Replay {
    LessonBoard board;
    LessonRights rights;
    bool known = true; // false after a move matched by a wildcard key
    // These stay off the board until a key sets them, and are cleared again when a wildcard leaves
    // the pupil's choice open.
    Square click, moveFrom, moveTo;
    // Piece code that stood on moveTo before the pupil's move, 0 for an empty square; takeBack
    // puts it back.
    int captured = 0;
    // Whole board before the pupil's last move, for taking back a move whose squares are not
    // known.
    std::optional<LessonBoard> beforeMove;
    LessonRights rightsBefore;
    // The rook's half of a castling whose king has just moved: the real
    // board moves only the king, so lessons move the rook with a shown move.
    std::optional<std::pair<Square, Square>> castlingRook;
};

bool isSquareChar(char c, bool file) {
    return file ? (c >= 'A' && c <= 'H') : (c >= '1' && c <= '8');
}

bool isNamed(const std::string& two) {
    return two == "DC" || two == "DD" || two == "AA";
}

// A key or argument square text: a square, a name of the pupil's squares, or
// X in place of its file or rank.
bool wellFormedSquare(const std::string& t, size_t at) {
    // "E4", "X4", "EX" and "XX" pass, while "E9" and a lone "E" fail.
    if (t.size() < at + 2) return false;
    const std::string two = t.substr(at, 2);
    return isNamed(two) ||
           ((two[0] == 'X' || isSquareChar(two[0], true)) && (two[1] == 'X' || isSquareChar(two[1], false)));
}

bool refersToPupil(const std::string& t) {
    // Only the first four characters count, as two squares fill them; an X further on does not
    // matter.
    if (t.find('X') != std::string::npos && t.find('X') < 4) return true;
    return (t.size() >= 2 && isNamed(t.substr(0, 2))) || (t.size() >= 4 && isNamed(t.substr(2, 2)));
}

// Needs a square on the board, since the characters are computed without a check: file 4, rank 3
// gives "E4".
std::string squareName(Square s) {
    return {static_cast<char>('A' + s.file), static_cast<char>('1' + s.rank)};
}

// The rook's move that completes a king's castling from `from` to `to`, if it is one.
std::optional<std::pair<Square, Square>> castlingRookOf(const LessonBoard& board, Square from, Square to) {
    const int king = board.piece(from);
    if (king != LessonBoard::WhatPiece('K') && king != LessonBoard::WhatPiece('k')) return std::nullopt;
    const int home = king == LessonBoard::WhatPiece('K') ? 0 : 7;
    if (from != Square{4, home} || to.rank != home || std::abs(to.file - 4) != 2) return std::nullopt;
    const bool kingSide = to.file == 6;
    // E1 to G1 gives H1 to F1, and E1 to C1 gives A1 to D1. Whether a rook stands on the corner is
    // not looked at here.
    return std::pair{Square{kingSide ? 7 : 0, home}, Square{kingSide ? 5 : 3, home}};
}

// A branch that answers a wrong try: it takes the pupil's move back before
// it moves, places or waits for anything else. Such a try need not be legal.
bool takesTheMoveBack(const TCommande* c) {
    for (; c && c->code != -1; c = c->next) {
        switch (c->code) {
        case 23: return true;
        // These commands set up or change the board, wait for the pupil, leave the block or finish
        // the lesson. Reaching one first means that the pupil's move stands, so it has to be
        // legal.
        case 0: case 2: case 3: case 13: case 14: case 16: case 24: case 28: case 30: return false;
        default: break;
        }
    }
    return false;
}

// Runs the compiled commands on a Replay and collects problems. It holds references to everything
// it is given, so those objects must outlive it.
class Walker {
public:
    Walker(const std::string& bytes, const BaseCommentaire& comments,
           const std::function<bool(const std::string&)>& shipped, const pm::TextTable& texts,
           std::vector<LessonProblem>& problems)
        : bytes_(bytes), comments_(comments), shipped_(shipped), texts_(texts), problems_(problems) {}

    // Follows one list up to its end mark, code -1, and changes r in place. blocks is the number
    // of waiting blocks around the list; block calls back into walk with one more for each branch,
    // while promotion passes the number on unchanged.
    Outcome walk(const TCommande* c, Replay& r, int blocks) {
        for (; c && c->code != -1; c = c->next) {
            const std::string& arg = c->argument;
            switch (c->code) {
            case 0:
                // A new position makes the board known again after a wildcard, and drops the saved
                // board so that a later take-back cannot bring back the old position.
                r.board.SetEchiquierFromFEN(arg);
                r.rights = LessonRights::fromHomeSquares(r.board);
                r.known = true;
                r.beforeMove.reset();
                r.castlingRook.reset();
                break;
            case 2:
            case 16:
                if (c->code == 2) ++clickWaits_;
                if (!block(c, r, blocks)) return Outcome::Finished;
                break;
            case 8:
                ++clickWaits_;
                break;
            case 3:
                // Outside a block there is nothing to leave, so the command is passed over and the
                // walk goes on.
                if (blocks > 0) return Outcome::Exited;
                break;
            case 4:
            case 5:
            case 9:
            case 12:
            case 17:
            case 24:
            case 26:
                // These commands share the test of one square; 24 also empties it, which makes
                // sense only while the board is known.
                square(c, arg, 0);
                if (c->code == 24 && r.known)
                    if (std::optional<Square> s = resolved(r, arg, 0)) r.board.setPiece(*s, 0);
                break;
            case 18:
            case 27:
                square(c, arg, 0);
                square(c, arg, 2);
                break;
            case 6:
                sound(c);
                break;
            case 7:
                mood(c);
                break;
            case 13:
                // The piece letter is the first character and the square starts at the third. A
                // letter that WhatPiece does not know gives 0 and so empties the square.
                if (square(c, arg, 2) && r.known)
                    if (std::optional<Square> s = resolved(r, arg, 2))
                        r.board.setPiece(*s, LessonBoard::WhatPiece(arg.empty() ? ' ' : arg[0]));
                break;
            case 14:
                shownMove(c, r);
                break;
            case 23:
                takeBack(c, r);
                break;
            case 28: {
                // A choice that exits or finishes does the same to this list, so the commands
                // after it are not walked.
                const Outcome o = promotion(c, r, blocks);
                if (o != Outcome::Ended) return o;
                break;
            }
            case 29:
                if (arg.empty() || arg[0] < '0' || arg[0] > '9')
                    report(c, say(kStopSonChannel, {arg}));
                break;
            case 30:
                return Outcome::Finished;
            case 32:
                comment(c, arg);
                break;
            default:
                break;
            }
        }
        return Outcome::Ended;
    }

    void report(const TCommande* c, const std::string& message) { report(c ? c->position : 0, message); }
    void report(int position, const std::string& message) {
        const int at = std::clamp(position, 0, static_cast<int>(bytes_.size()));
        const int line = 1 + static_cast<int>(std::count(bytes_.begin(), bytes_.begin() + at, '\n'));
        problems_.push_back({line, message});
    }
    std::string say(int row, const std::vector<std::string>& args = {}) const {
        return ::say(texts_, row, args);
    }

private:
    // A square argument: reported when it can name no square of the board.
    bool square(const TCommande* c, const std::string& arg, size_t at) {
        if (wellFormedSquare(arg, at)) return true;
        // The start is capped because substr throws when it lies past the end; a short argument is
        // then reported with an empty or one-letter text.
        report(c, say(kNotASquare, {arg.substr(std::min(at, arg.size()), 2)}));
        return false;
    }

    // The square a text names at this point; none when it depends on a square
    // of the pupil that a wildcard left open.
    static std::optional<Square> resolved(const Replay& r, const std::string& text, size_t at) {
        // Names are replaced first, then the text is read as a plain square. An X still in the
        // file's place reads as file 23, which is off the board and gives none.
        const std::string t = ResolveSquareNames(text, r.click, r.moveTo, r.moveFrom);
        const Square s = squareFromText(t, at);
        if (!s.valid()) return std::nullopt;
        return s;
    }

    void shownMove(const TCommande* c, Replay& r) {
        const std::string& arg = c->argument;
        // With an unknown board the squares' form is still checked, but nothing about the pieces
        // can be said.
        if (!square(c, arg, 0) || !square(c, arg, 2) || !r.known) return;
        const std::optional<Square> from = resolved(r, arg, 0), to = resolved(r, arg, 2);
        if (!from || !to) return;
        if (r.board.piece(*from) == 0) {
            report(c, say(kNoPieceToShow, {arg.substr(0, 4), squareName(*from)}));
            return;
        }
        // After a king's move E1 to G1 the rook's H1 to F1 is let through without the legality
        // test, as it is the second half of one move.
        const bool completesCastling = r.castlingRook && r.castlingRook->first == *from &&
                                       r.castlingRook->second == *to;
        if (!completesCastling && !IsLessonMoveLegal(r.board, r.rights, *from, *to))
            report(c, say(kShownMoveIllegal, {squareName(*from) + squareName(*to)}));
        // castlingRookOf and afterMove get the board before PlayerMove changes it, since the first
        // reads the piece on the from square. The move is made even when it was reported, so that
        // the rest is checked on the board it leads to. A move that is not castling clears
        // castlingRook.
        r.castlingRook = castlingRookOf(r.board, *from, *to);
        r.rights.afterMove(r.board, *from, *to);
        r.board.PlayerMove(*from, *to, 0);
    }

    void takeBack(const TCommande* c, Replay& r) {
        r.castlingRook.reset();
        // After a wildcard key the squares of the move are not known, so the saved board is
        // restored as a whole and the walk can check pieces again.
        if (!r.known && r.beforeMove) {
            r.board = *r.beforeMove;
            r.rights = r.rightsBefore;
            r.known = true;
            return;
        }
        // A piece put down where it stood changed nothing, so there is nothing to undo and no
        // fault in the lesson.
        if (r.moveFrom == r.moveTo && r.moveFrom.valid()) return;
        if (!r.moveFrom.valid() || !r.moveTo.valid()) {
            report(c, say(kNothingToTakeBack));
            return;
        }
        if (!r.known) return;
        // The piece is read from the board as it stands now, not from the saved one; then the
        // captured piece returns to its square, with 0 leaving it empty.
        const int code = r.board.piece(r.moveTo);
        r.board.setPiece(r.moveFrom, code);
        r.board.setPiece(r.moveTo, r.captured);
        r.rights = r.rightsBefore;
    }

    // A click or move block: each key is tried on its own copy of the replay;
    // the lesson goes on after the block from the first key that leaves it.
    // False when nothing after the block can run.
    bool block(const TCommande* c, Replay& r, int blocks) {
        const bool moves = c->code == 16;
        const char* kind = moves ? "(DebutDeplacement" : "(DebutClick";
        std::optional<Replay> leaving;
        bool finishes = false;
        bool anyKey = false;
        const TCommande* walked = nullptr;
        for (size_t i = 0; i < c->subLists.size(); ++i) {
            const TCommande* sub = c->subLists[i];
            if (!sub) continue;
            anyKey = true;
            const std::string& key = c->keys[i];
            // A move key is two squares, as "E2E4"; a click key is one, as "E4".
            const bool formed = moves
                                    ? key.size() == 4 && wellFormedSquare(key, 0) && wellFormedSquare(key, 2)
                                    : key.size() == 2 && wellFormedSquare(key, 0);
            if (!formed) {
                report(c, say(kBadKey, {key, kind}));
                continue;
            }
            Replay k = r;
            // A move key is played on the copy before the branch is looked at, so its legality is
            // checked even when the branch is empty or shared. A click key with an X or a name of
            // the pupil's squares leaves the click unset.
            if (moves)
                pupilMove(c, k, key, takesTheMoveBack(sub));
            else if (std::optional<Square> s = resolved(k, key, 0); s && !refersToPupil(key))
                k.click = *s;
            else
                k.click = {};
            if (sub->code == -1) {
                report(c, say(kKeyNoBranch, {key}));
                continue;
            }
            // Keys written on one line share their branch: it is walked once.
            if (sub == walked) continue;
            // The shared branch therefore runs with the board of the first of its keys that gets
            // here.
            walked = sub;
            // The count only grows, so a higher one after the walk means that a click command was
            // met in this branch or in a block nested in it.
            const int clicksBefore = clickWaits_;
            const Outcome o = walk(sub, k, blocks + 1);
            // A click taken up inside the branch saves the pupil's moving as
            // off, so the move block would wait on with no piece to move.
            if (moves && o == Outcome::Ended && clickWaits_ > clicksBefore)
                report(sub, say(kClickThenMove, {key}));
            // The first key that leaves decides the state after the block; later ones are still
            // walked for their own problems.
            if (o == Outcome::Exited && !leaving) leaving = k;
            finishes = finishes || o == Outcome::Finished;
        }
        if (!anyKey) {
            report(c, say(kBlockNoKey, {kind}));
            return false;
        }
        if (leaving) {
            // The commands after the block continue from the position which that branch left.
            r = *leaving;
            return true;
        }
        // When some branch finishes the lesson, not leaving is fine; otherwise the pupil would be
        // held in the block. False makes walk return Finished in both cases, so the lesson is not
        // also reported as never ending.
        if (!finishes)
            report(c, say(kNoKeyLeaves, {kind}));
        return false;
    }

    void pupilMove(const TCommande* c, Replay& k, const std::string& key, bool wrongTry) {
        // Saved before anything changes, for takeBack to return to.
        k.beforeMove = k.board;
        k.rightsBefore = k.rights;
        k.castlingRook.reset();
        const std::optional<Square> from = resolved(k, key, 0), to = resolved(k, key, 2);
        // One open square is enough to make the whole position unknown. Checks that need pieces
        // then pause until a take-back or a new board.
        if (refersToPupil(key) || !from || !to || !k.known) {
            k.known = false;
            k.moveFrom = k.moveTo = {};
            return;
        }
        // A wrong try may be illegal, and a key such as "E2E2" moves nothing, so neither is
        // tested.
        if (!wrongTry && !IsLessonMoveLegal(k.board, k.rights, *from, *to) && *from != *to)
            report(c, say(kExpectedMoveIllegal, {key}));
        k.castlingRook = castlingRookOf(k.board, *from, *to);
        k.moveFrom = *from;
        k.moveTo = *to;
        // Has to be read before PlayerMove overwrites the square.
        k.captured = k.board.piece(*to);
        k.rights.afterMove(k.board, *from, *to);
        k.board.PlayerMove(*from, *to, k.captured);
    }

    Outcome promotion(const TCommande* c, Replay& r, int blocks) {
        if (c->argument != "B" && c->argument != "N")
            report(c, say(kPromotionColour, {c->argument}));
        // The lesson goes on from the branch that leaves the waiting block,
        // else from one that goes on, else the choice ends the lesson.
        auto rank = [](Outcome o) { return o == Outcome::Exited ? 2 : o == Outcome::Ended ? 1 : 0; };
        std::optional<Replay> after;
        Outcome result = Outcome::Ended;
        for (size_t i = 0; i < c->subLists.size(); ++i) {
            const std::string& key = c->keys[i];
            // The fifth key is reported once and the keys after it are not looked at.
            if (i >= 4) {
                report(c, say(kPromotionFourKeys, {key}));
                break;
            }
            if (key.size() != 1 || std::string("NBRQ").find(key[0]) == std::string::npos) {
                report(c, say(kPromotionKey, {key}));
                continue;
            }
            if (c->subLists[i]->code == -1) {
                report(c, say(kKeyNoBranch, {key}));
                continue;
            }
            Replay k = r;
            const Outcome o = walk(c->subLists[i], k, blocks);
            // The first usable branch is taken whatever its outcome, and a later one replaces it
            // only with a higher rank. Branches that finish, end and exit, in this order, leave
            // the third one's state; on a tie the earlier stays. With no usable branch the result
            // remains Ended and the walk goes on.
            if (!after || rank(o) > rank(result)) {
                after = k;
                result = o;
            }
        }
        if (c->subLists.empty()) report(c, say(kBlockNoKey, {"(DebutPromotion"}));
        if (after) r = *after;
        return result;
    }

    void sound(const TCommande* c) {
        const std::string& t = c->argument;
        // A leading digit and space are not part of the name: "1 bell" is looked up as "bell".
        const std::string name = t.size() >= 2 && t[0] >= '0' && t[0] <= '9' && t[1] == ' ' ? t.substr(2) : t;
        if (!IsSafeSoundName(name)) {
            report(c, say(kSoundRefused, {name}));
            return;
        }
        // A speech name stands for a comment: the number it starts with is the slot that must hold
        // text, and no wav file is asked for.
        if (IsSpeechName(name)) {
            if (comments_.comment(std::atoi(name.c_str())).empty())
                report(c, say(kCommentMissing, {name}));
            return;
        }
        if (!shipped_("wav\\" + name + ".wav"))
            report(c, say(kNotShipped, {"wav\\" + name + ".wav"}));
    }

    void mood(const TCommande* c) {
        const MoodClips* clips = MoodClipsOf(c->argument);
        if (!clips) {
            report(c, say(kNoMood, {c->argument}));
            return;
        }
        // Both clips must be there, and each missing one is reported on its own.
        for (const char* f : {clips->even, clips->odd})
            if (!shipped_(std::string("corvane\\") + f))
                report(c, say(kNotShipped, {std::string("corvane\\") + f}));
    }

    void comment(const TCommande* c, const std::string& arg) {
        // The number ends at the first space or line end, so "548 " is read as "548"; without one
        // the whole argument is taken.
        const std::string t = arg.substr(0, arg.find_first_of("\r\n "));
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) {
            report(c, say(kCommentNotNumber, {t}));
            return;
        }
        const int n = std::atoi(t.c_str());
        // Praise drawn at random stands for some numbers: each must be there.
        std::vector<int> slots = {n};
        // 109 needs text in four slots and 548 in two; another number stands for itself. A missing
        // text is reported under its own slot, which can differ from the number in the lesson.
        if (n == 109)
            slots = {21, 49, 46, 109};
        else if (n == 548)
            slots = {548, 187};
        for (int slot : slots) {
            // Slot 1149 is the last. comment() would return an empty text beyond it, so this test
            // comes first to give the more exact message.
            if (slot >= kCommentSlots)
                report(c, say(kCommentPastEnd, {t}));
            else if (comments_.comment(slot).empty())
                report(c, say(kCommentMissing, {std::to_string(slot)}));
        }
    }

    const std::string& bytes_;
    const BaseCommentaire& comments_;
    const std::function<bool(const std::string&)>& shipped_;
    const pm::TextTable& texts_;
    std::vector<LessonProblem>& problems_;
    // Commands 2 and 8 walked so far; block compares it before and after a branch.
    int clickWaits_ = 0;
};

} // namespace

LessonChecker::LessonChecker(const BaseCommentaire& comments, std::function<bool(const std::string&)> shipped,
                             const pm::TextTable& texts)
    : comments_(comments), shipped_(std::move(shipped)), texts_(texts) {}

std::vector<LessonProblem> LessonChecker::checkFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{0, say(texts_, kUnreadable)}};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return {{0, say(texts_, kUnreadable)}};
    // A file of exactly kLeconFichierSize bytes is refused too.
    if (bytes.size() >= kLeconFichierSize)
        return {{0, say(texts_, kTooLarge, {std::to_string(kLeconFichierSize)})}};
    if (!IsLessonText(bytes)) return {{0, say(texts_, kNotALesson)}};
    return checkText(bytes);
}

std::vector<LessonProblem> LessonChecker::checkText(std::string_view text) const {
    // The walker keeps a reference to this copy to turn positions into lines, so it has to last
    // until the last report.
    const std::string bytes(text);
    std::vector<LessonProblem> problems;
    DeleteLecons();
    VerifieSyntaxe(bytes);
    Walker walker(bytes, comments_, shipped_, texts_, problems);
    // Compile faults do not stop the check: what was compiled is still walked.
    for (const CompileFault& f : CompileFaults())
        walker.report(f.position, walker.say(f.kind == CompileFault::TooDeep ? kTooDeep : kUnknownWord,
                                             {std::to_string(f.position)}));
    Replay replay;
    // At depth 0 command 3 is passed over, so the other outcome is a list that runs out without
    // command 30.
    if (walker.walk(Lecon().head, replay, 0) != Outcome::Finished)
        walker.report(0, walker.say(kNeverEnds));
    DeleteLecons();
    // Problems are found in the order of the walk, which can differ from the order in the file.
    // The stable sort keeps that order among those of one line.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const LessonProblem& a, const LessonProblem& b) { return a.line < b.line; });
    return problems;
}

int CheckLessons(const std::vector<std::string>& files, const pm::TextTable& texts, std::ostream& out) {
    // Must come before the checks, as the checker looks for the texts of comments and speech in
    // this shared base.
    ChargeBaseCommentaire(pm::LANG_POLISH);
    const LessonChecker checker(
        baseCommentaire(),
        [](const std::string& name) {
            std::string found;
            return ChercheLeFichier(name, found);
        },
        texts);
    int problems = 0;
    for (const std::string& file : files) {
        for (const LessonProblem& p : checker.checkFile(file)) {
            out << file;
            if (p.line > 0) out << ':' << p.line;
            out << ": " << p.message << '\n';
            ++problems;
        }
    }
    out << say(texts, kSummary, {std::to_string(files.size()), std::to_string(problems)}) << '\n';
    // The count covers all the files together and is 0 when nothing was found.
    return problems;
}
