/*
 * Reduces a picture to a short list of mean colours. Pixels are gathered into 32768 coarse bins,
 * and the bins in use start out in one box. Boxes are split in two until there are enough of them
 * or none holds two bins, and each then yields the mean of its pixels. Pure black bypasses the
 * bins and is put first in the result.
 */
#include "mediancut.h"

#include <algorithm>
#include <array>

namespace {

struct Bin {
    int key;      // 5 bits a channel
    long count;
    long r, g, b; // sums of the full colours
};

struct Box {
    std::vector<Bin> bins;
    long count() const {
        long n = 0;
        for (const Bin& b : bins) n += b.count;
        return n;
    }
    // Longest axis (0 red, 1 green, 2 blue) and its extent in 5-bit steps.
    std::pair<int, int> axis() const {
        // The limits start reversed so that the first bin sets both. On a tie the earlier channel
        // wins.
        std::array<int, 3> lo{31, 31, 31}, hi{0, 0, 0};
        for (const Bin& b : bins)
            for (int a = 0; a < 3; ++a) {
                // Red sits in bits 10 to 14 of the key, green in 5 to 9, blue in 0 to 4, so the
                // shift is 10, 5 or 0.
                const int v = (b.key >> (10 - 5 * a)) & 31;
                lo[a] = std::min(lo[a], v), hi[a] = std::max(hi[a], v);
            }
        int best = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[best] - lo[best]) best = a;
        return {best, hi[best] - lo[best]};
    }
};

} // namespace

std::vector<QRgb> medianCutPalette(const QImage& source, int entries) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<Bin> bins(32768);
    for (int i = 0; i < 32768; ++i) bins[size_t(i)] = {i, 0, 0, 0, 0};
    bool hasBlack = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // RGB32 pixels carry 0xFF in the top byte; without the mask black would never equal 0.
            const QRgb c = line[x] & 0xFFFFFF;
            if (c == 0) {
                hasBlack = true;
                continue;
            }
            // Dropping 3 bits a channel turns (200, 100, 50) into 25, 12, 6, which is bin 25990.
            Bin& b = bins[size_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3))];
            ++b.count, b.r += qRed(c), b.g += qGreen(c), b.b += qBlue(c);
        }
    }
    std::vector<Box> boxes(1);
    for (const Bin& b : bins)
        if (b.count) boxes[0].bins.push_back(b);
    const int wanted = entries - (hasBlack ? 1 : 0);
    // Split the box that matters most (pixels times extent) at its median.
    while (int(boxes.size()) < wanted) {
        int pick = -1;
        long bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].bins.size() < 2) continue;
            // 1000 pixels with extent 4 score 5000 and go before 300 pixels with extent 15, which
            // score 4800.
            const long score = boxes[i].count() * (boxes[i].axis().second + 1);
            if (score > bestScore) bestScore = score, pick = int(i);
        }
        if (pick < 0) break;
        Box& box = boxes[size_t(pick)];
        const int a = box.axis().first;
        // Uses the mean of the full 8-bit values, finer than the key. Empty bins never enter a
        // box, so the count is not zero.
        auto value = [a](const Bin& b) { return double(a == 0 ? b.r : a == 1 ? b.g : b.b) / double(b.count); };
        std::sort(box.bins.begin(), box.bins.end(), [&](const Bin& x, const Bin& y) { return value(x) < value(y); });
        // Cut where the two halves are most uniform, so that a few pixels of
        // a colour far from the rest (thin lettering) keep their own entry.
        double totalN = 0, totalS = 0, totalQ = 0;
        for (const Bin& b : box.bins) {
            const double v = value(b);
            totalN += double(b.count), totalS += v * double(b.count), totalQ += v * v * double(b.count);
        }
        double n = 0, sum = 0, squares = 0, best = -1;
        size_t cut = 1;
        // Starting at 1 and stopping before the size leaves a bin on both sides, so neither n nor
        // rn is zero.
        for (size_t i = 1; i < box.bins.size(); ++i) {
            const Bin& b = box.bins[i - 1];
            const double v = value(b);
            n += double(b.count), sum += v * double(b.count), squares += v * v * double(b.count);
            const double rn = totalN - n, rs = totalS - sum, rq = totalQ - squares;
            // Sum of squared distances from the mean, for each half. For single pixels 10, 10, 12,
            // 200 a cut after the third gives about 2.7, after the second 17672, so 200 is split
            // off.
            const double error = (squares - sum * sum / n) + (rq - rs * rs / rn);
            if (best < 0 || error < best) best = error, cut = i;
        }
        Box upper;
        upper.bins.assign(box.bins.begin() + long(cut), box.bins.end());
        box.bins.resize(cut);
        // This may move the vector's storage, so the reference box must not be used afterwards.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    if (hasBlack) palette.push_back(qRgb(0, 0, 0));
    for (const Box& box : boxes) {
        long n = 0, r = 0, g = 0, b = 0;
        for (const Bin& bin : box.bins) n += bin.count, r += bin.r, g += bin.g, b += bin.b;
        // An all-black picture leaves the first box empty; skipping it avoids a division by zero.
        if (!n) continue;
        // The floor of 1 keeps a dark mean off pure black: (0, 0, 7) becomes (1, 1, 7).
        palette.push_back(qRgb(std::max(1, int(r / n)), std::max(1, int(g / n)), std::max(1, int(b / n))));
    }
    return palette;
}
