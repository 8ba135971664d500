/*
 * Shares board pictures between windows through a small array of slots with use counts, and draws
 * a plain board when no file will do. Load() returns a cached or new picture along with its
 * geometry, and each successful Load() needs one Release(). The cache owns the pictures, so
 * callers must not delete them. Slots 0 to count_ - 1 are kept without gaps, which the search
 * loops rely on. Square sizes follow from the last three characters of a file name.
 */
#include "board2d/cboardbitmapcache.h"

#include "board2d/sharedpictures.h"
#include "platform/fs/datafilesearch.h"
#include "platform/gdi/textdraw.h"

#include <cctype>

CBoardBitmapCache g_boardBitmapCache;

// "pro.mec" gives 'm'; a name under three characters gives 0.
char SizeLetterOf(const std::string& name) { return name.size() >= 3 ? name[name.size() - 3] : 0; }

void SetSizeLetter(std::string& name, char letter) {
    if (name.size() >= 3) name[name.size() - 3] = letter;
}

// Takes any character: unknown letters, and the 0 of a short name, mean small squares.
int SquareSizeForLetter(char letter) {
    switch (letter) {
    case 'b': case 'B': return 60;
    case 'm': case 'M': return 46;
    default: return 30;
    }
}

// Stricter than the letter alone: the whole ending must match, in either case, and 0 means the
// name tells no square size.
int BoardEndingSquare(const std::string& name) {
    if (name.size() < 3) return 0;
    std::string ending = name.substr(name.size() - 3);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "bec") return 60;
    if (ending == "mec") return 46;
    if (ending == "sec") return 30;
    return 0;
}

bool BoardGeometryFor(const std::string& name, int width, int height, BoardSetGeometry& geometry) {
    const int s = BoardEndingSquare(name);
    if (s == 0) return false;
    // A board picture is ten squares and five borders wide, eight squares and three borders high.
    // An 800 x 600 picture ending in "bec" gives (800 - 600) / 5 = 40 and (600 - 480) / 3 = 40.
    const int bw = (width - 10 * s) / 5, bh = (height - 8 * s) / 3;
    // Too small for its squares: geometry is left as the caller had it.
    if (width < 10 * s || height < 8 * s) return false;
    geometry = {8 * s, 8 * s, bw, bh};
    return true;
}

namespace {

// A name as the data-file search gives it, or a relative name looked up in
// the data roots; never a file of the current folder.
std::string resolvePicture(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return FileExist(name) ? name : std::string();
    std::string found;
    ChercheLeFichier(name, found);
    return found;
}

} // namespace

CDib* CBoardBitmapCache::Load(pm::gdi::DeviceContext* dc, const std::string& nameIn, BoardSetGeometry& geometry,
                              bool reuse) {
    // 1. The default board.
    std::string name = nameIn;
    const int depth = dc ? dc->colorDepth() : pm::gdi::screenColorDepth();
    if (name.empty()) {
        const char* wanted = pm::gdi::isPaletteDepth(depth) ? "2D\\256\\chessboa\\pro.sec" : "2D\\hcolor\\chessboa\\pro.sec";
        // Even if this bare name leads to no file, its size letter still sets the size of the
        // plain board.
        if (!ChercheLeFichier(wanted, name)) name = pm::gdi::screenWidth() > 800 ? "pro.mec" : "pro.sec";
    }
    // 2. A picture already cached under the same name.
    if (reuse) {
        for (int i = 0; i < count_; ++i) {
            // The name must match exactly, so another path or case of the same file counts as a
            // different picture.
            if (slots_[i].name != name) continue;
            BoardGeometryFor(name, slots_[i].picture->GetWidth(), slots_[i].picture->GetHeight(), geometry);
            ++slots_[i].uses;
            return slots_[i].picture;
        }
    }
    // Checked after the search, so a full cache still serves pictures it holds, and before
    // loading, so nothing has to be freed. Callers must expect null here.
    if (count_ >= kSlots) return nullptr;
    // 3. The file, or the plain board of the size letter when it is missing,
    // unreadable or too small for its squares.
    CDib* picture = nullptr;
    const std::string path = resolvePicture(name);
    if (!path.empty()) {
        auto* loaded = new CDib(dc, path, false);
        BoardSetGeometry fromFile;
        const bool fits = BoardGeometryFor(name, loaded->GetWidth(), loaded->GetHeight(), fromFile);
        // A picture whose name tells no square size is accepted as it is, with geometry left
        // unchanged. One with a board ending must also be big enough.
        if (!loaded->IsEmpty() && (fits || BoardEndingSquare(name) == 0)) {
            picture = loaded;
            if (fits) geometry = fromFile;
        } else {
            delete loaded;
        }
    }
    if (!picture) picture = MakePlainBoard(dc, SizeLetterOf(name), geometry);
    // 5. A new slot.
    slots_[count_] = {picture, name.substr(0, 799), 1};
    ++count_;
    return picture;
}

