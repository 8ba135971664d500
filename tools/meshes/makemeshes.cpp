// Writes the twelve 3D designs (board meshes under 3d/Chessboa, piece sets
// under 3d/pieces, with their pictures beside them), the clock's meshes
// under 3d/clock and the water texture, all under <share>/3d.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/meshes/clockmeshes.h"
#include "tools/meshes/designs.h"
#include "tools/meshes/pictureshop.h"
#include "tools/meshes/xwriter.h"

namespace fs = std::filesystem;
using namespace pm;
using namespace pm::meshes;

namespace {

bool writeText(const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends and picture bytes as they are. A failed open leaves the stream
    // in a failed state, so it shows in the result as well.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A 128x128 rippled blue picture for the water-wrapped design.
bool writeWater(const fs::path& path) {
    const int n = 128;
    // The header spells out the size, so it has to change together with n.
    std::string data = "P6\n128 128\n255\n";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The two waves add at most 0.25 each, so w stays between 0 and 1. The inner sine
            // bends the ripples as y changes.
            float w = 0.5f +
                      0.25f * std::sin(static_cast<float>(x) * 0.19f + std::sin(static_cast<float>(y) * 0.11f) * 2) +
                      0.25f * std::sin(static_cast<float>(y) * 0.23f + static_cast<float>(x) * 0.05f);
            data += static_cast<char>(40 + 60 * w);
            data += static_cast<char>(90 + 80 * w);
            data += static_cast<char>(150 + 100 * w);
        }
    return writeText(path, data);
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool writeDesign(const fs::path& root, const Design& d) {
    bool ok = true;
    const fs::path boards = root / "Chessboa", set = root / "pieces" / d.name;
    fs::create_directories(boards);
    fs::create_directories(set);
    {
        rm::MeshBuilder board = d.board();
        std::vector<std::string> names;
        PictureShop shop(boards);
        // The call stands before "&& ok" so that it still runs after an earlier failure; one bad
        // file doesn't stop the others. The names filled in here go on to writeFramedX.
        ok = shop.dress(board, d.boardFinishes, lower(d.name) + "_", names) && ok;
        ok = writeText(boards / d.meshFile, writeFramedX(board, d.name, names)) && ok;
    }
    PictureShop shop(set);
    // Indexed by the PieceKind value, so the letters must keep that order. The second kind in
    // black is written as bn.x.
    const char* letters = "pnbrqk";
    for (int k = 0; k < 6; ++k) {
        const rm::MeshBuilder shape = d.piece(static_cast<PieceKind>(k));
        for (int black = 0; black < 2; ++black) {
            // Each colour dresses its own copy, so the shape is built once per kind and stays
            // unchanged.
            rm::MeshBuilder mesh = shape;
            std::vector<std::string> names;
            ok = shop.dress(mesh, black ? d.black : d.white, "", names) && ok;
            const std::string name = std::string(black ? "b" : "w") + letters[k];
            ok = writeText(set / (name + ".x"), writeFramedX(mesh, name, names)) && ok;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pm_makemeshes <share folder> [design...]\n");
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "3d";
    // The whole set is written afresh, so no file of an older build lingers.
    std::error_code ec;
    // With designs named on the command line the folder is kept, and only those are written again.
    if (argc == 2) fs::remove_all(root, ec);
    fs::create_directories(root);
    bool ok = true;
    for (const Design& d : designs()) {
        bool wanted = argc == 2;
        // Names must match exactly, including case; one that matches no design is passed over
        // silently.
        for (int i = 2; i < argc; ++i) wanted = wanted || d.name == argv[i];
        if (wanted) ok = writeDesign(root, d) && ok;
    }
    // The clock and the water are written on every run, whichever designs were asked for.
    ok = writeClockMeshes(root / "clock") && ok;
    ok = writeWater(root / "water.ppm") && ok;
    if (!ok) std::fprintf(stderr, "pm_makemeshes: cannot write under %s\n", root.c_str());
    return ok ? 0 : 1;
}
