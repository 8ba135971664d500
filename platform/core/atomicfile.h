#pragma once
// Writing a whole file so that a program killed meanwhile leaves either the
// old file or the new one, never half of it: the text goes to a file beside
// it, which then takes its name.
#include <string>
#include <string_view>

namespace pm {

bool writeFileAtomically(const std::string& path, std::string_view text);

} // namespace pm
