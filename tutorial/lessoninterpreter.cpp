/*
 * Plays a compiled lesson by walking its linked list of commands and turning each into board
 * changes, texts, sounds or calls to the host window. A command that waits for the pupil or for a
 * timer puts itself on pile_ and ends the run. Later a press, a drop or a timer event looks at the
 * top of pile_ and starts a new run from a key's sub-list or from the command after the wait.
 * PupilMayMove says whether a drop counts as a move, and memDeplacement keeps its value while an
 * answer is played. Clean brings this state back to its start, including stopped_, which otherwise
 * blocks further runs.
 */
#include "tutorial/lessoninterpreter.h"

#include <cstdlib>

#include "tutorial/commentbase.h"

namespace {

constexpr int kLanguage = pm::LANG_POLISH;

// File and rank count from zero, so file 4 and rank 3 give "E4".
std::string squareText(Square s) {
    return {static_cast<char>('A' + s.file), static_cast<char>('1' + s.rank)};
}

// The square a two-letter name stands for, or nullptr.
const Square* namedSquare(const std::string& in, size_t at, const Square& click, const Square& to,
                          const Square& from) {
    // A text too short to hold two letters at this offset names no square, and the check keeps
    // substr within its range.
    if (in.size() < at + 2) return nullptr;
    const std::string two = in.substr(at, 2);
    if (two == "DC") return &click;
    if (two == "AA") return &to;
    if (two == "DD") return &from;
    return nullptr;
}

} // namespace

LessonInterpreter::LessonInterpreter(LessonHost& host, const pm::TextTable& texts,
                                     const BaseCommentaire& comments)
    : host_(host), texts_(texts), comments_(comments) {}

const std::string& LessonInterpreter::text(int row) const {
    return texts_.text(row, kLanguage);
}

// pile_ holds bare pointers into the compiled lists, so it must be emptied before those lists are
// freed. The score kept through infosLecons and the lesson indexes are left alone.
void LessonInterpreter::Clean() {
    board.ClearCroix();
    board.ClearRonds();
    board.clearBlinks();
    pile_.clear();
    board.VideEchiquier();
    // Channels 0 to 9 are the ones a script can name with a single digit in JOUESON and StopSon.
    for (int c = 0; c <= 9; ++c)
        host_.stopSound(c);
    PupilMayMove = 0;
    memDeplacement = kNothingSaved;
    MoveFromSquare = MoveToSquare = LastClickSquare = Square{};
    for (int id = 1; id <= 5; ++id)
        host_.killTimer(id);
    ClickIconLit = false;
    LessonText.clear();
    stopped_ = false;
}

// Turns the placeholders of a script argument into real squares. With a press on E2, "XXE4"
// becomes "E2E4"; with a move to E4, "E2XX" does too. Letters that are no placeholder pass through
// unchecked, so callers test the result with squareFromText or compare it with a real square.
std::string ResolveSquareNames(const std::string& in, Square click, Square moveTo, Square moveFrom) {
    std::string out = in;
    // A name in the first two letters settles the result at once as one square of two characters;
    // the rest of the argument is not read.
    if (const Square* s = namedSquare(in, 0, click, moveTo, moveFrom)) return squareText(*s);
    if (in.size() > 2) {
        if (const Square* s = namedSquare(in, 2, click, moveTo, moveFrom))
            out = out.substr(0, 2) + squareText(*s);
    }
    // An X may stand for the file or the rank alone: after a press on C4, "X4" reads as "C4". The
    // first pair takes its values from the pressed square, the second from the target of the move.
    if (!out.empty() && out[0] == 'X') out[0] = static_cast<char>('A' + click.file);
    if (out.size() > 1 && out[1] == 'X') out[1] = static_cast<char>('1' + click.rank);
    if (out.size() > 2) {
        if (out[2] == 'X') out[2] = static_cast<char>('A' + moveTo.file);
        if (out.size() > 3 && out[3] == 'X') out[3] = static_cast<char>('1' + moveTo.rank);
        out.resize(std::min<size_t>(out.size(), 4));
    }
    return out;
}

std::string LessonInterpreter::GetCoordonnees(const std::string& in) const {
    return ResolveSquareNames(in, LastClickSquare, MoveToSquare, MoveFromSquare);
}

