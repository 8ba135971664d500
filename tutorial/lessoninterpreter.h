#pragma once
// The lesson player's interpreter: runs a compiled command list until a
// command waits (for a click, a keyed click, a keyed move or a pause) and
// takes it up again when the pupil or a timer brings the awaited event.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/lcgrandom.h"
#include "platform/core/texttable.h"
#include "tutorial/lessonboard.h"
#include "tutorial/lessonhost.h"
#include "tutorial/lessonmedia.h"
#include "tutorial/tcommande.h"

class BaseCommentaire;

// One waiting command: its type (2 click block, 8 click, 15 pause, 16 move
// block) and the command.
struct PileAttenteEntry {
    int type = 0;
    TCommande* command = nullptr;
};

inline constexpr int kPileAttenteSize = 100;

// Square names resolved into plain squares: "DC" the square pressed last,
// "DD" and "AA" where the pupil's last move started and ended, and "X" for a
// file or rank taken from the pressed square (first two characters) or from
// the move's end (third and fourth).
std::string ResolveSquareNames(const std::string& in, Square click, Square moveTo, Square moveFrom);
inline constexpr size_t kLessonTextSize = 999;
inline constexpr uint8_t kNothingSaved = 255;

// The options the interpreter consults.
struct LessonOptions {
    bool useSound = true;
    bool useCommentaire = true;
    int useVideo = 0;
};

class LessonInterpreter {
public:
    LessonInterpreter(LessonHost& host, const pm::TextTable& texts, const BaseCommentaire& comments);

    // Resets the state for a new lesson (the page's Clean).
    void Clean();
    void ExecuteCommande(TCommande* command);
    // Square names (DC, DD, AA and X) resolved into plain squares.
    std::string GetCoordonnees(const std::string& in) const;

    // The pupil pressed a square of the board, or the click icon's zone.
    void pressBoard(Square square);
    void pressClickZone();
    // The pupil dropped the piece of from on to (a square of the board): a
    // drop on its own square is no move, a king dropped on its own rook castles.
    void dropPiece(Square from, Square to);
    // How many times what the pupil did was answered: a click wait ended, a
    // key of a block matched. A press that was answered is not also a move.
    int answers() const { return answers_; }
    void EvTimer(int id);
    // The mascot's clip of a mood word ("Stdb1" the standby clip).
    void ChangeExpressionCorvane(const std::string& mood);

    // State the page reads and the page's own handlers change.
    LessonBoard board;
    LessonOptions options;
    uint8_t PupilMayMove = 0;
    uint8_t memDeplacement = kNothingSaved;
    bool ClickIconLit = false;
    std::string LessonText;
    Square LastClickSquare, MoveFromSquare, MoveToSquare;
    int CapturedPiece = 0;
    int LessonIndex = 0;
    int SubLessonIndex = 0;
    std::array<uint8_t, 180>* infosLecons = nullptr;
    pm::TutorialRandom random;

    const std::vector<PileAttenteEntry>& pile() const { return pile_; }
    bool stopped() const { return stopped_; }
    // Marks the lesson as left, so that no command of its freed list runs.
    void stop() { stopped_ = true; }

private:
    const std::string& text(int row) const;
    bool push(int type, TCommande* command);
    void runKey(TCommande* sub);
    void endClickWait();
    void Sort();
    void Attendre(const std::string& milliseconds);
    void Promotion(TCommande* block);
    void Commente(const std::string& number);
    void JOUESON(const std::string& text);
    void StopSon(const std::string& text);
    // The square of a command argument, or an error box when it is not one.
    bool resolvedSquare(const std::string& arg, size_t at, Square& out, const char* caption);
    void SHOWPIECE(const std::string& arg);
    void MOVEPIECE(const std::string& arg);
    void EffaceCase(const std::string& arg);
    void UnMove();

    LessonHost& host_;
    const pm::TextTable& texts_;
    const BaseCommentaire& comments_;
    std::vector<PileAttenteEntry> pile_;
    bool stopped_ = false;
    int answers_ = 0;
};
