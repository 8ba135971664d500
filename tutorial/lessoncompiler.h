#pragma once
// The compiler of lesson scripts (.lec): a title line, then texts in double
// quotes, board lines opened by a brace, and commands opened by a keyword in
// parentheses, in French or English. Blocks wait for the pupil and hold keyed
// sub-lists. Scripts are outside input: a malformed one compiles what it can
// and reports the rest, it never crashes.
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/tcommande.h"

// Largest lesson file; one byte more is refused.
inline constexpr size_t kLeconFichierSize = 100000;

// A fault of the last compilation, at a byte position of the file.
struct CompileFault {
    enum Kind { UnknownWord, TooDeep };
    Kind kind = UnknownWord;
    int position = 0;
};
std::vector<CompileFault>& CompileFaults();

// What reading a lesson file came to: compiled (with or without faults),
// not found or unreadable, or bytes that are no lesson script (a binary
// file, an empty one, one larger than a lesson may be).
enum class LessonRead { Compiled, Unreadable, NotText };

// True for bytes a lesson script can hold: text, with no control
// character but the tab and the line breaks.
bool IsLessonText(std::string_view bytes);

// Reads the lesson file at path and compiles it into Lecon().
LessonRead CompileFichier(const std::string& path);
// Compiles a lesson text held in memory into Lecon().
void VerifieSyntaxe(std::string_view text);

// The parts of the compiler, on the prepared text (the file bytes and one
// space). Each returns what the scan skips, as the script layout defines it.
void CompileLecon(const std::string& text, int start, int end, TCommande* head);
void CompileBlock(const std::string& text, int start, int end, TCommande* first, int depth);
int CompileCorvane(const std::string& text, int position, TCommande* command, int depth);
