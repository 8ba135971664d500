#pragma once
// The notes a lesson writer puts between the elements of a lesson for its
// tools: what each exercise asks of the pupil ("Zadanie: mat w 2.", "Zadanie:
// szach.", "Zadanie: bicie.", "Zadanie: dobry ruch.", "Zadanie: obrona przed
// matem.", "Zadanie: ruch.") and
// what a teaching position shows ("Ocena: remis, ruch czarnych."). The
// lesson player skips such free text.
#include <string>
#include <string_view>
#include <vector>

enum class TaskKind {
    Mate,    // every move that mates in the number of moves asked, or sooner
    Check,   // every check
    Capture, // every capture about as good as the best capture
    Good,    // every move about as good as the best move
    Defence, // every move after which the other side has no mate within three moves
    Move,    // the one move the text names: only the rules of the moves are judged
};

enum class Verdict { WhiteWins, BlackWins, Draw };

struct LessonNote {
    size_t offset = 0; // of the line in the lesson file
    int line = 0;
    bool task = true; // false: a position claim
    TaskKind kind = TaskKind::Move;
    int mateIn = 0;
    Verdict verdict = Verdict::Draw;
    int sideToMove = 0; // of a claim: 0 white, 1 black
};

struct NoteError {
    int line = 0;
    std::string message;
};

// A line of a lesson file that starts outside its quoted texts.
struct FreeLine {
    size_t offset = 0;
    int line = 0;
    std::string text; // without its line end
};
std::vector<FreeLine> FreeLines(std::string_view bytes);

// The notes of a lesson file, in file order; lines that start like a note but
// say nothing it understands are errors.
std::vector<LessonNote> ReadLessonNotes(std::string_view bytes, std::vector<NoteError>& errors);

// "mat w 2", "szach", ... as the notes write the task.
std::string TaskName(TaskKind kind, int mateIn);
