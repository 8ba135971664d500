#pragma once
// The compiler of lesson scripts (.lec): a title line, then texts in double
// quotes, board lines opened by a brace, and commands opened by a keyword in
// parentheses, in French or English. Blocks wait for the pupil and hold keyed
// sub-lists. Scripts are outside input: a malformed one compiles what it can
// and reports the rest, it never crashes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "tutorial/tcommande.h"

// Largest lesson file; one byte more is refused.
inline constexpr size_t kLeconFichierSize = 100000;

// Messages of the last compilation ("Erreur de Compilation au caractère 12").
std::vector<std::string>& CompileMessages();

// Reads the lesson file at path and compiles it into Lecon().
pm::Result<void> CompileFichier(const std::string& path);
// Compiles a lesson text held in memory into Lecon().
void VerifieSyntaxe(std::string_view text);

// The parts of the compiler, on the prepared text (the file bytes and one
// space). Each returns what the scan skips, as the script layout defines it.
void CompileLecon(const std::string& text, int start, int end, TCommande* head);
void CompileBlock(const std::string& text, int start, int end, TCommande* first, int depth);
int CompileCorvane(const std::string& text, int position, TCommande* command, int depth);
