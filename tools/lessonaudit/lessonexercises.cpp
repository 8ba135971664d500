/*
 * Replays a compiled lesson on a board and collects the move blocks, position claims and problems
 * met on the way. The walker first scans the lesson text for notes and element offsets, then
 * follows the linked commands recursively. Keys of a block are tried on copies of the replay
 * state; the first copy to leave the block becomes the state the lesson goes on with. The output,
 * the claim cursor and the set of recorded exercises are shared by all branches, so the order of
 * the walk matters. Compiling must come before walking, because the walk starts from the compiled
 * command list.
 */
#include "tools/lessonaudit/lessonexercises.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/lessoninterpreter.h"

namespace {

// How a command list ended: it ran out (Ended), left the enclosing block (Exited), ended the
// lesson (Finished), or gave no way on (Stopped), as when an alternative line meets a new board.
enum class Outcome { Ended, Exited, Finished, Stopped };

// The board and the pupil's squares at a point of the lesson.
struct Replay {
    LessonBoard board;
    LessonRights rights;
    bool known = true; // false after a move matched by a key that names no square
    Square click, moveFrom, moveTo;
    int captured = 0;
    // One level of undo: pupilMove fills it together with rightsBefore, and takeBack empties it.
    std::optional<LessonBoard> beforeMove;
    LessonRights rightsBefore;
    // The rook's half of a castling whose king the pupil or the lesson has
    // just moved: the lesson moves the rook with a shown move.
    std::optional<std::pair<Square, Square>> castlingRook;
    // Identifies the note that taskBlocks counts for. Both are copied with the replay, so each
    // line of play counts its own blocks under a note.
    size_t taskOffset = std::string::npos;
    int taskBlocks = 0;
    // The move, other than the lesson's own, that led here ("" on the lesson's line).
    std::string alternative;
};

bool isWhite(int code) {
    return code != 0 && code <= 16;
}

// A key that names its squares outright, with no X and no name of the pupil's squares.
bool concrete(const std::string& key) {
    // Names are looked for at even positions, where squares start: "e2DD" splits into "e2" and
    // "DD" and is refused. A key shorter than two characters with no X passes, so moveBlock also
    // tests for length four.
    if (key.find('X') != std::string::npos) return false;
    for (size_t at = 0; at + 1 < key.size(); at += 2) {
        const std::string two = key.substr(at, 2);
        if (two == "DC" || two == "DD" || two == "AA") return false;
    }
    return true;
}

std::string lower(std::string s) {
    // Folds A to Z and leaves other bytes alone, so the multi-byte letter in the text classify
    // looks for must already be lower-case.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class Walker {
public:
    Walker(std::string_view bytes, const BaseCommentaire& comments, LessonWalk& out)
        : bytes_(bytes), comments_(comments), out_(out) {
        std::vector<NoteError> errors;
        // Notes arrive in file order and keep it in both lists; claimsBefore and taskOf depend on
        // that.
        for (const LessonNote& n : ReadLessonNotes(bytes, errors))
            (n.task ? tasks_ : claims_).push_back(n);
        for (const NoteError& e : errors)
            out_.problems.push_back({e.line, e.message});
        for (const FreeLine& l : FreeLines(bytes)) {
            if (l.text.empty()) continue;
            const char c = l.text[0];
            if (c == '{') boards_.push_back(l.offset);
            // Offsets are appended in rising order, which the binary search in taskOf needs.
            if (c == '{' || c == '(' || c == '"') elements_.push_back(l.offset);
        }
    }

    // Runs one list up to its end marker, changing r in place. The blocks argument is the number
    // of click and move blocks around the list; at 0 there is nothing to leave, so command 3 is
    // passed over.
    Outcome walk(const TCommande* c, Replay& r, int blocks) {
        for (; c && c->code != -1; c = c->next) {
            if (c->code == 0 && !r.alternative.empty()) return Outcome::Stopped;
            const bool boardFirst = c->code == 0;
            // Before a board command the claims wait until the new board is set up, so a note
            // written just above a board line is recorded with that board and not with the
            // previous one.
            if (!boardFirst) claimsBefore(c, r);
            switch (c->code) {
            case 0:
                // The reset also makes the board known again and drops the undo, the castling rook
                // and the task count of the previous position.
                r = Replay{};
                r.board.SetEchiquierFromFEN(c->argument);
                r.rights = LessonRights::fromHomeSquares(r.board);
                claimsBefore(c, r);
                break;
            case 2:
            case 16:
            case 28: {
                const Outcome o = c->code == 2    ? clickBlock(c, r, blocks)
                                  : c->code == 16 ? moveBlock(c, r, blocks)
                                                  : promotion(c, r, blocks);
                // Ended means the block is done and this list goes on. Exited gets here from a
                // promotion, whose command 3 leaves the block around it, so it must be passed up.
                if (o != Outcome::Ended) return o;
                break;
            }
            case 3:
                if (blocks > 0) return Outcome::Exited;
                break;
            case 13:
                // The argument holds the piece character at index 0 and its square from index 2.
                // Nothing is placed when the board is unknown or the square is not valid.
                if (std::optional<Square> s = resolved(r, c->argument, 2))
                    r.board.setPiece(*s, LessonBoard::WhatPiece(c->argument.empty() ? ' ' : c->argument[0]));
                break;
            case 14:
                shownMove(c, r);
                break;
            case 23:
                takeBack(r);
                break;
            case 24:
                if (std::optional<Square> s = resolved(r, c->argument, 0)) r.board.setPiece(*s, 0);
                break;
            case 30:
                return Outcome::Finished;
            default:
                break;
            }
        }
        return Outcome::Ended;
    }

private:
    int lineOf(size_t position) const {
        const size_t at = std::min(position, bytes_.size());
        return 1 + static_cast<int>(std::count(bytes_.begin(), bytes_.begin() + static_cast<long>(at), '\n'));
    }

    void problem(const TCommande* c, const std::string& message) {
        out_.problems.push_back({lineOf(static_cast<size_t>(std::max(0, c->position))), message});
    }

    std::optional<Square> resolved(const Replay& r, const std::string& text, size_t at) const {
        if (!r.known) return std::nullopt;
        // The resolver takes the clicked square, then the destination, then the origin. Swapping
        // the last two would compile but exchange the pupil's squares.
        const Square s = squareFromText(ResolveSquareNames(text, r.click, r.moveTo, r.moveFrom), at);
        if (!s.valid()) return std::nullopt;
        return s;
    }

    // Claims are judged on the lesson's own line, on the board as it stands
    // when the lesson reaches the element after the note.
    void claimsBefore(const TCommande* c, const Replay& r) {
        // Returning before the loop leaves the cursor alone, so an alternative line cannot use up
        // claims that the lesson's own line has yet to reach.
        if (!r.alternative.empty()) return;
        while (nextClaim_ < claims_.size() && claims_[nextClaim_].offset < static_cast<size_t>(c->position)) {
            // On an unknown board the claim is passed over without being recorded, but the cursor
            // still moves on.
            if (r.known) out_.claims.push_back({claims_[nextClaim_].line, r.board, r.rights, claims_[nextClaim_]});
            ++nextClaim_;
        }
    }

    // The task note of a block: the last note before it, unless a board line
    // stands between them other than the one that follows the note at once.
    const LessonNote* taskOf(const TCommande* c) const {
        const size_t p = static_cast<size_t>(c->position);
        const LessonNote* note = nullptr;
        for (const LessonNote& n : tasks_)
            if (n.offset < p) note = &n;
        if (!note) return nullptr;
        const auto first = std::upper_bound(elements_.begin(), elements_.end(), note->offset);
        for (size_t b : boards_) {
            if (b <= note->offset || b >= p) continue;
            // With a note at 100, a board at 120 and the block at 180, the board is the note's
            // first element and the note holds. A second board at 150 would cut it off.
            if (first != elements_.end() && b == *first) continue;
            return nullptr;
        }
        return note;
    }

    void shownMove(const TCommande* c, Replay& r) {
        const std::optional<Square> from = resolved(r, c->argument, 0), to = resolved(r, c->argument, 2);
        if (!from || !to) return;
        // With the king already on its castled square, the rook's jump is no legal move by itself,
        // so the expected rook move is exempt from the check below.
        const bool completesCastling =
            r.castlingRook && r.castlingRook->first == *from && r.castlingRook->second == *to;
        if (!r.alternative.empty() && !completesCastling && !IsLessonMoveLegal(r.board, r.rights, *from, *to))
            problem(c, "after " + r.alternative + ", which the lesson accepts, the shown move " +
                           SquareName(*from) + SquareName(*to) + " is not legal");
        // The castling test and the rights update get the board as it is before the move, so both
        // must precede PlayerMove. A move reported as illegal is still played, and the walk goes
        // on from there.
        r.castlingRook = CastlingRookMove(r.board, *from, *to);
        r.rights.afterMove(r.board, *from, *to);
        r.board.PlayerMove(*from, *to, 0);
    }

    // Restores the position before the pupil's last move, which also undoes moves shown since
    // then, as shownMove does not touch the snapshot. A second take-back with no pupil move
    // between changes nothing on the board.
    void takeBack(Replay& r) {
        r.castlingRook.reset();
        if (!r.beforeMove) return;
        r.board = *r.beforeMove;
        r.rights = r.rightsBefore;
        r.beforeMove.reset();
    }

    void pupilMove(Replay& r, Square from, Square to) {
        // The snapshot and the captured piece must be taken before PlayerMove changes the board.
        r.beforeMove = r.board;
        r.rightsBefore = r.rights;
        r.castlingRook = CastlingRookMove(r.board, from, to);
        r.click = r.moveFrom = from;
        r.moveTo = to;
        r.captured = r.board.piece(to);
        r.rights.afterMove(r.board, from, to);
        r.board.PlayerMove(from, to, r.captured);
    }

    // Judges a branch by scanning its commands without playing them. Leaving or finishing wins
    // even after a take-back; only then does a take-back count, and the text decides between Wrong
    // and Impossible. Texts are appended to answer, so callers pass it empty, and for an accepting
    // branch it stops at the accepting command.
    BranchKind classify(const TCommande* sub, std::string& answer) const {
        bool back = false;
        for (const TCommande* c = sub; c && c->code != -1; c = c->next) {
            if (c->code == 1) answer += (answer.empty() ? "" : " ") + c->argument;
            if (c->code == 32) answer += (answer.empty() ? "" : " ") + comments_.comment(std::atoi(c->argument.c_str()));
            // A new board puts the pieces back as well as a take-back does.
            if (c->code == 23 || c->code == 0) back = true;
            if (c->code == 3 || c->code == 30) return BranchKind::Accepts;
            // Leaving may be written inside a promotion choice, so its lists are searched one
            // level down. Nested click and move blocks are not searched, since leaving those does
            // not leave this one.
            if (c->code == 28)
                for (const TCommande* s : c->subLists)
                    for (const TCommande* p = s; p && p->code != -1; p = p->next)
                        if (p->code == 3 || p->code == 30) return BranchKind::Accepts;
        }
        if (!back) return BranchKind::Stays;
        return lower(answer).find("niemożliw") != std::string::npos ? BranchKind::Impossible : BranchKind::Wrong;
    }

    Outcome moveBlock(const TCommande* c, Replay& r, int blocks) {
        Exercise e;
        e.line = lineOf(static_cast<size_t>(c->position));
        e.block = c;
        e.board = r.board;
        e.rights = r.rights;
        e.alternative = !r.alternative.empty();
        for (size_t i = 0; i < c->subLists.size(); ++i) {
            // Keys without a branch are dropped, so positions in e.keys can differ from those in
            // c->keys.
            if (!c->subLists[i]) continue;
            ExerciseKey k;
            k.key = c->keys[i];
            k.branch = c->subLists[i];
            k.kind = classify(k.branch, k.answer);
            e.keys.push_back(k);
        }
        bool sideFound = false;
        // The pupil's colour is that of the piece on the origin of the first accepted key that
        // names a full move from an occupied square.
        for (const ExerciseKey& k : e.keys) {
            if (k.kind != BranchKind::Accepts || k.key.size() != 4 || !concrete(k.key)) continue;
            const int code = r.board.piece(squareFromText(k.key, 0));
            if (code == 0) continue;
            e.side = isWhite(code) ? 0 : 1;
            sideFound = true;
            break;
        }
        if (const LessonNote* note = taskOf(c)) {
            if (r.taskOffset != note->offset) {
                r.taskOffset = note->offset;
                r.taskBlocks = 0;
            }
            e.hasTask = true;
            e.task = note->kind;
            // A note for mate in 3 gives its successive blocks 3, 2 and 1; a fourth would get 0
            // and is reported below.
            e.mateIn = note->mateIn - r.taskBlocks;
            ++r.taskBlocks;
            if (e.task == TaskKind::Mate && e.mateIn < 1)
                problem(c, "the block comes after the last move of the mate its note announces");
        }
        if (!sideFound) problem(c, "no key names a move the lesson accepts");
        if (r.known) {
            // The same block can be reached by several lines. Its position in the text plus the 64
            // piece codes identify it, so a repeat on an equal board is dropped and the first one
            // reached is kept, with its rights and its alternative flag.
            std::string seen = std::to_string(c->position) + ":";
            for (int f = 0; f < 8; ++f)
                for (int k = 0; k < 8; ++k)
                    seen += static_cast<char>('A' + r.board.piece({f, k}));
            if (seen_.insert(seen).second) out_.exercises.push_back(e);
        }

        // The lesson goes on after the first key that leaves the block; each
        // other accepted move is followed up to the next board.
        std::optional<Replay> leaving;
        bool finishes = false;
        for (size_t i = 0; i < c->subLists.size(); ++i) {
            const TCommande* sub = c->subLists[i];
            if (!sub || sub->code == -1) continue;
            const std::string& key = c->keys[i];
            const bool move = r.known && key.size() == 4 && concrete(key);
            Replay k = r;
            if (move)
                pupilMove(k, squareFromText(key, 0), squareFromText(key, 2));
            else
                k.known = false;
            if (leaving) {
                std::string ignored;
                if (!move || classify(sub, ignored) != BranchKind::Accepts) continue;
                // The first departure from the lesson's line keeps its name; later ones inside it
                // do not replace it.
                if (k.alternative.empty()) k.alternative = SquareName(k.moveFrom) + SquareName(k.moveTo);
            }
            const Outcome o = walk(sub, k, blocks + 1);
            if (o == Outcome::Finished) finishes = true;
            if (o != Outcome::Exited) continue;
            if (!leaving)
                leaving = k;
            else
                walk(c->next, k, blocks);
        }
        if (leaving) {
            r = *leaving;
            return Outcome::Ended;
        }
        // With no key leaving, the commands after the block are not reached: the lesson either
        // finished inside a branch or waits here.
        return finishes ? Outcome::Finished : Outcome::Stopped;
    }

    Outcome clickBlock(const TCommande* c, Replay& r, int blocks) {
        for (size_t i = 0; i < c->subLists.size(); ++i) {
            const TCommande* sub = c->subLists[i];
            if (!sub || sub->code == -1) continue;
            Replay k = r;
            // A key that does not name its square leaves the previously clicked square in place.
            if (concrete(c->keys[i])) k.click = squareFromText(c->keys[i], 0);
            const Outcome o = walk(sub, k, blocks + 1);
            if (o == Outcome::Finished) return o;
            if (o == Outcome::Exited) {
                r = k;
                return Outcome::Ended;
            }
        }
        return Outcome::Stopped;
    }

    Outcome promotion(const TCommande* c, Replay& r, int blocks) {
        // Follows the queen's choice if there is one, else the first list. The block count is
        // passed on unchanged, so a command 3 in here leaves the surrounding move block.
        for (size_t i = 0; i < c->subLists.size() && i < 4; ++i)
            if (c->keys[i] == "Q" && c->subLists[i]) return walk(c->subLists[i], r, blocks);
        if (!c->subLists.empty() && c->subLists[0]) return walk(c->subLists[0], r, blocks);
        return Outcome::Ended;
    }

    std::string_view bytes_;
    const BaseCommentaire& comments_;
    LessonWalk& out_;
    std::vector<LessonNote> tasks_, claims_;
    std::vector<size_t> boards_, elements_;
    size_t nextClaim_ = 0;
    std::set<std::string> seen_;
};

} // namespace

std::string SquareName(Square s) {
    return {static_cast<char>('a' + s.file), static_cast<char>('1' + s.rank)};
}

LessonWalk WalkLessonExercises(std::string_view bytes, const BaseCommentaire& comments) {
    LessonWalk out;
    // This drops the lesson compiled before, so the block and branch pointers of an earlier walk
    // must no longer be used.
    DeleteLecons();
    VerifieSyntaxe(bytes);
    Walker walker(bytes, comments, out);
    Replay replay;
    walker.walk(Lecon().head, replay, 0);
    // The exercises point into the compiled lesson, which the caller keeps
    // until it compiles another.
    return out;
}

// Resolves a bare pattern and each key with the same squares and compares the texts, so named and
// patterned keys need no separate cases. The first match wins, and the index refers to
// exercise.keys, not to the keys of the compiled block.
int KeyForMove(const Exercise& exercise, Square from, Square to) {
    const std::string move = ResolveSquareNames("XXXX", from, to, from);
    for (size_t i = 0; i < exercise.keys.size(); ++i)
        if (ResolveSquareNames(exercise.keys[i].key, from, to, from) == move) return static_cast<int>(i);
    return -1;
}
