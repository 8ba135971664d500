/*
 * Holds the table of twelve designs, which designs() builds on first use and then shares. Each
 * entry ties a piece function and a board function to lists of finishes, and the position in a
 * list is the material number that the mesh's faces carry. Nothing is modelled while the table is
 * built: the meshes are made when a caller runs the stored functions. Two small makers, pictured()
 * and plain(), turn colours, pictures and shine into finishes, and wooden() gives a starting style
 * for several of the boards.
 */
#include "tools/meshes/designs.h"

namespace pm::meshes {

namespace {

using S = Surface;

// Fixes the size at 256 for every picture in the table. The default tint of zeros is the same as
// the one in Picture.
Picture pic(const char* file, S s, uint32_t seed, rm::Color tint = {0, 0, 0, 0}) { return {file, s, seed, tint, 256}; }

// Two finishes of pictures for the two colours of a body.
std::vector<Finish> finishes(std::initializer_list<Finish> f) { return f; }

// Leaves gap, jitter and steps at zero and the inlay on. The squares then touch, makeBoardMesh
// adds no walls between them, and the frame gets a chamfered edge unless the caller sets steps
// afterwards.
BoardStyle wooden(float border, float rise, bool feet, uint32_t seed) {
    BoardStyle b;
    b.border = border;
    b.frameRise = rise;
    // makeBoardMesh cuts the bevel down to half the border, so 0.12 holds in full for borders of
    // 0.24 and wider.
    b.bevel = 0.12f;
    b.feet = feet;
    // The seed picks which window of the picture each square shows; the same seed gives the same
    // board again.
    b.seed = seed;
    return b;
}

// Entries are filled by position, in the order of Design's fields. White and black lists of one
// design have equal length, since both dress the same piece mesh. Board lists have five finishes:
// light squares, dark squares, frame, inlay or groove bed, and feet; the fifth is given even for
// boards without feet. Where a file name comes twice within a design's piece lists, or within its
// board list, surface, seed and tint are repeated too, so both entries describe one picture. Keep
// them equal when changing either.
std::vector<Design> build() {
    std::vector<Design> d;
    const rm::Color none{0, 0, 0, 0};
    (void)none;

    // Holly and ebony in plain turned forms, on maple and walnut.
    d.push_back({"LIGHT", "LIGHT.X", lightPiece,
                 finishes({pictured(pic("holly.bmp", S::LightWood, 11, {1.04f, 1.13f, 1.4f, 1}), 40, 0.35f)}),
                 finishes({pictured(pic("ebony.bmp", S::Ebony, 12, {0.8f, 0.8f, 0.8f, 1}), 50, 0.45f)}),
                 [] { return makeBoardMesh(wooden(0.45f, 0, false, 3)); },
                 finishes({pictured(pic("maple.bmp", S::LightWood, 21), 30, 0.25f),
                           pictured(pic("walnut.bmp", S::DarkWood, 22), 30, 0.25f),
                           pictured(pic("frame.bmp", S::DarkWood, 23), 25, 0.2f),
                           pictured(pic("inlay.bmp", S::LightWood, 24), 25, 0.2f),
                           pictured(pic("frame.bmp", S::DarkWood, 23), 25, 0.2f)})});

    // Boxwood and rosewood in the slender classic pattern, on a framed board with feet.
    d.push_back({"CLASSIQ", "CLASSIQ.X", classicPiece,
                 finishes({pictured(pic("boxwood.bmp", S::LightWood, 31), 50, 0.45f)}),
                 finishes({pictured(pic("rosewood.bmp", S::RedWood, 32), 50, 0.45f)}),
                 [] { return makeBoardMesh(wooden(0.7f, 0.06f, true, 5)); },
                 finishes({pictured(pic("sycamore.bmp", S::LightWood, 41), 40, 0.3f),
                           pictured(pic("mahogany.bmp", S::RedWood, 42, {0.78f, 0.7f, 0.7f, 1}), 40, 0.3f),
                           pictured(pic("frame.bmp", S::DarkWood, 43), 35, 0.3f),
                           pictured(pic("inlay.bmp", S::Ebony, 44), 35, 0.3f),
                           pictured(pic("feet.bmp", S::Ebony, 45), 35, 0.3f)})});

    // The Staunton pattern in boxwood and ebony.
    d.push_back({"STAUN1", "STAUNTO1.X", stauntonPiece,
                 finishes({pictured(pic("boxwood.bmp", S::LightWood, 51), 60, 0.5f)}),
                 finishes({pictured(pic("ebony.bmp", S::Ebony, 52), 60, 0.5f)}),
                 [] { return makeBoardMesh(wooden(0.6f, 0.04f, false, 9)); },
                 finishes({pictured(pic("maple.bmp", S::LightWood, 61), 40, 0.3f),
                           pictured(pic("walnut.bmp", S::DarkWood, 62), 40, 0.3f),
                           pictured(pic("frame.bmp", S::DarkWood, 63), 35, 0.3f),
                           pictured(pic("inlay.bmp", S::LightWood, 64), 35, 0.3f),
                           pictured(pic("frame.bmp", S::DarkWood, 63), 35, 0.3f)})});

    // The weighted club pattern in boxwood and rosewood, on a tournament board.
    d.push_back({"STAUNTON", "STAUNTO2.X", clubPiece,
                 finishes({pictured(pic("boxwood.bmp", S::LightWood, 71), 60, 0.5f)}),
                 finishes({pictured(pic("rosewood.bmp", S::RedWood, 72), 60, 0.5f)}),
                 [] { return makeBoardMesh(wooden(0.5f, 0.0f, false, 13)); },
                 finishes({plain({0.93f, 0.90f, 0.80f, 1}, 15, 0.1f), plain({0.20f, 0.42f, 0.26f, 1}, 15, 0.1f),
                           pictured(pic("frame.bmp", S::DarkWood, 83), 35, 0.3f),
                           plain({0.85f, 0.80f, 0.70f, 1}, 15, 0.1f),
                           pictured(pic("frame.bmp", S::DarkWood, 83), 35, 0.3f)})});

    // Marble columns on their plinths, with gilt and bronze.
    BoardStyle antique = wooden(0.55f, 0.05f, false, 17);
    // With the border at 0.55 and the rise at 0.05, the frame's flat lies at 0.08, the chamfer
    // starts 0.45 out and it ends at the outer edge at -0.02.
    antique.bevel = 0.1f;
    // The lambda keeps its own copy of the style, because build() has returned by the time the
    // board is made. Changes to the style must therefore come before this line to have an effect.
    d.push_back({"ANTIQ", "ANTIQ.X", antiquePiece,
                 finishes({pictured(pic("marble.bmp", S::WhiteMarble, 101), 70, 0.5f),
                           pictured(pic("gold.bmp", S::Gold, 102), 90, 0.9f)}),
                 finishes({pictured(pic("nero.bmp", S::BlackMarble, 103), 70, 0.5f),
                           pictured(pic("bronze.bmp", S::Bronze, 104), 80, 0.8f)}),
                 [antique] { return makeBoardMesh(antique); },
                 finishes({pictured(pic("bianco.bmp", S::WhiteMarble, 111), 60, 0.5f),
                           pictured(pic("verde.bmp", S::GreenMarble, 112), 60, 0.5f),
                           pictured(pic("frame.bmp", S::BlackMarble, 113), 60, 0.5f),
                           pictured(pic("gold.bmp", S::Gold, 114), 90, 0.9f),
                           pictured(pic("bronze.bmp", S::Bronze, 115), 80, 0.8f)})});

    // Sandstone and lapis with gold: obelisk, pylon, jackal, ankh, papyrus, crowns.
    BoardStyle temple = wooden(0.6f, 0.08f, false, 19);
    // Steps replace the chamfered profile, so the bevel from wooden() is not read. Two tiers over
    // a border of 0.6 are 0.3 wide each and drop (0.08 + 0.32 * 0.55) / 2 = 0.128: the treads lie
    // at 0.08 and -0.048.
    temple.steps = 2;
    // The gold trim is the same picture for both colours, so the two sides differ by their bodies
    // alone.
    d.push_back({"RA", "RA.X", egyptianPiece,
                 finishes({pictured(pic("sandstone.bmp", S::Sandstone, 121), 20, 0.15f),
                           pictured(pic("gold.bmp", S::Gold, 122), 90, 0.9f)}),
                 finishes({pictured(pic("lapis.bmp", S::Lapis, 123), 60, 0.45f),
                           pictured(pic("gold.bmp", S::Gold, 122), 90, 0.9f)}),
                 [temple] { return makeBoardMesh(temple); },
                 finishes({pictured(pic("sand.bmp", S::Sandstone, 131), 15, 0.1f),
                           pictured(pic("lapis.bmp", S::Lapis, 132), 50, 0.4f),
                           pictured(pic("frame.bmp", S::Sandstone, 133), 15, 0.1f),
                           pictured(pic("gold.bmp", S::Gold, 134), 90, 0.9f),
                           pictured(pic("frame.bmp", S::Sandstone, 133), 15, 0.1f)})});

    // Gold and jade against obsidian and silver, on a stepped stone board.
    BoardStyle andes = wooden(0.7f, 0.12f, false, 23);
    // Three tiers share the 0.7 border and drop about 0.099 each, from 0.12 to about 0.021 and
    // -0.077; below the last, the wall runs down to -0.32.
    andes.steps = 3;
    // Here both roles differ by colour: gold with jade trim against obsidian with silver trim.
    d.push_back({"INCA", "INCA.X", incaPiece,
                 finishes({pictured(pic("gold.bmp", S::Gold, 141), 80, 0.8f),
                           pictured(pic("jade.bmp", S::Jade, 142), 60, 0.5f)}),
                 finishes({pictured(pic("obsidian.bmp", S::Obsidian, 143), 90, 0.7f),
                           pictured(pic("silver.bmp", S::Steel, 144), 90, 0.9f)}),
                 [andes] { return makeBoardMesh(andes); },
                 finishes({pictured(pic("limestone.bmp", S::Sandstone, 151, {0.92f, 0.92f, 0.95f, 1}), 30, 0.25f),
                           pictured(pic("terracotta.bmp", S::Terracotta, 152), 20, 0.15f),
                           pictured(pic("stone.bmp", S::Granite, 153, {0.85f, 0.78f, 0.66f, 1}), 20, 0.15f),
                           pictured(pic("gold.bmp", S::Gold, 154), 90, 0.9f),
                           pictured(pic("stone.bmp", S::Granite, 153, {0.85f, 0.78f, 0.66f, 1}), 20, 0.15f)})});

    // White and navy rockets and stations, steel and starlight.
    BoardStyle space;
    // This style starts from BoardStyle's defaults, not from wooden(), so what isn't set here
    // stays as declared: the inlay on, no feet, no steps.
    space.border = 0.5f;
    space.frameRise = 0.05f;
    space.bevel = 0.15f;
    // Any gap above zero gives the squares walls and switches the bed under them from the frame's
    // material to number 3. Each square is drawn in by 0.015 per side, and the bed shows at -0.036
    // in the groove.
    space.gap = 0.03f;
    space.seed = 29;
    // The orange is the lamp colour of the black sets in SF60 and UFO below, each of which adds
    // its own emissive.
    const rm::Color glowBlue{0.25f, 0.55f, 1.0f, 1}, glowOrange{1.0f, 0.55f, 0.15f, 1};
    // Material 3 on this board is the blue with an emissive part, so the inlay line and the
    // grooves between the squares look lit.
    d.push_back({"ESPACE", "ESPACE.X", spacePiece,
                 finishes({pictured(pic("hull.bmp", S::Enamel, 161, {0.95f, 0.96f, 0.98f, 1}), 90, 0.8f),
                           pictured(pic("steel.bmp", S::Steel, 162), 90, 0.9f),
                           pictured(pic("blue.bmp", S::Enamel, 163, {0.2f, 0.38f, 0.85f, 1}), 90, 0.8f)}),
                 finishes({pictured(pic("navy.bmp", S::Enamel, 164, {0.13f, 0.15f, 0.3f, 1}), 90, 0.8f),
                           pictured(pic("steel.bmp", S::Steel, 162), 90, 0.9f),
                           pictured(pic("orange.bmp", S::Enamel, 165, {0.95f, 0.45f, 0.1f, 1}), 90, 0.8f)}),
                 [space] { return makeBoardMesh(space); },
                 finishes({pictured(pic("steel.bmp", S::Steel, 171), 80, 0.7f),
                           pictured(pic("stars.bmp", S::StarField, 172), 60, 0.5f),
                           pictured(pic("chrome.bmp", S::Chrome, 173), 100, 1.0f),
                           plain({0.2f, 0.4f, 0.9f, 1}, 40, 0.5f, {0.1f, 0.2f, 0.5f, 1}),
                           pictured(pic("chrome.bmp", S::Chrome, 173), 100, 1.0f)})});

    // Chrome, cherry red and teal: the shapes of the sixties' tomorrow.
    BoardStyle sixties = wooden(0.5f, 0.06f, true, 31);
    // Half of the 0.5 border is 0.25, so the wide bevel is not cut down: the chamfer falls from
    // 0.09 at 0.3 out to -0.11 at the edge.
    sixties.bevel = 0.2f;
    // This board has feet, so its fifth finish is really used: they are chrome like the frame.
    d.push_back({"SF60", "SF60.X", sixtiesPiece,
                 finishes({pictured(pic("chrome.bmp", S::Chrome, 181), 100, 1.0f),
                           pictured(pic("cherry.bmp", S::Enamel, 182, {0.86f, 0.1f, 0.12f, 1}), 90, 0.8f),
                           plain({1.0f, 0.85f, 0.35f, 1}, 60, 0.6f, {0.4f, 0.3f, 0.05f, 1})}),
                 finishes({pictured(pic("teal.bmp", S::Enamel, 183, {0.05f, 0.34f, 0.38f, 1}), 90, 0.8f),
                           pictured(pic("chrome.bmp", S::Chrome, 181), 100, 1.0f),
                           plain(glowOrange, 60, 0.6f, {0.4f, 0.2f, 0.02f, 1})}),
                 [sixties] { return makeBoardMesh(sixties); },
                 finishes({pictured(pic("cream.bmp", S::Enamel, 191, {0.96f, 0.91f, 0.76f, 1}), 60, 0.5f),
                           pictured(pic("turquoise.bmp", S::Enamel, 192, {0.12f, 0.58f, 0.6f, 1}), 60, 0.5f),
                           pictured(pic("chrome.bmp", S::Chrome, 193), 100, 1.0f),
                           pictured(pic("cherry.bmp", S::Enamel, 194, {0.86f, 0.1f, 0.12f, 1}), 80, 0.7f),
                           pictured(pic("chrome.bmp", S::Chrome, 193), 100, 1.0f)})});

    // Silver saucers and their green lights against gunmetal and amber.
    BoardStyle field;
    field.border = 0.45f;
    field.frameRise = 0.03f;
    field.bevel = 0.1f;
    // The widest groove among the untilted, regular boards: squares are drawn in by 0.025 per
    // side, which leaves more of the glowing bed in view.
    field.gap = 0.05f;
    // Without the inlay the frame begins right at the squares' edge, 4.0 from the centre instead
    // of 4.07, and material 3 is left to the bed alone.
    field.inlay = false;
    field.seed = 37;
    // The saucers have four roles, so both lists need four entries: body, dome colour, lamp colour
    // and a glossy near-black.
    d.push_back({"UFO", "UFO.X", saucerPiece,
                 finishes({pictured(pic("silver.bmp", S::Steel, 201), 90, 0.9f),
                           pictured(pic("glass.bmp", S::Enamel, 202, {0.55f, 0.9f, 0.7f, 1}), 100, 1.0f),
                           plain({0.35f, 1.0f, 0.45f, 1}, 40, 0.5f, {0.2f, 0.6f, 0.25f, 1}),
                           plain({0.03f, 0.03f, 0.04f, 1}, 120, 1.0f)}),
                 finishes({pictured(pic("gunmetal.bmp", S::Steel, 203, {0.42f, 0.4f, 0.5f, 1}), 90, 0.9f),
                           pictured(pic("violet.bmp", S::Enamel, 204, {0.45f, 0.2f, 0.62f, 1}), 100, 1.0f),
                           plain(glowOrange, 40, 0.5f, {0.6f, 0.3f, 0.05f, 1}),
                           plain({0.03f, 0.03f, 0.04f, 1}, 120, 1.0f)}),
                 [field] { return makeBoardMesh(field); },
                 finishes({pictured(pic("plate.bmp", S::Steel, 211, {0.8f, 0.82f, 0.86f, 1}), 70, 0.6f),
                           pictured(pic("deck.bmp", S::Enamel, 212, {0.09f, 0.11f, 0.2f, 1}), 70, 0.6f),
                           pictured(pic("hull.bmp", S::Steel, 213, {0.5f, 0.52f, 0.58f, 1}), 80, 0.7f),
                           plain({0.3f, 1.0f, 0.4f, 1}, 20, 0.3f, {0.2f, 0.7f, 0.25f, 1}),
                           pictured(pic("hull.bmp", S::Steel, 213, {0.5f, 0.52f, 0.58f, 1}), 80, 0.7f)})});
    (void)glowBlue;

    // Cubes, cylinders and balls in white and black lacquer with steel.
    BoardStyle plainBoard;
    // The rise stays at its default of zero, which picks the low frame profile: a lip up to 0.02,
    // flat out to 0.31, then a small chamfer down to -0.02 at 0.35.
    plainBoard.border = 0.35f;
    plainBoard.bevel = 0.04f;
    // Narrow as it is, the gap still brings in walls and the bed in material 3, here a dull dark
    // grey that draws a thin line between the squares.
    plainBoard.gap = 0.025f;
    plainBoard.inlay = false;
    plainBoard.seed = 41;
    // Both colours carry the same steel trim; only the lacquer tells them apart.
    d.push_back({"MODERN", "MODERN.X", modernPiece,
                 finishes({pictured(pic("white.bmp", S::Enamel, 221, {0.96f, 0.96f, 0.94f, 1}), 90, 0.8f),
                           pictured(pic("steel.bmp", S::Steel, 222), 90, 0.9f)}),
                 finishes({pictured(pic("black.bmp", S::Enamel, 223, {0.07f, 0.07f, 0.08f, 1}), 100, 0.9f),
                           pictured(pic("steel.bmp", S::Steel, 222), 90, 0.9f)}),
                 [plainBoard] { return makeBoardMesh(plainBoard); },
                 finishes({pictured(pic("light.bmp", S::Enamel, 231, {0.86f, 0.87f, 0.88f, 1}), 70, 0.5f),
                           pictured(pic("dark.bmp", S::Enamel, 232, {0.2f, 0.2f, 0.22f, 1}), 90, 0.7f),
                           pictured(pic("steel.bmp", S::Steel, 233), 90, 0.9f),
                           plain({0.1f, 0.1f, 0.1f, 1}, 10, 0.1f),
                           pictured(pic("steel.bmp", S::Steel, 233), 90, 0.9f)})});

    // The Staunton pattern half molten: lava against obsidian on cracked tiles.
    BoardStyle cracked;
    cracked.border = 0.5f;
    cracked.frameRise = 0.06f;
    cracked.bevel = 0.05f;
    cracked.gap = 0.06f;
    // Each of the 49 inner grid corners moves by up to 0.12 in x and in y, while the corners on
    // the rim stay put so that the squares still meet the frame in a straight line. Neighbours
    // share the moved corners, so the cracks follow both squares. The heights stay at zero.
    cracked.jitter = 0.24f;
    cracked.inlay = false;
    // Two tiers of 0.25, with treads at 0.06 and -0.058.
    cracked.steps = 2;
    // The corner offsets and the picture windows are drawn from one random sequence, so another
    // seed changes the pattern of cracks as well as the grain.
    cracked.seed = 43;
    // Material 3 glows orange and fills the cracks from below.
    d.push_back({"CHAOS", "CHAOS.X", chaosPiece, finishes({pictured(pic("lava.bmp", S::Lava, 241), 40, 0.4f)}),
                 finishes({pictured(pic("obsidian.bmp", S::Obsidian, 242), 100, 0.9f)}),
                 [cracked] { return makeBoardMesh(cracked); },
                 finishes({pictured(pic("ash.bmp", S::Sandstone, 251, {0.62f, 0.6f, 0.62f, 1}), 20, 0.2f),
                           pictured(pic("obsidian.bmp", S::Obsidian, 252), 90, 0.8f),
                           pictured(pic("basalt.bmp", S::Granite, 253, {0.35f, 0.3f, 0.3f, 1}), 30, 0.3f),
                           plain({1.0f, 0.45f, 0.08f, 1}, 10, 0.2f, {0.8f, 0.3f, 0.02f, 1}),
                           pictured(pic("basalt.bmp", S::Granite, 253, {0.35f, 0.3f, 0.3f, 1}), 30, 0.3f)})});
    return d;
}

} // namespace

// Sets only the shine and takes the picture along; diffuse and emissive keep the values that
// rm::Material starts with, and the caller passes no colour besides the picture's tint.
Finish pictured(Picture p, float power, float specular) {
    Finish f;
    f.material.power = power;
    // Equal channels keep the highlight neutral whatever the tint: 0.9 gives {0.9, 0.9, 0.9, 1}.
    f.material.specular = {specular, specular, specular, 1};
    f.picture = std::move(p);
    return f;
}

// The picture is left as constructed, without a file name, which marks the finish as having none.
// Callers that give no emissive get black, so the surface shows only by the light that falls on
// it.
Finish plain(rm::Color c, float power, float specular, rm::Color emissive) {
    Finish f;
    f.material.diffuse = c;
    f.material.power = power;
    f.material.specular = {specular, specular, specular, 1};
    f.material.emissive = emissive;
    return f;
}

const std::vector<Design>& designs() {
    // Built on the first call and kept until the program ends, so references to the entries stay
    // valid and calls after the first cost nothing more. C++ guarantees that only one thread runs
    // the initialisation.
    static const std::vector<Design> all = build();
    return all;
}

} // namespace pm::meshes
