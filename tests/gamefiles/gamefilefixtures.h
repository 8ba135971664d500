#pragma once
// Small game files written for a test: a PGN database, a ChessBase base and
// a file of positions, each with a mark of its own in every game or line.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "gamefiles/cbfscramble.h"

namespace pm::testing {

// Game i: Event "Ei", White "Comp" or, every third game, "Human", result 1-0,
// and 1. e4 e5 (odd i) or 1. d4 d5 (even i) with the first move current.
inline std::string writePgnDatabase(const std::string& path, int games) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= games; ++i)
        out << "[Event \"E" << i << "\"]\r\n[White \"" << (i % 3 ? "Comp" : "Human") << "\"]\r\n[Result \"1-0\"]\r\n"
            << "[CurrentMove \"1\"]\r\n\r\n1. " << (i % 2 ? "e4 e5" : "d4 d5") << " 1-0\r\n\r\n";
    return path;
}

// Line i (0-based) puts the white king on a square of its own (a2 for line 0,
// then on along the ranks 2 to 7) and carries id "i".
inline std::string writeEpdFile(const std::string& path, int lines) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        int sq = i % 48 + 8;
        out << "4k3/";
        for (int r = 6; r >= 1; --r) {
            if (sq / 8 == r)
                out << (sq % 8 ? std::to_string(sq % 8) : "") << "K" << (7 - sq % 8 ? std::to_string(7 - sq % 8) : "");
            else
                out << "8";
            out << "/";
        }
        out << "8 w - - bm Kd2; id \"" << i << "\";\r\n";
    }
    return path;
}

// A base of n games, game i between "Pi" and "Q" at event "Ev" in 2000, each
// of the one move e2-e4 (move 11 of the start position's enumeration).
// Returns the name of its .cbf file.
inline std::string writeCbfBase(const std::string& base, int n) {
    std::vector<uint8_t> cbi, cbf;
    auto put32 = [&](uint32_t x) {
        for (int s : {24, 16, 8, 0}) cbi.push_back(static_cast<uint8_t>(x >> s));
    };
    put32(static_cast<uint32_t>(n + 1));
    for (int i = 0; i < n; ++i) {
        put32(static_cast<uint32_t>(cbf.size() + i + 2));
        std::string players = "P" + std::to_string(i + 1) + "-Q", event = "Ev";
        uint8_t h[14] = {100, 2, 0, 2, static_cast<uint8_t>(players.size()), static_cast<uint8_t>(event.size()),
                         0, 0, 0, 0, 0, 0, 0, 0};
        ScrambleCbfHeader(h);
        cbf.insert(cbf.end(), h, h + 14);
        std::vector<uint8_t> names(players.begin(), players.end());
        names.insert(names.end(), event.begin(), event.end());
        DescrambleCbfNames(names.data(), names.size());
        cbf.insert(cbf.end(), names.begin(), names.end());
        cbf.push_back(11); // the moves part: one byte, kept as it stands
    }
    put32(static_cast<uint32_t>(cbf.size() + n + 2));
    std::ofstream(base + ".cbi", std::ios::binary)
        .write(reinterpret_cast<const char*>(cbi.data()), static_cast<std::streamsize>(cbi.size()));
    std::ofstream(base + ".cbf", std::ios::binary)
        .write(reinterpret_cast<const char*>(cbf.data()), static_cast<std::streamsize>(cbf.size()));
    return base + ".cbf";
}

} // namespace pm::testing
