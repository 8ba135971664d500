#pragma once
// Text read from files written by other programs may be UTF-8 or a Windows
// code page; everything inside the programs is UTF-8.
#include <string>
#include <string_view>

namespace pm {

bool isValidUtf8(std::string_view text);

enum class CodePage { Cp1250, Cp1252 };

// Returns the text unchanged when it is valid UTF-8, else converts it from
// the given code page.
std::string toUtf8(std::string_view text, CodePage fallback = CodePage::Cp1250);

// Converts UTF-8 to a code page; characters it lacks become '?'.
std::string fromUtf8(std::string_view text, CodePage target);

} // namespace pm
