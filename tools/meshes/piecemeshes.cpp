/*
 * Builds a plain chess set from lathe profiles, boxes and extruded outlines. A piece's profile is
 * a list of (radius, height) points: the shared foot, the body's own points and often a closing
 * ball, joined in rising order and turned about the z axis. Parts that are not round are added as
 * separate solids that touch or overlap the turned body. Pieces use a single material at index 0,
 * while the board has three.
 */
#include "tools/meshes/piecemeshes.h"

#include <cmath>

#include "tools/meshes/meshshapes.h"

namespace pm::meshes {

using Profile = std::vector<std::pair<float, float>>;

namespace {

constexpr int kSegments = 32;

// The foot every piece shares: a plinth, a bevel and a waist.
Profile foot(float r) {
    // Widths scale with r but heights do not, so each foot ends at 0.17 and the points joined
    // after it must carry on from there.
    return {{0, 0}, {r, 0}, {r, 0.06f}, {r * 0.93f, 0.09f}, {r * 0.93f, 0.13f}, {r * 0.78f, 0.17f}};
}

Profile join(Profile a, const Profile& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A sphere of the profile from its lower to its upper pole.
Profile ball(float cz, float r, bool closeTop) {
    Profile p;
    for (int i = -6; i <= 6; ++i) {
        float a = 3.14159265f / 2 * static_cast<float>(i) / 6;
        // The lower pole is left out so that the outline passes from the neck into the ball
        // without returning to the axis. The pawn's ball starts at -75 degrees, with radius 0.039
        // and height 0.515.
        if (i == -6) continue;
        if (i == 6 && !closeTop) break;
        p.push_back({r * std::cos(a), cz + r * std::sin(a)});
    }
    return p;
}

Profile pawn() {
    return join(join(foot(0.30f), {{0.13f, 0.30f}, {0.11f, 0.42f}, {0.20f, 0.46f}, {0.20f, 0.49f}, {0.10f, 0.52f}}),
                ball(0.66f, 0.15f, true));
}

Profile bishop() {
    return join(join(foot(0.32f), {{0.15f, 0.40f}, {0.12f, 0.62f}, {0.22f, 0.66f}, {0.22f, 0.69f}, {0.12f, 0.72f},
                                   {0.17f, 0.80f}, {0.19f, 0.90f}, {0.15f, 1.00f}, {0.07f, 1.08f}}),
                ball(1.13f, 0.06f, true));
}

Profile rook() {
    // After the rim at 0.90 the outline turns inward and drops to 0.84, which leaves a sunken
    // platform 0.06 deep that closes on the axis.
    return join(foot(0.34f), {{0.22f, 0.30f}, {0.20f, 0.70f}, {0.27f, 0.74f}, {0.27f, 0.90f}, {0.20f, 0.90f},
                              {0.20f, 0.84f}, {0, 0.84f}});
}

Profile queen() {
    return join(join(foot(0.35f), {{0.16f, 0.45f}, {0.12f, 0.85f}, {0.24f, 0.90f}, {0.24f, 0.93f}, {0.14f, 0.96f},
                                   {0.25f, 1.14f}, {0.26f, 1.18f}, {0.16f, 1.20f}, {0.10f, 1.24f}}),
                ball(1.30f, 0.08f, true));
}

Profile king() {
    return join(foot(0.36f), {{0.17f, 0.45f}, {0.13f, 0.92f}, {0.25f, 0.97f}, {0.25f, 1.00f}, {0.15f, 1.03f},
                              {0.23f, 1.22f}, {0.23f, 1.26f}, {0.08f, 1.30f}, {0, 1.30f}});
}

} // namespace

rm::MeshBuilder makePiece(PieceKind kind, rm::Color colour) {
    rm::MeshBuilder m;
    m.color = colour;
    // The only material, so the solids below all pass index 0.
    m.materials.push_back(rm::Material{colour, 50, {0.6f, 0.6f, 0.6f, 1}});
    switch (kind) {
    case PieceKind::Pawn: addLathe(m, pawn(), kSegments, 0); break;
    case PieceKind::Bishop: addLathe(m, bishop(), kSegments, 0); break;
    case PieceKind::Queen: addLathe(m, queen(), kSegments, 0); break;
    case PieceKind::Rook:
        addLathe(m, rook(), kSegments, 0);
        // Six merlons round the rim.
        for (int i = 0; i < 6; ++i) {
            rm::MeshBuilder merlon;
            // The merlon is made at +y, standing on the rim's height of 0.9, in a mesh of its own
            // so that it can be turned before it is copied.
            addBox(merlon, {-0.045f, 0.19f, 0.9f}, {0.045f, 0.27f, 1.0f}, 0);
            float a = 3.14159265f / 3 * static_cast<float>(i), c = std::cos(a), s = std::sin(a);
            // Taken before the copy, since the merlon's indices count from 0 and must be moved
            // past the vertices already in m. With 500 there, its index 3 becomes 503.
            uint32_t base = static_cast<uint32_t>(m.vertices.size());
            for (rm::Vertex v : merlon.vertices) {
                rm::Vec3 p = v.position, n = v.normal;
                // Turned about z by i times 60 degrees; at i = 1 the merlon's middle goes from (0,
                // 0.23) to about (-0.199, 0.115). Normals need the same turn or the shading would
                // be wrong.
                v.position = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
                v.normal = {n.x * c - n.y * s, n.x * s + n.y * c, n.z};
                m.vertices.push_back(v);
            }
            for (rm::Triangle t : merlon.triangles) {
                for (uint32_t& i2 : t.v) i2 += base;
                m.triangles.push_back(t);
            }
        }
        break;
    case PieceKind::King:
        addLathe(m, king(), kSegments, 0);
        // The upright starts on the flat top that closes the king's profile at 1.30; the crossbar
        // passes through it.
        addBox(m, {-0.04f, -0.04f, 1.30f}, {0.04f, 0.04f, 1.56f}, 0);
        addBox(m, {-0.12f, -0.04f, 1.40f}, {0.12f, 0.04f, 1.47f}, 0);
        break;
    case PieceKind::Knight:
        // The foot is closed by a low cone from 0.26 to 0.30. The neck starts at 0.26, so it
        // overlaps the cone and no gap shows between them.
        addLathe(m, join(foot(0.33f), {{0.22f, 0.26f}, {0, 0.30f}}), kSegments, 0);
        // Neck, head and muzzle as extruded outlines; y is forward.
        addPrism(m, {{-0.22f, 0.26f}, {0.16f, 0.26f}, {0.12f, 0.70f}, {-0.10f, 0.92f}, {-0.24f, 0.60f}}, 0.13f, 0);
        addPrism(m, {{-0.10f, 0.70f}, {0.10f, 0.66f}, {0.30f, 0.78f}, {0.30f, 0.88f}, {0.04f, 1.02f},
                     {-0.14f, 0.96f}},
                 0.11f, 0);
        // The base of this wedge lies just below the top of the head, so the two solids join.
        addPrism(m, {{-0.10f, 0.96f}, {-0.02f, 1.00f}, {-0.06f, 1.12f}}, 0.05f, 0);
        addPrism(m, {{-0.26f, 0.42f}, {-0.20f, 0.40f}, {-0.08f, 0.95f}, {-0.14f, 0.97f}}, 0.05f, 0); // mane
        break;
    }
    return m;
}

rm::MeshBuilder makeBoard() {
    rm::MeshBuilder m;
    // The order matters, as the boxes below use these indices: 0 for light squares, 1 for dark
    // ones and 2 for the frame and underside.
    m.materials = {rm::Material{{0.92f, 0.84f, 0.68f, 1}, 50, {0.3f, 0.3f, 0.3f, 1}},
                   rm::Material{{0.42f, 0.25f, 0.14f, 1}, 50, {0.3f, 0.3f, 0.3f, 1}},
                   rm::Material{{0.28f, 0.16f, 0.09f, 1}, 20, {0.2f, 0.2f, 0.2f, 1}}};
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            // x runs against the file: file 0 covers 3 to 4 and file 7 covers -4 to -3. Ranks rise
            // with y from -4.
            float x = 3.0f - static_cast<float>(file), y = static_cast<float>(rank) - 4.0f;
            // a1 is dark: file + rank even.
            addBox(m, {x, y, -0.05f}, {x + 1, y + 1, 0}, (file + rank) % 2 == 0 ? 1 : 0);
        }
    // These two strips run the full 9 units and fill the corners; the next two are only 8 long and
    // fit between them, so the strips do not overlap.
    addBox(m, {-4.5f, -4.5f, -0.3f}, {4.5f, -4.0f, 0}, 2);
    addBox(m, {-4.5f, 4.0f, -0.3f}, {4.5f, 4.5f, 0}, 2);
    addBox(m, {-4.5f, -4.0f, -0.3f}, {-4.0f, 4.0f, 0}, 2);
    addBox(m, {4.0f, -4.0f, -0.3f}, {4.5f, 4.0f, 0}, 2);
    // The slab ends at -0.05, where the squares begin, and closes the board from below.
    addBox(m, {-4.0f, -4.0f, -0.3f}, {4.0f, 4.0f, -0.05f}, 2);
    return m;
}

} // namespace pm::meshes
