/*
 * Measures how deep each mask pixel lies inside its shape. insideDistance pads the mask with a
 * ring of outside pixels and runs transform1d down the columns, then along the rows of that
 * result. The passes work on squared distances, which add up across the axes, so the root is taken
 * last.
 */
#include "distancefield.h"

#include <cmath>
#include <limits>

namespace {

// Stands for "no source here"; it must exceed any squared distance in the image.
constexpr float kFar = 1e12f;

// One line of the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void transform1d(const float* f, int n, float* d, std::vector<int>& v, std::vector<float>& z) {
    v.assign(size_t(n), 0);
    z.assign(size_t(n) + 1, 0);
    int k = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s;
        for (;;) {
            const int p = v[size_t(k)];
            // Where parabolas p and q cross: with f zero at 0 and 4, s = 16 / 8 = 2. If q already
            // wins where the last parabola begins, that one is never lowest and is dropped.
            s = ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / float(2 * q - 2 * p);
            if (s > z[size_t(k)] || k == 0) break;
            --k;
        }
        if (s <= z[size_t(k)]) s = z[size_t(k)];
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const int p = v[size_t(k)];
        d[q] = float(q - p) * float(q - p) + f[p];
    }
}

} // namespace

std::vector<float> insideDistance(const QImage& mask, int threshold) {
    const int w = mask.width(), h = mask.height();
    // Outside pixels are the sources; a border of outside is assumed beyond the image.
    std::vector<float> g(size_t(w + 2) * size_t(h + 2), 0);
    const int W = w + 2, H = h + 2;
    for (int y = 0; y < h; ++y) {
        // Read as one byte per pixel, so the mask must be an 8-bit format. The padding gives each
        // column a source, and a lone inside pixel gets distance 1.
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < w; ++x) g[size_t(y + 1) * size_t(W) + size_t(x + 1)] = line[x] >= threshold ? kFar : 0;
    }
    std::vector<float> in(size_t(std::max(W, H))), out(size_t(std::max(W, H)));
    std::vector<int> v;
    std::vector<float> z;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) in[size_t(y)] = g[size_t(y) * size_t(W) + size_t(x)];
        transform1d(in.data(), H, out.data(), v, z);
        for (int y = 0; y < H; ++y) g[size_t(y) * size_t(W) + size_t(x)] = out[size_t(y)];
    }
    std::vector<float> result(size_t(w) * size_t(h));
    for (int y = 0; y < H; ++y) {
        transform1d(&g[size_t(y) * size_t(W)], W, out.data(), v, z);
        if (y == 0 || y == H - 1) continue;
        for (int x = 1; x < W - 1; ++x) result[size_t(y - 1) * size_t(w) + size_t(x - 1)] = std::sqrt(out[size_t(x)]);
    }
    return result;
}
