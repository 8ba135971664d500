#pragma once
// What the 3D captured-pieces window lays out, apart from any window: the
// order it walks the captured list in, where each piece goes, which 3D board
// lends it meshes, how often it renders, and its saved camera.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rm/vec3.h"

namespace pm::b3d {

// The captured codes in the order of "Captured pieces placement": 0 capture
// order, 1 largest code first, 2 smallest first (the earliest of equal codes
// first). Only the first count entries of the list take part.
std::vector<int> CapturedWalkOrder(const int32_t* list, int count, int placement);

struct CapturedPlace {
    int code;
    int index;  // piece frame entry: the pieces placed before it
    int column; // within its side's row
    bool black;
};
struct CapturedLayout {
    std::vector<CapturedPlace> places;
    int white = 0, black = 0; // pieces in each row
    // The camera's x over the middle of the longer row.
    float CameraX() const { return static_cast<float>(white > black ? white : black) / 2; }
};
// Codes 1 to 16 go to White's row, 17 and up to Black's; codes below 1 are
// passed over.
CapturedLayout LayoutCaptured(const std::vector<int>& walk);

// The 3D board whose meshes show the current game's captures when no 3D
// board is current: the last slot whose window shows the game (-1 none).
// games[i] is the game of slot i's window, or -1 for an empty slot.
int BorrowedSlot(const std::array<int, 40>& games, int currentGame);

// Timer 1's interval by the processor's type (386, 486, other) and speed.
int CaptureTimerInterval(int processorType, double mhz);

// The camera as the settings file keeps it: 76 bytes, position at 0,
// direction at 24 and up at 36, the rest 0.
constexpr size_t kCaptureViewRecordBytes = 76;
struct CaptureView {
    rm::Vec3 position, direction, up;
};
std::array<uint8_t, kCaptureViewRecordBytes> EncodeCaptureView(const CaptureView& v);
// None for another size, a value that is not a number or a zero direction.
std::optional<CaptureView> DecodeCaptureView(const uint8_t* bytes, size_t size);

} // namespace pm::b3d
