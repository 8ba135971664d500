#pragma once
// What a shell command writes to its standard output, for tests that check
// files with outside tools (pdfinfo, pdftotext).
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pm::testing {

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// The page count pdfinfo gives for a PDF file, or -1.
inline int PdfPageCount(const std::string& file) {
    const std::string info = CommandOutput("pdfinfo '" + file + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

} // namespace pm::testing
