#pragma once
// Mobility, king safety and the capture-risk estimate of the search core, read
// from the search board's attack maps.
#include <cstdint>

// Mobility, king safety and the root move's plan bonus, white's view.
extern int32_t PositionalTerm;

// Sets PositionalTerm to the mobility term plus RootMoveBonus and returns it.
int32_t Mobility();
// Pressure on both king zones and the pawn shelters, white's view.
int32_t KingSafety();
// Capture classes (pawn 1 .. queen 9) the man capturing from `from` to `to` risks.
uint8_t CaptureRisk(int32_t side, int from, int to);

// The parts of king safety: the value of a king zone's pressure (clamped to
// 0..12), of a shelter count under the total material, and the shelter count
// of a side's king on the search board.
int KingAttackValue(int pressure);
int ShelterValue(int totalMaterial, int count);
int ShelterCount(int side);
