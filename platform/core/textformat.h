#pragma once
// Fills the %d and %s of a text in order with values, for texts that come
// from a table and may therefore ask for what was never given.
#include <string>
#include <variant>
#include <vector>

namespace pm {

// A placeholder whose value is missing or of the other kind stays as it is,
// so a faulty table can never read past the arguments; "%%" is one "%".
using TextArg = std::variant<int, std::string>;
std::string formatText(const std::string& pattern, const std::vector<TextArg>& args);

} // namespace pm