// Returns false when the stack is full. The lesson is then already stopped and left, so the caller
// must start no timer and touch no command afterwards.
bool LessonInterpreter::push(int type, TCommande* command) {
    if (static_cast<int>(pile_.size()) >= kPileAttenteSize) {
        // Waits nested beyond the stack's depth end the lesson, unfinished.
        host_.messageBox(text(3), text(18));
        stopped_ = true;
        host_.leaveLesson();
        return false;
    }
    pile_.push_back({type, command});
    return true;
}

// Runs a list until its end mark (code -1), a wait, or the end of the lesson. A wait returns from
// inside the switch, so the code after the loop is not reached and memDeplacement stays stored for
// the run that resumes later.
void LessonInterpreter::ExecuteCommande(TCommande* command) {
    const std::string unknown = text(18);
    while (command && command->code != -1 && !stopped_) {
        const std::string& arg = command->argument;
        switch (command->code) {
        case 0:
            board.SetEchiquierFromFEN(arg);
            board.ClearCroix();
            board.ClearRonds();
            host_.boardRedrawn();
            host_.boardChanged();
            break;
        case 1:
            LessonText = arg.substr(0, kLessonTextSize);
            host_.textChanged();
            break;
        case 2:
            if (push(2, command)) {
                host_.playSound(2, "click", false);
                host_.startTimer(4, 200);
            }
            return;
        case 3:
            // With nothing waiting there is no block to leave, and the run simply goes on to the
            // next command.
            if (!pile_.empty()) {
                Sort();
                return;
            }
            break;
        case 4:
        case 5: {
            const Square s = squareFromText(GetCoordonnees(arg));
            if (s.valid()) {
                if (command->code == 4)
                    board.setCross(s, true);
                else
                    board.setCircle(s, true);
                host_.boardChanged();
            }
            break;
        }
        case 6:
            JOUESON(arg);
            break;
        case 7:
            ChangeExpressionCorvane(arg);
            break;
        case 8:
            host_.playSound(2, "click", false);
            if (push(8, command)) host_.startTimer(4, 200);
            return;
        case 9: {
            const std::string t = GetCoordonnees(arg);
            if (t.size() >= 2) {
                // Timer 1 flips the blinking every 100 ms and timer 2 ends it after 2400 ms, which
                // makes about 24 ticks.
                host_.startTimer(1, 100);
                host_.startTimer(2, 2400);
                board.Clignote(t[0] - 'A', t[1] - '1');
            }
            break;
        }
        case 10:
            PupilMayMove = 1;
            break;
        case 11:
            PupilMayMove = 0;
            break;
        case 12:
        case 17: {
            const Square s = squareFromText(GetCoordonnees(arg));
            if (s.valid()) {
                if (command->code == 12)
                    host_.animateArrow(s);
                else
                    host_.animateHand(s);
            }
            break;
        }
        case 13:
            SHOWPIECE(arg);
            break;
        case 14:
            MOVEPIECE(arg);
            break;
        case 15:
            // The wait goes on the stack before its timer starts, because timer 3 resumes the
            // lesson only if it finds a type 15 entry on top.
            if (push(15, command)) Attendre(arg);
            return;
        case 16:
            PupilMayMove = 1;
            push(16, command);
            return;
        case 18: {
            const std::string t = GetCoordonnees(arg);
            const Square a = squareFromText(t, 0), b = squareFromText(t, 2);
            if (!a.valid() || !b.valid()) {
                host_.messageBox(text(5) + t, "(Main XXXX");
            } else {
                // The animation blocks until it ends. With moving switched off meanwhile, a drop
                // that arrives during it is not judged as a move.
                const uint8_t saved = PupilMayMove;
                PupilMayMove = 0;
                host_.moveHand(a, b);
                PupilMayMove = saved;
            }
            break;
        }
        case 19:
        case 20:
        case 21:
        case 22:
            break;
        case 23:
            UnMove();
            break;
        case 24:
            EffaceCase(arg);
            break;
        case 25:
            host_.boardRedrawn();
            host_.boardChanged();
            break;
        case 26:
        case 27: {
            const std::string t = GetCoordonnees(arg);
            const Square a = squareFromText(t, 0);
            // Code 26 frames one square, used as both corners; code 27 reads a second square from
            // the third and fourth letters.
            const Square b = command->code == 26 ? a : squareFromText(t, 2);
            if (!a.valid() || !b.valid())
                host_.messageBox(text(5), "(Encadre");
            else
                host_.frameSquares(a, b);
            break;
        }
        case 28:
            Promotion(command);
            break;
        case 29:
            StopSon(arg);
            break;
        case 30: {
            // The done marks lie in one row of 15 per lesson: lesson 2, sub-lesson 3 is entry 2 *
            // 15 + 3 = 33. An index outside the table, or no table at all, still ends the lesson
            // but records nothing.
            const int at = LessonIndex * 15 + SubLessonIndex;
            if (infosLecons && at >= 0 && at < static_cast<int>(infosLecons->size()))
                (*infosLecons)[static_cast<size_t>(at)] = 1;
            // Set before the host is called, since leaving may free the list; callers further up
            // see the flag and return without reading it.
            stopped_ = true;
            host_.leaveLesson();
            return;
        }
        case 32:
            Commente(arg);
            break;
        case 33:
            host_.pointCoordinates(true);
            break;
        case 34:
            host_.pointCoordinates(false);
            break;
        default:
            host_.messageBox(text(3), unknown + std::to_string(command->code));
            break;
        }
        // A nested run may have ended the lesson and freed this list.
        if (stopped_) return;
        command = command->next;
    }
    if (stopped_) return;
    // The answer has been played to its end, so the pupil gets back the right to move held before
    // it. If runKey stored 1 and set 0, this puts 1 back.
    if (memDeplacement != kNothingSaved) {
        PupilMayMove = memDeplacement;
        memDeplacement = kNothingSaved;
    }
}

