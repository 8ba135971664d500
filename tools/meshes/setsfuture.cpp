// The sets of the space age: rockets and stations on launch pads, the
// chrome shapes of the sixties, and saucers riding their beams. Role 0 is
// the hull, 1 the trims, 2 the lights and fins.
#include <cmath>

#include "tools/meshes/designs.h"
#include "tools/meshes/heads.h"
#include "tools/meshes/implicit.h"
#include "tools/meshes/parts.h"

namespace pm::meshes {

namespace {

// Builds three sets of chess pieces as meshes, one piece per call. Each public function starts an
// empty mesh, lays a base, then switches on the kind and stacks lathed profiles, rings, balls and
// plates upwards along z. The helpers append to the mesh they are given, and the material role
// travels with each part. A part that must be turned or moved is built at the origin after the
// vertex count is noted, so that only the vertices added since then are moved. Most heights are
// absolute, so parts that meet must be changed together.
constexpr int kHull = 0, kTrim = 1, kLight = 2, kEyes = 3;

// A launch pad: a low disc with a trim ring; returns its top.
float pad(rm::MeshBuilder& m, float r) {
    addLathe(m, ProfileBuilder().to(0, 0).to(r, 0).arc(r - 0.03f, 0.03f, 0.03f, -90, 90, 4).to(r * 0.8f, 0.07f)
                    .to(r * 0.8f, 0.09f).to(0, 0.09f).done(),
             kSegments, kHull);
    // The ring sits in the corner where the disc steps in to 0.8 r: for r = 0.33 the step is at
    // 0.264 and the ring's inner edge at about 0.265.
    addTorus(m, {0, 0, 0.07f}, r * 0.84f, 0.012f, kTrim);
    // Must stay equal to the last height in the profile above, since the caller stands the piece
    // on it.
    return 0.09f;
}

// Fins round a body: count of them, outline (radial, height) from the axis.
void fins(rm::MeshBuilder& m, int count, const std::vector<std::pair<float, float>>& outline, float thick, int material,
          float phase = 0) {
    for (int i = 0; i < count; ++i) {
        // Taken afresh for each fin; taken once before the loop, it would make every later turn
        // move the earlier fins again.
        size_t first = m.vertices.size();
        addPlate(m, outline, -thick / 2, thick / 2, material);
        // The plate is centred on its own thickness, so turning it about the axis keeps it truly
        // radial. With a count of 4 and a phase of kPi / 4 the fins stand at 45, 135, 225 and 315
        // degrees.
        transform(m, first, {1, 1, 1}, phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(count), {0, 0, 0});
    }
}

// A saucer at height z: a shallow keel, a sharp rim of radius r, a low deck,
// and lights round the rim.
void saucer(rm::MeshBuilder& m, float z, float r, float dome) {
    addLathe(m, ProfileBuilder().to(0, z - 0.05f).curve(r * 0.6f, z - 0.05f, r, z, 8).curve(r * 0.7f, z + 0.06f, r * 0.3f,
                                                                                            z + 0.075f, 8)
                    .to(0, z + 0.075f).done(),
             kSegments, kHull);
    addTorus(m, {0, 0, z}, r * 0.98f, 0.012f, kTrim);
    const int lights = 10;
    for (int i = 0; i < lights; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / lights;
        // At 0.8 r the keel has risen to about z - 0.02, so each ball is centred near the surface
        // and roughly half of it shows.
        addBall(m, {r * 0.8f * std::cos(a), r * 0.8f * std::sin(a), z - 0.02f}, 0.022f, kLight, 10);
    }
    // The dome starts 0.005 below the deck top at z + 0.075, which leaves no gap at its foot. A
    // dome of 0 leaves the deck bare for whatever the caller stands there.
    if (dome > 0) addLathe(m, ProfileBuilder().arc(0, z + 0.07f, dome, 0, 90, 10).done(), kSegments, kTrim);
}

// The beam a saucer rides: a slim glowing cone from the pad up to z.
void beam(rm::MeshBuilder& m, float z0, float z1) {
    addLathe(m, {{0, z0}, {0.09f, z0}, {0.035f, z1}, {0, z1}}, 24, kLight);
}

} // namespace

rm::MeshBuilder spacePiece(PieceKind k) {
    rm::MeshBuilder m;
    // The capsule is placed wholly from z and rises with the pad. The other pieces use z only for
    // their lowest parts and absolute heights above, so a thicker pad shortens their foot instead
    // of lifting them.
    const float z = pad(m, k == PieceKind::Pawn ? 0.27f : 0.33f);
    switch (k) {
    case PieceKind::Pawn:
        // A capsule on its heat shield with its escape tower.
        addLathe(m, ProfileBuilder().arc(0, z + 0.18f, 0.16f, -90, -62, 4).to(0.15f, z + 0.06f).to(0.055f, z + 0.4f)
                        .to(0, z + 0.4f).done(),
                 kSegments, kHull);
        // The cone has narrowed to about 0.111 at this height, so a ring of radius 0.118 and tube
        // 0.012 is partly sunk in the hull.
        addTorus(m, {0, 0, z + 0.2f}, 0.118f, 0.012f, kLight);
        addLathe(m, {{0, z + 0.4f}, {0.012f, z + 0.4f}, {0.012f, z + 0.52f}, {0.03f, z + 0.53f}, {0, z + 0.62f}}, 12, kTrim);
        break;
    case PieceKind::Rook:
        // A station: stacked modules, a docking ring of ports and solar wings.
        addLathe(m, ProfileBuilder().to(0, z).to(0.17f, z).to(0.17f, 0.42f).to(0.22f, 0.43f).to(0.22f, 0.47f)
                        .to(0.15f, 0.48f).to(0.15f, 0.72f).to(0.2f, 0.73f).to(0.2f, 0.8f).to(0.14f, 0.8f).to(0.14f, 0.76f)
                        .to(0, 0.76f).done(),
                 kSegments, kHull);
        addBattlement(m, 0.14f, 0.2f, 0.8f, 0.88f, 6, 0.5f, kTrim, 0.26f);
        // Mirrors one strut and one panel to either side; the strut ends at 0.26 and the panel
        // begins at 0.25, so they overlap.
        for (int side = -1; side <= 1; side += 2) {
            addRoundBox(m, {side * 0.21f, 0, 0.58f}, {0.05f, 0.012f, 0.012f}, 0.006f, kTrim, 1);
            addRoundBox(m, {side * 0.33f, 0, 0.58f}, {0.08f, 0.006f, 0.13f}, 0.004f, kLight, 1);
        }
        break;
    case PieceKind::Knight: {
        addLathe(m, ProfileBuilder().to(0, z).to(0.2f, z).curve(0.18f, 0.2f, 0.22f, 0.28f, 4).to(0, 0.28f).done(),
                 kSegments, kHull);
        HeadStyle h;
        // Equal to the top of the base just lathed; change both together or the neck floats or
        // sinks.
        h.neckBase = 0.28f;
        h.crest = 2;
        h.mane = 0;
        h.eyes = 0.7f;
        h.flat = 0.82f;
        h.lean = 0.04f;
        append(m, horseHead(h, kHull));
        break;
    }
    case PieceKind::Bishop:
    case PieceKind::Queen:
    case PieceKind::King: {
        // Needs Bishop, Queen and King to be consecutive in the enum, in that order.
        const int level = static_cast<int>(k) - static_cast<int>(PieceKind::Bishop); // 0 bishop, 2 king
        // This gives r 0.11, 0.125 and 0.14 and top 0.88, 1.00 and 1.12. The nose ends 0.2 above
        // top, at 1.08, 1.20 and 1.32.
        const float r = 0.11f + 0.015f * static_cast<float>(level), top = 0.88f + 0.12f * static_cast<float>(level);
        // The rocket: a body, a band of windows and an ogive nose.
        ProfileBuilder p;
        p.to(0, z).to(r * 0.8f, z).to(r, z + 0.08f).to(r, top - 0.32f);
        // The two larger rockets get a collar between stages and go on at 0.9 r, the radius of the
        // nose curve's control point, so their nose leaves the collar upright.
        if (level > 0) p.to(r * 1.12f, top - 0.3f).to(r * 1.12f, top - 0.26f).to(r * 0.9f, top - 0.24f);
        p.curve(r * 0.9f, top + 0.05f, 0, top + 0.2f, 10);
        addLathe(m, p.done(), kSegments, kHull);
        addTorus(m, {0, 0, top - 0.36f}, r * 1.01f, 0.014f, kLight);
        // The inner edge at 0.9 r lies inside the straight hull of radius r, which hides the
        // joint. The phase puts the fins on the diagonals, clear of the queen's boosters at 0, 90,
        // 180 and 270 degrees.
        fins(m, 4, {{r * 0.9f, z + 0.02f}, {r + 0.16f, z + 0.02f}, {r + 0.1f, z + 0.16f}, {r * 0.9f, z + 0.34f}}, 0.03f,
             kLight, kPi / 4);
        if (k == PieceKind::Queen) {
            // Four boosters strapped round the first stage.
            for (int i = 0; i < 4; ++i) {
                size_t first = m.vertices.size();
                addLathe(m, ProfileBuilder().to(0, z).to(0.05f, z).to(0.05f, 0.55f).curve(0.05f, 0.66f, 0, 0.7f, 4).done(),
                         16, kTrim);
                const float a = 2 * kPi * static_cast<float>(i) / 4;
                // The offset is the hull radius plus the booster's own 0.05, so each booster just
                // touches the hull.
                shift(m, first, {(r + 0.05f) * std::cos(a), (r + 0.05f) * std::sin(a), 0});
            }
            // The ball's lowest point is at top + 0.2, exactly the tip of the nose.
            addBall(m, {0, 0, top + 0.23f}, 0.03f, kTrim, 12);
        }
        // Starts 0.03 below the tip, so the foot of the cross is buried in the nose.
        if (k == PieceKind::King) addCross(m, top + 0.17f, 0.2f, 0.08f, 0.03f, false, kTrim);
        if (k == PieceKind::Bishop) addTorus(m, {0, 0, top - 0.04f}, r * 0.83f, 0.016f, kTrim);
        break;
    }
    }
    return m;
}

rm::MeshBuilder sixtiesPiece(PieceKind k) {
    rm::MeshBuilder m;
    // A flared foot with a trim ring.
    const float r = k == PieceKind::Pawn ? 0.26f : 0.31f;
    // The foot ends at 0.16, and that number is repeated as the starting height of the stems, the
    // king's hull and the knight's neck below.
    addLathe(m, ProfileBuilder().to(0, 0).to(r, 0).to(r, 0.03f).curve(r * 0.4f, 0.05f, r * 0.3f, 0.16f, 6)
                    .to(0, 0.16f).done(),
             kSegments, kHull);
    addTorus(m, {0, 0, 0.03f}, r * 0.97f, 0.015f, kTrim);
    switch (k) {
    case PieceKind::Pawn:
        // A ringed planet.
        addLathe(m, {{0, 0.16f}, {0.04f, 0.16f}, {0.03f, 0.38f}, {0, 0.38f}}, 16, kHull);
        addBall(m, {0, 0, 0.5f}, 0.13f, kTrim);
        {
            size_t first = m.vertices.size();
            addTorus(m, {0, 0, 0}, 0.2f, 0.014f, kHull);
            // The order matters: the ring is flattened while level, then tilted, and lifted to the
            // planet's centre last. Lifted first, it would be swung off the planet by the tilt,
            // which turns about the origin.
            transform(m, first, {1, 1, 0.5f}, 0, {0, 0, 0});
            rotateX(m, first, 0.4f);
            shift(m, first, {0, 0, 0.5f});
        }
        break;
    case PieceKind::Rook: {
        // A tower on three swept legs with a band of portholes.
        fins(m, 3, {{0.05f, 0.16f}, {0.27f, 0.06f}, {0.3f, 0.1f}, {0.2f, 0.42f}}, 0.035f, kTrim);
        // The body begins at 0.3, well above the foot's top at 0.16; the legs span the space
        // between.
        addLathe(m, ProfileBuilder().to(0, 0.3f).to(0.19f, 0.3f).curve(0.22f, 0.5f, 0.2f, 0.8f, 6).to(0.24f, 0.82f)
                        .to(0.24f, 0.86f).to(0.16f, 0.86f).to(0.16f, 0.83f).to(0, 0.83f).done(),
                 kSegments, kHull);
        for (int i = 0; i < 8; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / 8;
            // The curved wall is about 0.207 in radius at this height, so the portholes are half
            // sunk.
            addBall(m, {0.205f * std::cos(a), 0.205f * std::sin(a), 0.66f}, 0.03f, kLight, 10);
        }
        addBattlement(m, 0.16f, 0.24f, 0.86f, 0.94f, 8, 0.5f, kTrim);
        break;
    }
    case PieceKind::Knight: {
        HeadStyle h;
        h.neckBase = 0.16f;
        h.scale = 1.07f;
        h.crest = 2;
        h.mane = 0;
        h.flat = 0.78f;
        h.lean = 0.07f;
        h.muzzle = 1.15f;
        append(m, horseHead(h, kHull));
        break;
    }
    case PieceKind::Bishop: {
        // The atom: a nucleus in three orbits, under a spire.
        addLathe(m, {{0, 0.16f}, {0.05f, 0.16f}, {0.035f, 0.72f}, {0, 0.72f}}, 16, kHull);
        addBall(m, {0, 0, 0.86f}, 0.085f, kLight);
        for (int i = 0; i < 3; ++i) {
            size_t first = m.vertices.size();
            addTorus(m, {0, 0, 0}, 0.18f, 0.013f, kTrim);
            // Tilt before turning: a level ring turned about its own axis would give the same
            // orbit three times.
            rotateX(m, first, 1.1f);
            transform(m, first, {1, 1, 1}, 2 * kPi * static_cast<float>(i) / 3, {0, 0, 0.86f});
        }
        // The spire starts inside the nucleus, whose top is at 0.945, so its foot is hidden.
        addLathe(m, {{0, 0.93f}, {0.03f, 0.93f}, {0, 1.16f}}, 16, kHull);
        break;
    }
    case PieceKind::Queen: {
        // The needle: a waisted stem, a saucer deck and a spire.
        addLathe(m, ProfileBuilder().to(0, 0.16f).to(0.12f, 0.16f).curve(0.02f, 0.4f, 0.05f, 1.0f, 10).to(0, 1.0f).done(),
                 kSegments, kHull);
        // Starts 0.02 below the end of the stem, so the two overlap.
        addLathe(m, ProfileBuilder().to(0, 0.98f).to(0.1f, 0.98f).curve(0.26f, 1.0f, 0.26f, 1.06f, 5)
                        .curve(0.2f, 1.12f, 0.08f, 1.13f, 5).to(0, 1.13f).done(),
                 kSegments, kTrim);
        addTorus(m, {0, 0, 1.055f}, 0.245f, 0.012f, kLight);
        addLathe(m, {{0, 1.13f}, {0.025f, 1.13f}, {0, 1.38f}}, 16, kHull);
        break;
    }
    case PieceKind::King: {
        // The finned rocket of the sixties' covers, nose to the sky.
        addLathe(m, ProfileBuilder().to(0, 0.16f).to(0.1f, 0.16f).curve(0.19f, 0.5f, 0.15f, 1.05f, 10)
                        .curve(0.1f, 1.38f, 0, 1.52f, 8).done(),
                 kSegments, kHull);
        fins(m, 3, {{0.1f, 0.18f}, {0.3f, 0.12f}, {0.27f, 0.24f}, {0.15f, 0.62f}}, 0.03f, kTrim);
        // A second skin over the nose: at 1.25 it is 0.118 wide against about 0.111 for the hull,
        // and both end at 1.52. Keep it outside the hull if either curve changes.
        addLathe(m, ProfileBuilder().to(0.118f, 1.25f).curve(0.085f, 1.42f, 0, 1.52f, 6).done(), kSegments, kLight);
        for (int i = 0; i < 3; ++i) {
            // The extra kPi / 3 sets the portholes at 60, 180 and 300 degrees, midway between the
            // fins.
            float a = 2 * kPi * static_cast<float>(i) / 3 + kPi / 3;
            addBall(m, {0.16f * std::cos(a), 0.16f * std::sin(a), 0.9f}, 0.035f, kLight, 10);
        }
        break;
    }
    }
    return m;
}

// What stands on a saucer starts a little below its deck or dome top, so no gap shows. The deck is
// 0.075 above the height passed to saucer, and a dome reaches 0.07 plus its radius above it.
rm::MeshBuilder saucerPiece(PieceKind k) {
    rm::MeshBuilder m;
    // The disc's top at 0.04 is the height at which each beam below starts.
    addLathe(m, ProfileBuilder().to(0, 0).to(0.28f, 0).arc(0.26f, 0.02f, 0.02f, -90, 90, 3).to(0, 0.04f).done(),
             kSegments, kHull);
    switch (k) {
    case PieceKind::Pawn:
        beam(m, 0.04f, 0.36f);
        saucer(m, 0.42f, 0.2f, 0.09f);
        break;
    case PieceKind::Rook:
        beam(m, 0.04f, 0.28f);
        saucer(m, 0.33f, 0.3f, 0);
        addLathe(m, ProfileBuilder().to(0, 0.36f).to(0.16f, 0.36f).to(0.15f, 0.78f).to(0.19f, 0.8f).to(0.19f, 0.84f)
                        .to(0.13f, 0.84f).to(0.13f, 0.8f).to(0, 0.8f).done(),
                 kSegments, kHull);
        // Uses the inner and outer radii and the top height of the rim just lathed, so the
        // battlement continues it.
        addBattlement(m, 0.13f, 0.19f, 0.84f, 0.92f, 5, 0.55f, kTrim);
        addTorus(m, {0, 0, 0.6f}, 0.155f, 0.015f, kLight);
        break;
    case PieceKind::Knight: {
        beam(m, 0.04f, 0.2f);
        saucer(m, 0.25f, 0.27f, 0);
        HeadStyle h;
        h.neckBase = 0.3f;
        h.flat = 1.0f;
        // The only part here that uses the fourth role, so this mesh needs one material more than
        // the others.
        append(m, alienHead(h, kTrim, kEyes));
        break;
    }
    case PieceKind::Bishop:
        beam(m, 0.04f, 0.46f);
        saucer(m, 0.52f, 0.24f, 0.08f);
        addLathe(m, {{0, 0.66f}, {0.05f, 0.66f}, {0, 1.12f}}, 20, kHull);
        addBall(m, {0, 0, 1.14f}, 0.035f, kLight, 12);
        break;
    case PieceKind::Queen:
        beam(m, 0.04f, 0.5f);
        saucer(m, 0.56f, 0.31f, 0);
        addLathe(m, {{0, 0.62f}, {0.08f, 0.62f}, {0.07f, 0.82f}, {0, 0.82f}}, 24, kHull);
        // The upper keel's lowest point is 0.87 - 0.05 = 0.82, exactly the top of the drum
        // beneath.
        saucer(m, 0.87f, 0.22f, 0.11f);
        addLathe(m, {{0, 1.0f}, {0.015f, 1.0f}, {0.015f, 1.26f}, {0, 1.26f}}, 12, kTrim);
        addBall(m, {0, 0, 1.29f}, 0.04f, kLight, 12);
        break;
    case PieceKind::King:
        beam(m, 0.04f, 0.56f);
        saucer(m, 0.62f, 0.36f, 0.15f);
        // The mast starts inside the dome, which reaches 0.84, and ends at 1.2, where the cross
        // begins.
        addLathe(m, {{0, 0.8f}, {0.05f, 0.8f}, {0.04f, 1.2f}, {0, 1.2f}}, 20, kHull);
        addCross(m, 1.2f, 0.32f, 0.11f, 0.045f, true, kTrim);
        break;
    }
    return m;
}

} // namespace pm::meshes
