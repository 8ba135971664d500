#pragma once
// Lesson scripts and comment files are written with CRLF; tests write '\n'.
#include <string>

inline std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}
