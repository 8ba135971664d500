#pragma once
// The board pictures shared between 2D board windows, one per file name, with
// the plain board drawn in place of a picture that cannot be had.
#include "board2d/cdib.h"

#include <string>

// Board and border sizes of a loaded board picture.
struct BoardSetGeometry {
    int boardWidth = 0;
    int boardHeight = 0;
    int borderWidth = 0;
    int borderHeight = 0;
};

class CBoardBitmapCache {
public:
    static constexpr int kSlots = 40;

    CBoardBitmapCache() = default;
    ~CBoardBitmapCache() { FreeAll(); }
    CBoardBitmapCache(const CBoardBitmapCache&) = delete;
    CBoardBitmapCache& operator=(const CBoardBitmapCache&) = delete;

    // The picture of a name (a found path, or a relative name looked up in the
    // data roots only); null when all 40 slots hold other pictures.
    CDib* Load(pm::gdi::DeviceContext* dc, const std::string& name, BoardSetGeometry& geometry, bool reuse);
    void Release(CDib* picture);
    void FreeAll();

    CDib* MakePlainBoard(pm::gdi::DeviceContext* dc, char sizeLetter, BoardSetGeometry& geometry);
    CDib* DrawPlainBoard(pm::gdi::DeviceContext* dc, int squareSize, int border);
    static void DrawSquare(QImage& target, int x, int y, int size, bool dark);

    int Count() const { return count_; }
    int UseCount(const CDib* picture) const;
    const std::string& NameAt(int slot) const { return slots_[slot].name; }

private:
    struct Slot {
        CDib* picture = nullptr;
        std::string name;
        int uses = 0;
    };
    Slot slots_[kSlots];
    int count_ = 0;
};

// The program's one cache.
extern CBoardBitmapCache g_boardBitmapCache;

// The size letter of a picture name: its third character from the end, or 0
// for a name too short to have one.
char SizeLetterOf(const std::string& name);
// Rewrites that letter; a name too short to have one stays as it is.
void SetSizeLetter(std::string& name, char letter);

// Fills the geometry from a picture's size and the ending of its name; false
// when the ending is not a board ending or the picture is smaller than its squares.
bool BoardGeometryFor(const std::string& name, int width, int height, BoardSetGeometry& geometry);

// Square size of a board name's ending (bec 60, mec 46, sec 30, either case), or 0.
int BoardEndingSquare(const std::string& name);

// Squares of the size letter: b 60, m 46, any other 30.
int SquareSizeForLetter(char letter);
