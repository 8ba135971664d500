/*
 * Works out the order, rows and columns of captured pieces, picks a board to borrow from and a
 * timer interval, and packs a camera into a fixed record and back. The order from
 * CapturedWalkOrder goes to LayoutCaptured, which numbers the pieces as it meets them. The
 * functions keep no state between calls.
 */
#include "board3d/capturelayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pm::b3d {

std::vector<int> CapturedWalkOrder(const int32_t* list, int count, int placement) {
    count = std::clamp(count, 0, 32);
    std::vector<int> codes(list, list + count);
    if (placement != 1 && placement != 2) return codes;
    // Each selection takes the largest (or smallest) entry not yet taken.
    std::vector<bool> taken(codes.size(), false);
    std::vector<int> order;
    for (int n = 0; n < count; ++n) {
        int best = -1;
        for (int i = 0; i < count; ++i) {
            if (taken[i]) continue;
            // The strict comparisons keep the earlier of equal codes. Codes 3, 17, 1 become 17, 3,
            // 1 with placement 1 and 1, 3, 17 with placement 2.
            if (best < 0 || (placement == 1 ? codes[i] > codes[best] : codes[i] < codes[best])) best = i;
        }
        taken[best] = true;
        order.push_back(codes[best]);
    }
    return order;
}

CapturedLayout LayoutCaptured(const std::vector<int>& walk) {
    CapturedLayout out;
    for (int code : walk) {
        if (code < 1) continue;
        const bool black = code >= 17;
        int& column = black ? out.black : out.white;
        // Both counts are read before ++column raises one of them. A walk of 17, 1, 18 gives
        // indexes 0, 1, 2 and columns 0, 0, 1.
        out.places.push_back({code, out.white + out.black, column, black});
        ++column;
    }
    return out;
}

int BorrowedSlot(const std::array<int, 40>& games, int currentGame) {
    int slot = -1;
    // The test for games[i] >= 0 keeps empty slots from matching a currentGame of -1.
    for (int i = 0; i < static_cast<int>(games.size()); ++i)
        if (games[i] >= 0 && games[i] == currentGame) slot = i;
    return slot;
}

int CaptureTimerInterval(int processorType, double mhz) {
    if (processorType == 386) return 1000;
    if (processorType == 486) {
        if (mhz < 130) return 800;
        // A 486 above 170 MHz falls through to 100.
        if (mhz <= 170) return 500;
    }
    return 100;
}

namespace {

void putVec(uint8_t* p, rm::Vec3 v) {
    for (float f : {v.x, v.y, v.z}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(bits >> (8 * i));
    }
}

rm::Vec3 getVec(const uint8_t* p) {
    float f[3];
    for (float& x : f) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= uint32_t(*p++) << (8 * i);
        std::memcpy(&x, &bits, 4);
    }
    return {f[0], f[1], f[2]};
}

bool finite(rm::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

std::array<uint8_t, kCaptureViewRecordBytes> EncodeCaptureView(const CaptureView& v) {
    // Zero-filled here because bytes 12 to 23 and 48 to 75 are not written below.
    std::array<uint8_t, kCaptureViewRecordBytes> b{};
    putVec(&b[0], v.position);
    putVec(&b[24], v.direction);
    putVec(&b[36], v.up);
    return b;
}

std::optional<CaptureView> DecodeCaptureView(const uint8_t* bytes, size_t size) {
    if (!bytes || size != kCaptureViewRecordBytes) return std::nullopt;
    CaptureView v{getVec(&bytes[0]), getVec(&bytes[24]), getVec(&bytes[36])};
    if (!finite(v.position) || !finite(v.direction) || !finite(v.up) || rm::length(v.direction) == 0)
        return std::nullopt;
    return v;
}

} // namespace pm::b3d
