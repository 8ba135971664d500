#pragma once
// The pictures the mapped designs wear, drawn from noise: wood grain,
// marble, brushed and polished metal, stone and the like, written as 24-bit
// BMP files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rm/material.h"

namespace pm::meshes {

struct Image {
    int width = 0, height = 0;
    std::vector<rm::Color> pixels; // row 0 at the top
    rm::Color& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Smooth noise in 0..1 on a lattice that repeats every px by py cells.
float tileNoise(float x, float y, int px, int py, uint32_t seed);
// Octaves of noise over the unit square, fu by fv cells at first, each
// octave twice the frequency and half the weight; it tiles the square.
float fractal(float u, float v, int fu, int fv, int octaves, uint32_t seed);

enum class Surface {
    LightWood,  // maple, boxwood
    DarkWood,   // walnut, rosewood
    Ebony,
    RedWood,    // rosewood, padauk
    WhiteMarble,
    GreenMarble,
    BlackMarble,
    Steel,      // brushed
    Gold,
    Bronze,
    Sandstone,
    Lapis,
    Granite,
    Terracotta,
    Jade,
    Lava,
    Obsidian,
    StarField,
    Enamel,     // glossy lacquer with a faint orange peel
    Chrome,
};

// A square picture of the surface tinted by colour (the surface's own
// colour when the alpha is 0).
Image drawSurface(Surface s, int size, uint32_t seed, rm::Color tint = {0, 0, 0, 0});
// The four pictures side by side in a 2 x 2 atlas (0 top left, 1 top right,
// 2 bottom left, 3 bottom right).
Image atlas(const Image& a, const Image& b, const Image& c, const Image& d);
// The mean colour, so that a design without mapping looks like its picture.
rm::Color meanColour(const Image& img);

bool writeBmp(const std::string& path, const Image& img);

} // namespace pm::meshes
