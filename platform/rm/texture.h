#pragma once
// Pictures mapped onto meshes: BMP and PPM files read with the checks every
// outside file gets, the colour reduction of the mono colour model, and the
// lookup of the textures a mesh file names beside that file.
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace pm::rm {

struct Texture {
    QImage image;    // RGBA8888, the top row first: v = 0 is the top edge
    std::string name;
    int colors = 0;  // colours asked for where colours are reduced; 0 the model's default
    int shades = 0;  // light levels of each colour; 0 the model's default
    float decalScale = 1, decalOriginX = 0, decalOriginY = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// Largest side of a texture; bigger pictures are refused.
constexpr int kMaxTextureSide = 4096;

// Binary (P6) and text (P3) portable pixmaps, any maximum value up to 65535.
Result<QImage> readPpm(const std::vector<uint8_t>& bytes);
// A BMP or PPM file, told apart by its first bytes.
Result<TexturePtr> loadTexture(const std::string& path);
Result<TexturePtr> textureFromBytes(const std::vector<uint8_t>& bytes, const std::string& name);

// The picture reduced to at most `colors` colours of its own (median cut);
// with dither an ordered pattern spreads the error.
QImage reduceColors(const QImage& image, int colors, bool dither);

// Finds and loads the texture a mesh names; null when there is none.
using TextureLoader = std::function<TexturePtr(const std::string& name)>;
// Textures looked for in the folder of a mesh file, names matched without
// case and each loaded once however many materials name it.
TextureLoader texturesBeside(const std::string& meshPath);

} // namespace pm::rm