void LessonInterpreter::endClickWait() {
    ClickIconLit = false;
    host_.killTimer(4);
    host_.textChanged();
}

// Leaves the innermost wait and goes on with the command after it. The stack must not be empty.
// The entry is popped before the run, as the following commands may push waits of their own.
void LessonInterpreter::Sort() {
    PupilMayMove = 0;
    const PileAttenteEntry top = pile_.back();
    pile_.pop_back();
    if (top.type == 8 || top.type == 2) {
        if (memDeplacement != kNothingSaved) {
            PupilMayMove = memDeplacement;
            memDeplacement = kNothingSaved;
        }
        endClickWait();
    } else if (top.type == 16) {
        // The move block is over: the pupil's moving ends with it.
        memDeplacement = kNothingSaved;
    }
    ExecuteCommande(top.command->next);
}

// Plays an answer with moving switched off; the end of the list restores it. A click or move block
// stays on the stack meanwhile, so it goes on taking answers until an exit command pops it.
void LessonInterpreter::runKey(TCommande* sub) {
    ++answers_;
    memDeplacement = PupilMayMove;
    PupilMayMove = 0;
    ExecuteCommande(sub);
}

void LessonInterpreter::pressBoard(Square square) {
    // Stored before the keys are compared, because a key such as "XX" or "DC" is resolved against
    // this very press and so matches whichever square was pressed.
    LastClickSquare = square;
    if (board.piece(square) != 0 && PupilMayMove == 1) MoveFromSquare = square;
    if (pile_.empty() || stopped_) return;
    const PileAttenteEntry top = pile_.back();
    if (top.type == 2) {
        const std::string pressed = squareText(square);
        // The first matching key wins, so the order of the keys matters when one of them holds
        // placeholders.
        for (size_t i = 0; i < top.command->subLists.size(); ++i) {
            if (!top.command->subLists[i]) continue;
            const std::string key = GetCoordonnees(top.command->keys[i]);
            if (key.size() >= 2 && key.compare(0, 2, pressed) == 0) {
                runKey(top.command->subLists[i]);
                return;
            }
        }
    } else if (top.type == 8) {
        pressClickZone();
    }
}

// Ends a plain click wait; a press on the board counts as well as one on the click zone. Other
// kinds of wait ignore it.
void LessonInterpreter::pressClickZone() {
    if (pile_.empty() || stopped_ || pile_.back().type != 8) return;
    endClickWait();
    const PileAttenteEntry top = pile_.back();
    pile_.pop_back();
    runKey(top.command->next);
}

