/*
 * Computes surface pictures pixel by pixel and stores them as images. An integer hash feeds two
 * repeating patterns, smooth lattice noise and jittered cell points; fractal sums octaves of the
 * noise, and the painters turn the results into colours. drawSurface asks texel for a colour at
 * each pixel centre, then tints and clamps it. Nothing random is kept between calls, so equal
 * arguments give equal pictures. Opposite edges meet without a seam only while cell and stripe
 * counts stay whole numbers.
 */
#include "tools/meshes/textures.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace pm::meshes {

using rm::Color;

namespace {

constexpr float kPi = 3.14159265f;

// Unsigned arithmetic wraps on overflow by definition, so negative coordinates work too. The
// shifts bring high bits down to the low ones, which hashf reads.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Keeps 24 bits because a float holds every integer of that size exactly; the result runs from 0
// to 1 with both ends possible.
float hashf(int x, int y, uint32_t seed) { return static_cast<float>(hash3(x, y, seed) & 0xFFFFFF) / 16777215.0f; }
// The remainder in C++ takes the sign of v, so p is added before a second remainder: with p = 8, v
// = -1 gives -1 and then 7. p must be positive.
int wrap(int v, int p) { return ((v % p) + p) % p; }
float smooth5(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float sat(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smoothstep(float a, float b, float x) {
    float t = sat((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
Color scale(Color c, float s) { return {c.r * s, c.g * s, c.b * s, 1}; }
Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, 1}; }

// Distances to the nearest and second nearest of one jittered point per cell.
void voronoi(float x, float y, int period, uint32_t seed, float& f1, float& f2) {
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    f1 = f2 = 9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int gx = cx + dx, gy = cy + dy;
            // The hash sees the wrapped cell but the position keeps the unwrapped one. With period
            // 8, cell 8 has the jitter of cell 0 yet lies at 8, so distances stay right across the
            // seam.
            float px = static_cast<float>(gx) + hashf(wrap(gx, period), wrap(gy, period), seed);
            float py = static_cast<float>(gy) + hashf(wrap(gx, period), wrap(gy, period), seed + 77);
            float d = std::hypot(px - x, py - y);
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
}

// Grain: fine late-wood lines across u that wander a little, a broad
// figure, and fibres along v.
Color wood(float u, float v, uint32_t seed, Color light, Color dark, float rings, float contrast) {
    // The lines drift apart and together along the board, and some fade.
    float warp = fractal(u, v, 1, 1, 4, seed) * 2.4f + fractal(u, v, 4, 3, 3, seed + 5) * 0.4f;
    // rings is a whole number in each call from texel, so u from 0 to 1 passes whole sine periods
    // and the left and right edges match.
    float t = u * rings + warp;
    float strength = 0.55f + 0.9f * fractal(u, v, 6, 1, 3, seed + 3);
    float line = std::pow(0.5f + 0.5f * std::sin(2 * kPi * t), 3.0f) * strength;
    float figure = fractal(u, v, 3, 1, 4, seed + 7);
    float fibre = fractal(u, v, 128, 4, 2, seed + 9);
    Color c = mix(light, dark, sat(line * contrast + (figure - 0.5f) * 0.4f + 0.1f));
    return scale(c, 0.93f + 0.12f * fibre);
}

// Veins lie where t is near a whole number, and the turbulence bends those diagonals. Going once
// across u or v adds 3 to t, a whole number of periods, so the picture tiles.
Color marble(float u, float v, uint32_t seed, Color base, Color vein, float contrast) {
    float turb = fractal(u, v, 4, 4, 5, seed);
    float t = (u + v) * 3 + turb * 5;
    float s = std::fabs(std::sin(kPi * t));
    float line = std::pow(1 - s, 10.0f) * contrast;
    float cloud = fractal(u, v, 8, 8, 4, seed + 11);
    float fine = std::pow(1 - std::fabs(std::sin(kPi * (t * 3 + cloud * 3))), 24.0f) * 0.5f;
    Color c = scale(base, 0.9f + 0.18f * cloud);
    return mix(c, vein, sat(line + fine * contrast));
}

// Two cells across u against 96 along v stretch the noise into streaks along u. The factor centres
// on 0.92 and can pass 1, which drawSurface clamps later.
Color metal(float u, float v, uint32_t seed, Color base, float brush) {
    float streak = fractal(u, v, 2, 96, 3, seed);
    float blotch = fractal(u, v, 4, 4, 3, seed + 2);
    float s = 0.82f + brush * 0.3f * (streak - 0.5f) + 0.16f * (blotch - 0.5f) + 0.1f;
    return scale(base, s);
}

Color speckle(float u, float v, uint32_t seed, Color base, const Color* flecks, int count, float density) {
    Color c = scale(base, 0.88f + 0.24f * fractal(u, v, 5, 5, 4, seed));
    for (int layer = 0; layer < count; ++layer) {
        const int cells = 28 + 18 * layer;
        const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
        float f1, f2;
        voronoi(x, y, cells, seed + 13 * layer, f1, f2);
        // Each crystal is a cell of the pattern, and only some cells are flecks.
        float pick = tileNoise(x * 2, y * 2, cells * 2, cells * 2, seed + 101 * layer);
        // The ramp falls with distance from the cell's point: a cover of 0.85 up to 0.2, none from
        // 0.45 on, and 0.425 at 0.325.
        if (pick < density) c = mix(c, flecks[layer], smoothstep(0.45f, 0.2f, f1) * 0.85f);
    }
    return c;
}

Color texel(Surface s, float u, float v, uint32_t seed) {
    switch (s) {
    case Surface::LightWood: return wood(u, v, seed, {0.94f, 0.82f, 0.60f, 1}, {0.80f, 0.62f, 0.38f, 1}, 14, 0.5f);
    case Surface::DarkWood: return wood(u, v, seed, {0.48f, 0.31f, 0.18f, 1}, {0.27f, 0.16f, 0.09f, 1}, 12, 0.6f);
    case Surface::Ebony: return wood(u, v, seed, {0.19f, 0.16f, 0.13f, 1}, {0.08f, 0.07f, 0.06f, 1}, 18, 0.6f);
    case Surface::RedWood: return wood(u, v, seed, {0.58f, 0.25f, 0.14f, 1}, {0.36f, 0.12f, 0.07f, 1}, 13, 0.55f);
    case Surface::WhiteMarble:
        return marble(u, v, seed, {0.93f, 0.92f, 0.89f, 1}, {0.50f, 0.52f, 0.56f, 1}, 0.8f);
    case Surface::GreenMarble:
        return marble(u, v, seed, {0.07f, 0.30f, 0.20f, 1}, {0.72f, 0.86f, 0.76f, 1}, 0.9f);
    case Surface::BlackMarble:
        return marble(u, v, seed, {0.08f, 0.08f, 0.09f, 1}, {0.80f, 0.70f, 0.45f, 1}, 0.7f);
    case Surface::Steel: return metal(u, v, seed, {0.78f, 0.80f, 0.83f, 1}, 1);
    case Surface::Gold: return metal(u, v, seed, {0.98f, 0.76f, 0.30f, 1}, 0.6f);
    case Surface::Bronze: {
        Color c = metal(u, v, seed, {0.72f, 0.46f, 0.22f, 1}, 0.5f);
        float patina = smoothstep(0.58f, 0.72f, fractal(u, v, 5, 5, 5, seed + 4));
        return mix(c, {0.32f, 0.55f, 0.45f, 1}, patina * 0.7f);
    }
    case Surface::Sandstone: {
        float layers = 0.5f + 0.5f * std::sin(2 * kPi * (v * 9 + fractal(u, v, 3, 3, 4, seed) * 1.5f));
        Color c = mix({0.90f, 0.77f, 0.55f, 1}, {0.78f, 0.60f, 0.38f, 1}, layers * 0.6f);
        float grain = hashf(static_cast<int>(u * 512), static_cast<int>(v * 512), seed);
        return scale(c, 0.9f + 0.16f * grain);
    }
    case Surface::Lapis: {
        static const Color flecks[2] = {{0.95f, 0.80f, 0.35f, 1}, {0.75f, 0.80f, 0.90f, 1}};
        Color c = marble(u, v, seed, {0.10f, 0.17f, 0.52f, 1}, {0.55f, 0.62f, 0.80f, 1}, 0.35f);
        return speckle(u, v, seed, c, flecks, 2, 0.12f);
    }
    case Surface::Granite: {
        static const Color flecks[3] = {{0.10f, 0.10f, 0.11f, 1}, {0.92f, 0.90f, 0.88f, 1}, {0.62f, 0.45f, 0.42f, 1}};
        return speckle(u, v, seed, {0.52f, 0.52f, 0.54f, 1}, flecks, 3, 0.45f);
    }
    case Surface::Terracotta: {
        float m = fractal(u, v, 6, 6, 5, seed);
        Color c = mix({0.78f, 0.42f, 0.24f, 1}, {0.60f, 0.30f, 0.17f, 1}, m);
        return scale(c, 0.92f + 0.12f * hashf(static_cast<int>(u * 256), static_cast<int>(v * 256), seed));
    }
    case Surface::Jade: return marble(u, v, seed, {0.30f, 0.62f, 0.42f, 1}, {0.78f, 0.92f, 0.80f, 1}, 0.45f);
    case Surface::Lava: {
        float f1, f2;
        voronoi(u * 8, v * 8, 8, seed, f1, f2);
        // f2 - f1 is zero on the border between two cells, so the glow is full there and fades out
        // at a difference of 0.12.
        float crack = smoothstep(0.12f, 0.0f, f2 - f1);
        float heat = fractal(u, v, 4, 4, 4, seed + 1);
        Color crust = scale({0.18f, 0.09f, 0.08f, 1}, 0.7f + 0.6f * fractal(u, v, 16, 16, 3, seed + 2));
        Color glow = mix({0.85f, 0.20f, 0.02f, 1}, {1.0f, 0.80f, 0.25f, 1}, heat);
        return mix(crust, glow, crack);
    }
    case Surface::Obsidian: {
        float sheen = fractal(u, v, 3, 3, 4, seed);
        return mix({0.05f, 0.04f, 0.07f, 1}, {0.22f, 0.16f, 0.30f, 1}, smoothstep(0.55f, 0.85f, sheen));
    }
    case Surface::StarField: {
        float neb = fractal(u, v, 3, 3, 6, seed);
        Color c = mix({0.02f, 0.03f, 0.10f, 1}, {0.24f, 0.10f, 0.38f, 1}, smoothstep(0.5f, 0.9f, neb));
        c = mix(c, {0.10f, 0.22f, 0.45f, 1}, smoothstep(0.55f, 0.95f, fractal(u, v, 5, 5, 5, seed + 8)) * 0.6f);
        int px = static_cast<int>(u * 256), py = static_cast<int>(v * 256);
        float star = hashf(px, py, seed + 31);
        if (star > 0.992f) c = add(c, scale({1, 1, 1, 1}, (star - 0.992f) * 120));
        return c;
    }
    case Surface::Enamel: {
        float peel = fractal(u, v, 32, 32, 2, seed);
        return scale({1, 1, 1, 1}, 0.94f + 0.08f * peel);
    }
    case Surface::Chrome: {
        // A studio's reflection: a bright sky, a dark horizon, a warm floor.
        // The bands run sky, horizon, floor, horizon and sky again, so the picture tiles.
        float w = 0.5f - 0.5f * std::cos(2 * kPi * v) + 0.04f * (fractal(u, v, 4, 2, 3, seed) - 0.5f);
        Color sky = mix({0.98f, 0.99f, 1.0f, 1}, {0.62f, 0.70f, 0.82f, 1}, smoothstep(0.0f, 0.46f, w));
        Color floor = mix({0.18f, 0.17f, 0.16f, 1}, {0.56f, 0.52f, 0.48f, 1}, smoothstep(0.52f, 1.0f, w));
        // w is 0 at the top and bottom edges and 1 in the middle, give or take 0.02 of noise; the
        // horizon between 0.49 and 0.53 has hard edges.
        return w < 0.49f ? sky : w < 0.53f ? Color{0.10f, 0.10f, 0.12f, 1} : floor;
    }
    }
    return {1, 1, 1, 1};
}

} // namespace

// Blends the hashes of the four surrounding lattice corners, first along x and then along y.
// Wrapping the corner indexes makes the last cell's right neighbour cell 0; px and py must be
// positive.
float tileNoise(float x, float y, int px, int py, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = smooth5(x - static_cast<float>(x0)), fy = smooth5(y - static_cast<float>(y0));
    auto h = [&](int i, int j) { return hashf(wrap(i, px), wrap(j, py), seed); };
    float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// The cell counts double as whole numbers, so each octave tiles like the first. octaves must be at
// least 1, since with 0 the final division is 0 / 0.
float fractal(float u, float v, int fu, int fv, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += tileNoise(u * static_cast<float>(fu), v * static_cast<float>(fv), fu, fv,
                         seed + static_cast<uint32_t>(o) * 17) *
               weight;
        total += weight;
        fu *= 2;
        fv *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5, 0.25 and 0.125, together 0.875; dividing by the sum brings the
    // result back to 0..1.
    return sum / total;
}

Image drawSurface(Surface s, int size, uint32_t seed, Color tint) {
    Image img{size, size, std::vector<Color>(static_cast<size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples lie at pixel centres: size 4 gives 0.125, 0.375, 0.625 and 0.875, so the
            // step across the seam equals the others.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            Color c = texel(s, u, v, seed);
            if (tint.a > 0) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1};
            // Clamping comes after the tint, so 1.1 tinted by 0.5 gives 0.55 and not 0.5.
            img.at(x, y) = {sat(c.r), sat(c.g), sat(c.b), 1};
        }
    return img;
}

// All four pictures must be squares with the side of a, as only its width is read. q = 2 gives
// column 0 and row 1, the bottom left.
Image atlas(const Image& a, const Image& b, const Image& c, const Image& d) {
    const int n = a.width;
    Image out{2 * n, 2 * n, std::vector<Color>(static_cast<size_t>(4) * n * n)};
    const Image* parts[4] = {&a, &b, &c, &d};
    for (int q = 0; q < 4; ++q)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                out.at((q % 2) * n + x, (q / 2) * n + y) = parts[q]->pixels[static_cast<size_t>(y) * n + x];
    return out;
}

Color meanColour(const Image& img) {
    double r = 0, g = 0, b = 0;
    for (const Color& c : img.pixels) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    // An empty picture divides by 1 and so comes out black instead of dividing by zero.
    double n = std::max<size_t>(img.pixels.size(), 1);
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

bool writeBmp(const std::string& path, const Image& img) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int rowBytes = (img.width * 3 + 3) & ~3;
    const uint32_t dataBytes = static_cast<uint32_t>(rowBytes * img.height);
    // A file header of 14 bytes and an info header of 40 come before the pixels. The zero fill
    // supplies the row padding and the fields not set below, among them compression 0.
    std::vector<uint8_t> out(54 + dataBytes, 0);
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, 54 + dataBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(img.width));
    // A positive height tells readers that the bottom row comes first, which the loop below relies
    // on.
    put32(22, static_cast<uint32_t>(img.height));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataBytes);
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < img.height; ++y) {
        // Rows are stored bottom-up, blue first.
        const size_t row = 54 + static_cast<size_t>(img.height - 1 - y) * rowBytes;
        for (int x = 0; x < img.width; ++x) {
            const Color& c = img.pixels[static_cast<size_t>(y) * img.width + x];
            out[row + 3 * x] = static_cast<uint8_t>(std::lround(sat(c.b) * 255));
            out[row + 3 * x + 1] = static_cast<uint8_t>(std::lround(sat(c.g) * 255));
            out[row + 3 * x + 2] = static_cast<uint8_t>(std::lround(sat(c.r) * 255));
        }
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

} // namespace pm::meshes
