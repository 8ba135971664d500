/*
 * Builds the table of looks, each pairing board colours with a function that paints the matching
 * piece sheet. No sheet is painted while the table is built: the caller runs the stored function
 * with a cell size, and for most looks that creates the design and hands it to the design painter.
 * The micro and animal looks go to painters of their own. The stem becomes the file name of the
 * pictures, so two looks with the same stem would overwrite each other.
 */
#include "lookstyles.h"

#include "animalpainter.h"
#include "microset.h"
#include "piecedesigns.h"

namespace {

using C = QColor;

// Keeps the function pointer, not a finished design, so the design is built anew for each sheet.
// The pointer is captured by value and stays good after this function returns.
std::function<QImage(int)> drawn(PieceDesign (*design)()) {
    return [design](int cell) { return paintDesignSheet(cell, design()); };
}

} // namespace

// Shares proDesign with the first look, so a change to that design shows in the built-in sheets as
// well.
QImage paintBuiltInSheet(int cell) { return paintDesignSheet(cell, proDesign()); }

std::vector<LookStyle> lookStyles() {
    std::vector<LookStyle> looks;
    // stem, squares (light, dark, grain), frame (lit, shaded, grain), text, bevel dark/light, seed.
// Frames stay light: the player names are written on the top strip in black.
    looks.push_back({"pro",
                     {C(240, 217, 181), C(181, 136, 99), 0.045, C(214, 180, 130), C(186, 148, 100), 0.05,
                      C(72, 46, 24), C(96, 62, 34), C(238, 214, 172), 11},
                     drawn(proDesign)});
    // Both grain values are 0.0, as in STANDARD, micro and modern; the other looks use 0.02 to
    // 0.05.
    looks.push_back({"Staunton",
                     {C(238, 238, 210), C(118, 150, 86), 0.0, C(206, 210, 188), C(178, 184, 158), 0.0,
                      C(52, 66, 38), C(74, 92, 54), C(236, 238, 222), 12},
                     drawn(stauntonDesign)});
    looks.push_back({"inca",
                     {C(236, 208, 160), C(176, 92, 56), 0.03, C(222, 176, 104), C(194, 140, 74), 0.03,
                      C(88, 36, 18), C(110, 50, 26), C(244, 214, 160), 13},
                     drawn(incaDesign)});
    looks.push_back({"CLASSIC",
                     {C(232, 232, 228), C(150, 150, 146), 0.025, C(206, 206, 202), C(176, 176, 172), 0.02,
                      C(40, 40, 40), C(90, 90, 88), C(240, 240, 236), 14},
                     drawn(classicDesign)});
    looks.push_back({"STANDARD",
                     {C(222, 227, 230), C(140, 162, 173), 0.0, C(200, 210, 218), C(168, 182, 194), 0.0,
                      C(36, 52, 66), C(70, 90, 106), C(234, 240, 244), 15},
                     drawn(standardDesign)});
    looks.push_back({"EMERAUDE",
                     {C(214, 236, 220), C(58, 134, 96), 0.02, C(180, 214, 192), C(140, 184, 156), 0.02,
                      C(20, 62, 40), C(30, 84, 56), C(226, 244, 232), 16},
                     drawn(emeraldDesign)});
    looks.push_back({"TRESOR",
                     {C(246, 226, 160), C(150, 36, 40), 0.03, C(226, 190, 96), C(188, 146, 56), 0.05,
                      C(84, 20, 16), C(110, 70, 20), C(252, 230, 160), 17},
                     drawn(treasureDesign)});
    // The lit and shaded frame colours are the same grey here. The painter already takes a cell
    // size and returns an image, so it needs no wrapper.
    looks.push_back({"micro",
                     {C(255, 255, 255), C(168, 168, 168), 0.0, C(224, 224, 224), C(224, 224, 224), 0.0,
                      C(20, 20, 20), C(60, 60, 60), C(255, 255, 255), 18},
                     paintMicroSheet});
    looks.push_back({"HEROIC",
                     {C(234, 222, 240), C(128, 96, 158), 0.02, C(206, 188, 218), C(174, 150, 192), 0.02,
                      C(52, 30, 72), C(76, 50, 100), C(240, 230, 248), 19},
                     drawn(heroicDesign)});
    // Sand and grass squares; ivory and chocolate animals.
    looks.push_back({"ANIMAUX",
                     {C(236, 224, 176), C(120, 156, 82), 0.02, C(190, 146, 92), C(156, 112, 66), 0.05,
                      C(52, 34, 14), C(82, 56, 28), C(236, 210, 160), 22},
                     [](int cell) {
                         // The values are matched by position, so they must keep the order in
                         // which PieceStyle declares its members.
                         const PieceStyle ink{C(255, 251, 238), C(218, 198, 160), C(58, 38, 18), C(122, 88, 60),
                                              C(46, 28, 16),    C(236, 206, 156), C(20, 12, 6),   0.9, 1.0};
                         return paintAnimalSheet(cell, cell, ink);
                     }});
    // Seeds need not follow the list: 21 stands after 22 here. Each look has a number that no
    // other look uses.
    looks.push_back({"GUERRE",
                     {C(214, 204, 160), C(110, 118, 70), 0.03, C(168, 150, 104), C(138, 122, 80), 0.04,
                      C(40, 36, 20), C(64, 58, 34), C(200, 190, 150), 21},
                     drawn(warDesign)});
    looks.push_back({"modern",
                     {C(236, 240, 244), C(92, 110, 130), 0.0, C(206, 212, 220), C(178, 186, 196), 0.0,
                      C(38, 46, 56), C(60, 72, 86), C(236, 240, 246), 20},
                     drawn(modernDesign)});
    // The stems point to string literals, so they outlive the returned vector and its copies.
    return looks;
}