void LessonInterpreter::dropPiece(Square from, Square to) {
    if (stopped_ || from == to) return;
    to = board.castlingDrop(from, to);
    // Moving is not allowed now: the model is unchanged, and the repaint shows the dragged piece
    // on its old square again.
    if (!PupilMayMove) {
        host_.boardChanged();
        return;
    }
    // A move made by two clicks is judged as the drag it stands for, whose
    // press was on the piece: "X" keys read the start from the pressed square.
    LastClickSquare = from;
    // These three must be set before the move is played: UnMove takes the piece back by them, and
    // the keys of a move block are resolved with them.
    MoveFromSquare = from;
    MoveToSquare = to;
    CapturedPiece = board.piece(to);
    if (!board.PlayerMove(from, to, CapturedPiece)) {
        UnMove();
        return;
    }
    host_.boardChanged();
    if (pile_.empty() || pile_.back().type != 16) return;
    const TCommande* block = pile_.back().command;
    const std::string move = squareText(from) + squareText(to);
    // A key must equal the whole move, such as "E2E4". A move that no key expects stays on the
    // board and the block keeps waiting.
    for (size_t i = 0; i < block->subLists.size(); ++i) {
        if (!block->subLists[i]) continue;
        if (GetCoordonnees(block->keys[i]) == move) {
            runKey(block->subLists[i]);
            return;
        }
    }
}

void LessonInterpreter::EvTimer(int id) {
    switch (id) {
    case 1:
        board.tickBlinks();
        host_.boardChanged();
        break;
    case 2:
        host_.killTimer(2);
        host_.killTimer(1);
        break;
    case 3:
        // The wait fires once, so its timer is stopped first; the commands that follow may start
        // it again for a new wait.
        host_.killTimer(3);
        if (!pile_.empty() && pile_.back().type == 15 && !stopped_) {
            TCommande* after = pile_.back().command->next;
            pile_.pop_back();
            ExecuteCommande(after);
        }
        break;
    case 4:
        ClickIconLit = !ClickIconLit;
        host_.textChanged();
        break;
    default:
        break;
    }
}

// Text without a number gives 0, and the result is held between 0 and one hour. Without sound
// there is nothing to listen to, so "8000" is shortened to 2500 ms.
void LessonInterpreter::Attendre(const std::string& milliseconds) {
    long ms = std::strtol(milliseconds.c_str(), nullptr, 10);
    ms = std::max(0L, std::min(ms, 3600L * 1000L));
    if (!options.useSound) ms = std::min(ms, 2500L);
    host_.startTimer(3, static_cast<int>(ms));
}

void LessonInterpreter::Promotion(TCommande* block) {
    const char colour = block->argument.empty() ? '\0' : block->argument[0];
    if (colour != 'B' && colour != 'N') {
        host_.messageBox(text(8), text(17));
        return;
    }
    const int chosen = host_.choosePromotion(colour == 'B');
    // The chooser blocks, so the lesson may have ended while it was open. Closing it without a
    // choice plays no sub-list.
    if (chosen < 0 || chosen > 3 || stopped_) return;
    const char letter = "NBRQ"[chosen];
    // The choice becomes a key letter, 3 giving 'Q', and the first sub-list under that letter
    // runs.
    for (size_t i = 0; i < block->subLists.size() && i < 4; ++i) {
        if (block->subLists[i] && !block->keys[i].empty() && block->keys[i][0] == letter) {
            ExecuteCommande(block->subLists[i]);
            return;
        }
    }
}

void LessonInterpreter::Commente(const std::string& number) {
    std::string t = number.substr(0, number.find_first_of("\r\n "));
    const int n = std::atoi(t.c_str());
    if (n == 109) {
        static const char* const replacements[5] = {"0021", "0049", "0046", "0049", "0109"};
        // Every pass draws a new number, so a later hit replaces an earlier one, and with no hit
        // the number stays as the script wrote it.
        for (int k = 0; k < 5; ++k)
            if (random.next() % 5 == k) t = replacements[k];
    } else if (n == 548) {
        t = random.next() % 2 == 0 ? "0548" : "0187";
    }
    // Read again because the number may have been swapped above; the text and the spoken sound
    // thus belong to the same comment. The sound's name keeps the leading zeros.
    const int slot = std::atoi(t.c_str());
    LessonText = comments_.comment(slot).substr(0, kLessonTextSize);
    host_.textChanged();
    if (options.useCommentaire) host_.playSound(1, t, false);
    if (slot == 354 || slot == 655)
        host_.playSound(2, random.next() % 2 == 0 ? "clap1" : "clap2", false);
    else if (slot == 551 || slot == 671)
        host_.playSound(2, random.next() % 2 == 0 ? "clap2" : "clap3", false);
}

