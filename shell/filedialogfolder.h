#pragma once
// The folder the program's file dialogs open in: the one of the file last
// chosen in any of them, and before the first choice the games folder.
#include <string>

namespace pm {

std::string FileDialogFolder();
// A file chosen in a file dialog; an empty name changes nothing.
void RememberFileDialogChoice(const std::string& file);

} // namespace pm
