// Writes the default 3D board design, the piece sets and the water texture
// under <share>/3d.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rm/xfile.h"
#include "tools/meshes/piecemeshes.h"

namespace fs = std::filesystem;
using namespace pm;

namespace {

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A 128x128 rippled blue picture for the water-wrapped design.
bool writeWater(const fs::path& path) {
    const int n = 128;
    std::string data = "P6\n128 128\n255\n";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float w = 0.5f + 0.25f * std::sin(static_cast<float>(x) * 0.19f + std::sin(static_cast<float>(y) * 0.11f) * 2) +
                      0.25f * std::sin(static_cast<float>(y) * 0.23f + static_cast<float>(x) * 0.05f);
            data += static_cast<char>(40 + 60 * w);
            data += static_cast<char>(90 + 80 * w);
            data += static_cast<char>(150 + 100 * w);
        }
    std::ofstream out(path, std::ios::binary);
    out << data;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pm_makemeshes <share folder>\n");
        return 2;
    }
    fs::path root = fs::path(argv[1]) / "3d";
    fs::path set = root / "pieces" / "LIGHT";
    fs::create_directories(root / "Chessboa");
    fs::create_directories(set);
    bool ok = writeText(root / "Chessboa" / "LIGHT.x", rm::writeXFile(meshes::makeBoard(), "Board"));
    const char* letters = "pnbrqk";
    const rm::Color ivory{0.95f, 0.92f, 0.82f, 1}, ebony{0.16f, 0.13f, 0.12f, 1};
    for (int k = 0; k < 6; ++k) {
        auto kind = static_cast<meshes::PieceKind>(k);
        std::string name(1, letters[k]);
        ok = writeText(set / ("w" + name + ".x"), rm::writeXFile(meshes::makePiece(kind, ivory), "w" + name)) && ok;
        ok = writeText(set / ("b" + name + ".x"), rm::writeXFile(meshes::makePiece(kind, ebony), "b" + name)) && ok;
    }
    ok = writeWater(root / "water.ppm") && ok;
    if (!ok) std::fprintf(stderr, "pm_makemeshes: cannot write under %s\n", root.c_str());
    return ok ? 0 : 1;
}
