#pragma once
// The tutorial's texts that carry values ("komentarza %1 nie ma w pliku
// komentarzy"): %1 to %9 stand for the values in order. The texts are
// data, so nothing in them is read as a format of the C library.
#include <string>
#include <string_view>
#include <vector>

// format with each %n replaced by args[n - 1]; a %n with no value, and
// any other %, stay as they are.
std::string FillText(std::string_view format, const std::vector<std::string>& args);
