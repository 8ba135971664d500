#pragma once
// The record of one open game in the settings file: its players, its clock
// and time control, the engine settings of the game and the ordinals of its
// board windows. 136 bytes, little-endian, stored as a struct value.
#include <array>
#include <cstdint>
#include <optional>

namespace pm {

inline constexpr size_t kGameInfosSize = 136;
inline constexpr int kWindowListBytes = 16;
// A game's record lists at most this many windows of each kind.
inline constexpr int kListedWindows = 15;

struct GameInfos {
    int32_t endStatus = 0;
    int32_t started = 0;
    uint8_t whiteType = 1; // network players are stored as human
    uint8_t blackType = 2;
    std::array<uint8_t, kWindowListBytes> windows2D{}; // ordinals, ended by 0
    std::array<uint8_t, kWindowListBytes> windows3D{};
    int32_t whiteTime = 0; // milliseconds
    int32_t blackTime = 0;
    int16_t clockMode = 0;
    std::array<int32_t, 3> periodMoves{};
    std::array<int32_t, 3> periodMinutes{};
    int32_t timePerMove = 0; // tenths of a second
    int32_t gameMinutes = 0;
    int32_t gameSeconds = 0;
    uint8_t incrementKind = 0;
    int32_t increment = 0;
    int32_t delay = 0;
    int16_t maxDepth = 0;
    std::array<int32_t, 6> pieceValues{};
    uint8_t hashTable = 1;
    uint8_t kingSafety = 1;
    uint8_t pawnStructure = 1;
    uint8_t mobility = 1;

    bool operator==(const GameInfos&) const = default;
};

using GameInfosBytes = std::array<uint8_t, kGameInfosSize>;

// Reserved bytes are written as 0; a network player type (3) as human (1).
GameInfosBytes encodeGameInfos(const GameInfos& g);
GameInfos decodeGameInfos(const GameInfosBytes& bytes);

// Appends an ordinal to a window list while it holds fewer than 15.
void appendWindowOrdinal(std::array<uint8_t, kWindowListBytes>& list, int ordinal);

} // namespace pm
