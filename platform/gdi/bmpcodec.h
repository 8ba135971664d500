#pragma once
// Reading and writing Windows BMP files. The reader takes outside input: every
// field is checked against the bytes present and against sane limits, and a
// malformed file gives an error, never a crash or a huge allocation.
#include "platform/core/result.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace pm::gdi {

// A decoded picture: the pixels as 32-bit RGB, and the colour table of a
// palette file (empty for true-colour files).
struct BmpImage {
    QImage image;
    std::vector<QRgb> colorTable;
    int bitsPerPixel = 0;
};

// Largest side accepted, and largest pixel count, so a forged header cannot
// make us allocate gigabytes.
constexpr int kMaxBmpSide = 16384;
constexpr int64_t kMaxBmpPixels = 64LL * 1024 * 1024;

Result<BmpImage> readBmp(const std::vector<uint8_t>& bytes);
Result<BmpImage> readBmpFile(const std::string& path);

// Encodes as 24 bits per pixel, or as 8 bits with the given colour table
// (each pixel takes the nearest entry) when the table is not empty.
std::vector<uint8_t> writeBmp(const QImage& image, const std::vector<QRgb>& colorTable = {});
Result<void> writeBmpFile(const std::string& path, const QImage& image, const std::vector<QRgb>& colorTable = {});

} // namespace pm::gdi