void LessonInterpreter::ChangeExpressionCorvane(const std::string& mood) {
    if (options.useVideo == 0) return;
    std::string clip;
    const MoodClips* m = MoodClipsOf(mood);
    // An unknown mood leaves the name empty, for which the host finds no clip.
    if (m) clip = std::string("corvane\\") + (random.next() % 2 == 0 ? m->even : m->odd);
    host_.playClip(clip, m && m->standby);
}

// A digit and a space in front choose the channel: "2 name" plays "name" on channel 2. Anything
// else is a sound name as a whole and goes to channel 3.
void LessonInterpreter::JOUESON(const std::string& t) {
    if (t.size() >= 2 && t[0] >= '0' && t[0] <= '9' && t[1] == ' ')
        host_.playSound(t[0] - '0', t.substr(2), false);
    else
        host_.playSound(3, t, false);
}

void LessonInterpreter::StopSon(const std::string& t) {
    if (options.useSound && !t.empty() && t[0] >= '0' && t[0] <= '9') host_.stopSound(t[0] - '0');
}

// Shows the message itself when the square is not on the board, so callers just return on false.
bool LessonInterpreter::resolvedSquare(const std::string& arg, size_t at, Square& out, const char* caption) {
    const std::string t = GetCoordonnees(arg);
    out = squareFromText(t, at);
    if (!out.valid()) host_.messageBox(text(5) + t, caption);
    return out.valid();
}

void LessonInterpreter::SHOWPIECE(const std::string& arg) {
    Square s;
    if (arg.empty() || !resolvedSquare(arg, 2, s, "(ShowPiece")) return;
    // The piece letter comes from the raw argument, since resolving may rewrite its first letters;
    // the square starts at the third.
    board.setPiece(s, LessonBoard::WhatPiece(arg[0]));
    host_.boardChanged();
}

void LessonInterpreter::MOVEPIECE(const std::string& arg) {
    const std::string t = GetCoordonnees(arg);
    const Square from = squareFromText(t, 0), to = squareFromText(t, 2);
    if (!from.valid() || !to.valid()) {
        host_.messageBox(text(5) + t, "(MovePiece");
        return;
    }
    const int code = board.piece(from);
    if (code == 0) {
        host_.messageBox(text(4), "(DeplacePiece");
        return;
    }
    const uint8_t saved = PupilMayMove;
    PupilMayMove = 0;
    host_.animatePiece(code, from, to);
    board.PlayerMove(from, to, CapturedPiece);
    PupilMayMove = saved;
    host_.boardChanged();
}

void LessonInterpreter::EffaceCase(const std::string& arg) {
    Square s;
    if (!resolvedSquare(arg, 0, s, "(EffaceCase")) return;
    board.setPiece(s, 0);
    board.setCross(s, false);
    board.setCircle(s, false);
    host_.boardChanged();
}

// Takes back the move between MoveFromSquare and MoveToSquare. Equal squares mean that no piece
// has moved, and only the marks there are cleared.
void LessonInterpreter::UnMove() {
    const Square from = MoveFromSquare, to = MoveToSquare;
    if (from == to) {
        board.setCross(from, false);
        board.setCircle(from, false);
        host_.boardChanged();
        return;
    }
    if (!from.valid() || !to.valid()) {
        host_.messageBox(text(7), "(UnMove");
        return;
    }
    const uint8_t saved = PupilMayMove;
    PupilMayMove = 0;
    const int code = board.piece(to);
    // The target is emptied before the animation so that the piece is not on the board twice while
    // it slides back. The captured piece returns last: after E4 takes D5, the mover is on E4 again
    // and CapturedPiece on D5.
    board.setPiece(to, 0);
    host_.animatePiece(code, to, from);
    board.setPiece(from, code);
    board.setCross(to, false);
    board.setCircle(to, false);
    board.setPiece(to, CapturedPiece);
    PupilMayMove = saved;
    host_.boardChanged();
}