void CBoardBitmapCache::Release(CDib* picture) {
    if (!picture) return;
    for (int i = 0; i < count_; ++i) {
        if (slots_[i].picture != picture) continue;
        // Other users remain, so only the count drops.
        if (slots_[i].uses > 1) {
            --slots_[i].uses;
            return;
        }
        delete picture;
        // Closes the gap: releasing slot 0 of three moves 1 to 0 and 2 to 1.
        for (int j = i; j + 1 < count_; ++j) slots_[j] = slots_[j + 1];
        --count_;
        // The last slot still holds a copy of a pointer that has moved down or been deleted, so it
        // is emptied.
        slots_[count_] = Slot{};
        return;
    }
}

void CBoardBitmapCache::FreeAll() {
    // Ignores the use counts: pointers handed out earlier are invalid after this.
    for (int i = 0; i < count_; ++i) {
        delete slots_[i].picture;
        slots_[i] = Slot{};
    }
    count_ = 0;
}

int CBoardBitmapCache::UseCount(const CDib* picture) const {
    for (int i = 0; i < count_; ++i)
        if (slots_[i].picture == picture) return slots_[i].uses;
    return 0;
}

CDib* CBoardBitmapCache::MakePlainBoard(pm::gdi::DeviceContext* dc, char sizeLetter, BoardSetGeometry& geometry) {
    const int s = SquareSizeForLetter(sizeLetter);
    // The borders carry the coordinates and grow with the squares: 60, 46 and 30 go with 40, 30
    // and 20.
    const int b = s == 60 ? 40 : s == 46 ? 30 : 20;
    geometry = {8 * s, 8 * s, b, b};
    return DrawPlainBoard(dc, s, b);
}

CDib* CBoardBitmapCache::DrawPlainBoard(pm::gdi::DeviceContext*, int s, int b) {
    // 1-2. The picture in the layout's size, in the grey of the screen.
    QImage image = pm::gdi::makeBitmap(10 * s + 5 * b, 8 * s + 3 * b);
    image.fill(pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth()) ? qRgb(192, 192, 192) : qRgb(211, 211, 211));
    // 3. Squares, a8 light, and the two extra columns.
    for (int row = 0; row < 8; ++row) {
        // Two label strips put the board at x = 2b. An odd sum is dark: a8 is 0 + 0, light, and a1
        // is 0 + 7, dark. The extra columns start after two more borders and alternate against
        // each other.
        for (int file = 0; file < 8; ++file) DrawSquare(image, 2 * b + file * s, b + row * s, s, (file + row) % 2 == 1);
        DrawSquare(image, 4 * b + 8 * s, b + row * s, s, row % 2 == 0);
        DrawSquare(image, 4 * b + 9 * s, b + row * s, s, row % 2 == 1);
    }
    // 4. Coordinates for the normal and the turned board.
    auto label = [&](char c, const QRect& cell) {
        const std::string text = {' ', c, ' '};
        pm::gdi::drawTextBlock(image, text, cell, s / 2, Qt::black, true, false);
    };
    for (int i = 0; i < 8; ++i) {
        // The strips next to the board are for the normal view, with 'a' at the left and '8' at
        // the top. The outer ones run the other way, from 'h' and '1', for the turned board.
        label(char('a' + i), QRect(2 * b + i * s, 8 * s + b, s, b));
        label(char('h' - i), QRect(2 * b + i * s, 8 * s + 2 * b, s, b));
        label(char('1' + i), QRect(0, b + i * s, b, s));
        label(char('8' - i), QRect(b, b + i * s, b, s));
    }
    return new CDib(std::move(image));
}

void CBoardBitmapCache::DrawSquare(QImage& target, int x, int y, int s, bool dark) {
    const bool palette = pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth());
    const QRgb face = dark ? (palette ? qRgb(219, 146, 85) : qRgb(187, 131, 67))
                           : (palette ? qRgb(192, 192, 192) : qRgb(211, 211, 211));
    const QRgb highlight = dark ? qRgb(219, 191, 95) : qRgb(255, 255, 255);
    const QRgb shadow = dark ? qRgb(119, 39, 19) : qRgb(123, 123, 123);
    pm::gdi::patBlt(target, x, y, s, s, face);
    pm::gdi::patBlt(target, x + 1, y + s - 1, s - 1, 1, shadow);
    // Starts one pixel above the square, on the corner of the one over it, so the result depends
    // on rows being drawn from top to bottom.
    pm::gdi::patBlt(target, x + s - 1, y - 1, 1, s, shadow);
    // One pixel short, so the top right corner keeps its shadow; the left edge below runs down to
    // the bottom corner, which the shadow left free.
    pm::gdi::patBlt(target, x, y, s - 1, 1, highlight);
    pm::gdi::patBlt(target, x, y + 1, 1, s - 1, highlight);
}
