// The sets of the old worlds: Greek columns on their plinths, the obelisks,
// pylon and crowns of Egypt, and the stepped temples of the Andes. Role 0 is
// the stone, role 1 the metal of the trims.
#include <cmath>

#include "tools/meshes/designs.h"
#include "tools/meshes/heads.h"
#include "tools/meshes/implicit.h"
#include "tools/meshes/parts.h"

namespace pm::meshes {

namespace {

constexpr int kStone = 0, kMetal = 1;

// Square tiers from the floor up, each `rise` tall and `inset` narrower.
float tiers(rm::MeshBuilder& m, float half, float rise, float inset, int count, int material, float z = 0) {
    for (int i = 0; i < count; ++i) {
        const float h = half - inset * static_cast<float>(i);
        addRoundBox(m, {0, 0, z + rise / 2}, {h, h, rise / 2}, 0.012f, material, 2);
        z += rise;
    }
    return z;
}

// A column shaft with flutes and a slight swelling, from z0 to z1.
void fluted(rm::MeshBuilder& m, float r0, float r1, float z0, float z1, int flutes) {
    Profile p;
    for (int i = 0; i <= 12; ++i) {
        float t = static_cast<float>(i) / 12;
        p.push_back({r0 + (r1 - r0) * t + 0.012f * std::sin(kPi * t), z0 + (z1 - z0) * t});
    }
    addShapedLathe(m, p, flutes * 4, kStone, [flutes](float a, float) {
        return std::pair{1 - 0.06f * (0.5f + 0.5f * std::cos(static_cast<float>(flutes) * a)), 0.0f};
    });
    // Caps at both ends close the shaft.
    addLathe(m, {{0, z0}, {r0 * 0.95f, z0}}, 24, kStone);
    addLathe(m, {{r1 * 0.95f, z1}, {0, z1}}, 24, kStone);
}

// A Doric capital: the cushion and the square slab on it.
float capital(rm::MeshBuilder& m, float z, float r, float slab) {
    addLathe(m, ProfileBuilder().to(0, z).to(r, z).curve(r * 1.55f, z + 0.02f, r * 1.6f, z + 0.06f, 5).to(0, z + 0.06f).done(),
             kSegments, kStone);
    addRoundBox(m, {0, 0, z + 0.085f}, {slab, slab, 0.025f}, 0.008f, kStone, 2);
    return z + 0.11f;
}

// A wreath of laurel: a ring of leaves round the crown.
void wreath(rm::MeshBuilder& m, float z, float r) {
    addShapedLathe(m, ProfileBuilder().arc(r, z, 0.03f, -90, 270, 10).done(), 64, kMetal,
                   [](float a, float) { return std::pair{1.0f + 0.06f * std::fabs(std::sin(a * 12)), 0.0f}; });
}

} // namespace

rm::MeshBuilder antiquePiece(PieceKind k) {
    rm::MeshBuilder m;
    // Every piece stands on a stylobate of two steps and a round base.
    const float big = k == PieceKind::King || k == PieceKind::Queen ? 0.33f : k == PieceKind::Pawn ? 0.27f : 0.31f;
    float z = tiers(m, big, 0.05f, 0.04f, 2, kStone);
    addLathe(m, ProfileBuilder().to(0, z).to(big * 0.72f, z).bead(big * 0.72f, z, z + 0.05f, 4).to(0, z + 0.05f).done(),
             kSegments, kStone);
    z += 0.05f;
    switch (k) {
    case PieceKind::Pawn: {
        fluted(m, 0.11f, 0.095f, z, 0.42f, 12);
        float top = capital(m, 0.42f, 0.095f, 0.15f);
        addBall(m, {0, 0, top + 0.1f}, 0.11f, kStone);
        break;
    }
    case PieceKind::Rook: {
        fluted(m, 0.25f, 0.23f, z, 0.72f, 20);
        addLathe(m, ProfileBuilder().to(0, 0.72f).to(0.24f, 0.72f).bead(0.27f, 0.72f, 0.77f, 4).to(0.27f, 0.80f)
                        .to(0.19f, 0.80f).to(0, 0.80f).done(),
                 kSegments, kStone);
        addBattlement(m, 0.19f, 0.27f, 0.80f, 0.91f, 5, 0.55f, kStone, 0.3f);
        wreath(m, 0.745f, 0.255f);
        break;
    }
    case PieceKind::Knight: {
        addLathe(m, ProfileBuilder().to(0, z).to(0.2f, z).curve(0.19f, z + 0.08f, 0.22f, 0.29f, 4).to(0, 0.29f).done(),
                 kSegments, kStone);
        HeadStyle h;
        h.neckBase = 0.29f;
        h.crest = 1;
        h.flat = 0.84f;
        h.lean = 0.04f;
        h.ears = 0.9f;
        append(m, horseHead(h, kStone));
        break;
    }
    case PieceKind::Bishop: {
        fluted(m, 0.115f, 0.10f, z, 0.64f, 14);
        // Ionic volutes on two sides of the slab.
        float top = capital(m, 0.64f, 0.10f, 0.16f);
        for (int side = -1; side <= 1; side += 2) {
            size_t first = m.vertices.size();
            addTorus(m, {0, 0, 0}, 0.035f, 0.018f, kStone);
            rotateY(m, first, kPi / 2);
            shift(m, first, {side * 0.16f, 0, 0.69f});
        }
        append(m, mitreMesh(top - 0.01f, 0.42f, true, kStone));
        break;
    }
    case PieceKind::Queen:
    case PieceKind::King: {
        const bool king = k == PieceKind::King;
        const float shaftTop = king ? 0.92f : 0.84f;
        fluted(m, 0.13f, 0.11f, z, shaftTop, 16);
        // A Corinthian bell of leaves under the slab.
        addShapedLathe(m, ProfileBuilder().to(0.11f, shaftTop).curve(0.12f, shaftTop + 0.08f, 0.19f, shaftTop + 0.12f, 6).done(),
                       64, kStone, [](float a, float z2) {
                           return std::pair{1.0f + 0.1f * std::fabs(std::sin(a * 4)) * (z2 > 0.9f ? 1.0f : 0.7f), 0.0f};
                       });
        addLathe(m, {{0, shaftTop}, {0.11f, shaftTop}}, 24, kStone);
        float top = shaftTop + 0.12f;
        addRoundBox(m, {0, 0, top + 0.025f}, {0.2f, 0.2f, 0.025f}, 0.01f, kStone, 2);
        top += 0.05f;
        // The crowned head: a dome ringed with laurel.
        addLathe(m, ProfileBuilder().to(0, top).to(0.15f, top).curve(0.17f, top + 0.12f, 0.1f, top + 0.2f, 8)
                        .curve(0.05f, top + 0.24f, 0, top + 0.25f, 4).done(),
                 kSegments, kStone);
        wreath(m, top + 0.1f, 0.155f);
        if (king)
            addCross(m, top + 0.24f, 0.24f, 0.1f, 0.05f, true, kMetal);
        else
            addBall(m, {0, 0, top + 0.29f}, 0.055f, kMetal);
        break;
    }
    }
    return m;
}

rm::MeshBuilder egyptianPiece(PieceKind k) {
    rm::MeshBuilder m;
    // A pedestal with a gilt band under its cornice.
    const float half = k == PieceKind::Pawn ? 0.24f : k == PieceKind::Knight || k == PieceKind::Rook ? 0.28f : 0.30f;
    addFrustum(m, 0, 0, half, half, 0, half * 0.9f, half * 0.9f, 0.1f, kStone);
    addRoundBox(m, {0, 0, 0.115f}, {half * 0.93f, half * 0.93f, 0.015f}, 0.006f, kMetal, 2);
    const float z = 0.13f;
    switch (k) {
    case PieceKind::Pawn:
        // An obelisk with a gilt pyramidion.
        addFrustum(m, 0, 0, 0.1f, 0.1f, z, 0.065f, 0.065f, 0.62f, kStone);
        addFrustum(m, 0, 0, 0.065f, 0.065f, 0.62f, 0, 0, 0.75f, kMetal);
        break;
    case PieceKind::Rook: {
        // A temple pylon: battered walls, a roll moulding and a flared cornice.
        addFrustum(m, 0, 0, 0.26f, 0.19f, z, 0.21f, 0.15f, 0.74f, kStone);
        addRoundBox(m, {0, 0, 0.75f}, {0.215f, 0.155f, 0.012f}, 0.01f, kMetal, 2);
        addFrustum(m, 0, 0, 0.21f, 0.15f, 0.76f, 0.26f, 0.2f, 0.86f, kStone);
        addRoundBox(m, {0, 0, 0.875f}, {0.26f, 0.2f, 0.015f}, 0.006f, kStone, 2);
        // The gate and the winged sun over it, on both faces.
        for (int side = -1; side <= 1; side += 2) {
            addFrustum(m, 0, side * 0.16f, 0.06f, 0.02f, z, 0.05f, 0.02f, 0.5f, kMetal);
            addFacingDisc(m, {0, side * 0.165f, 0.63f}, 0.05f, 0.012f, kMetal);
            for (int wing = -1; wing <= 1; wing += 2)
                addPlate(m, {{0, 0.62f}, {wing * 0.17f, 0.64f}, {wing * 0.15f, 0.66f}, {0, 0.66f}},
                         side * 0.155f - 0.008f, side * 0.155f + 0.008f, kMetal);
        }
        break;
    }
    case PieceKind::Knight: {
        HeadStyle h;
        h.neckBase = 0.13f;
        h.scale = 1.05f;
        h.flat = 0.85f;
        append(m, jackalHead(h, kStone));
        break;
    }
    case PieceKind::Bishop: {
        // The ankh.
        addRoundBox(m, {0, 0, 0.44f}, {0.05f, 0.035f, 0.31f}, 0.015f, kStone, 2);
        addRoundBox(m, {0, 0, 0.76f}, {0.2f, 0.035f, 0.035f}, 0.015f, kStone, 2);
        size_t first = m.vertices.size();
        addTorus(m, {0, 0, 0}, 0.11f, 0.04f, kStone);
        transform(m, first, {1, 1, 1.35f}, 0, {0, 0, 0});
        rotateX(m, first, kPi / 2);
        shift(m, first, {0, 0, 0.94f});
        addRoundBox(m, {0, 0, 0.76f}, {0.055f, 0.04f, 0.04f}, 0.012f, kMetal, 2);
        break;
    }
    case PieceKind::Queen: {
        // A papyrus column with gilt bindings, its bell and a sun disc.
        Profile shaft;
        for (int i = 0; i <= 10; ++i) {
            float t = static_cast<float>(i) / 10;
            shaft.push_back({0.12f - 0.025f * t, z + (0.82f - z) * t});
        }
        addShapedLathe(m, shaft, 48, kStone, [](float a, float) {
            return std::pair{1.0f - 0.12f * std::fabs(std::sin(a * 4)), 0.0f};
        });
        for (float band : {0.2f, 0.74f})
            addLathe(m, ProfileBuilder().bead(0.125f, band, band + 0.04f, 4).done(), kSegments, kMetal);
        addShapedLathe(m, ProfileBuilder().to(0.095f, 0.82f).curve(0.12f, 0.95f, 0.21f, 1.02f, 8).to(0.2f, 1.04f).done(), 48,
                       kStone, [](float a, float) { return std::pair{1.0f - 0.08f * std::fabs(std::sin(a * 4)), 0.0f}; });
        addLathe(m, {{0.2f, 1.04f}, {0, 1.04f}}, 24, kStone);
        addRoundBox(m, {0, 0, 1.06f}, {0.06f, 0.06f, 0.02f}, 0.008f, kStone, 2);
        addFacingDisc(m, {0, 0, 1.22f}, 0.14f, 0.025f, kMetal);
        break;
    }
    case PieceKind::King: {
        // A steep pyramid under its gilt capstone, crowned by the sun between two cobras.
        addFrustum(m, 0, 0, 0.25f, 0.25f, z, 0.06f, 0.06f, 0.98f, kStone);
        addFrustum(m, 0, 0, 0.06f, 0.06f, 0.98f, 0, 0, 1.12f, kMetal);
        addRoundBox(m, {0, 0, 1.12f}, {0.03f, 0.03f, 0.03f}, 0.01f, kMetal, 2);
        addFacingDisc(m, {0, 0, 1.3f}, 0.14f, 0.028f, kMetal);
        for (int side = -1; side <= 1; side += 2) {
            addRoundBox(m, {side * 0.16f, 0, 1.22f}, {0.022f, 0.016f, 0.07f}, 0.014f, kStone, 2);
            addBall(m, {side * 0.16f, 0.01f, 1.3f}, 0.03f, kStone, 12);
        }
        // The doorway of the burial chamber on both faces.
        for (int face = -1; face <= 1; face += 2)
            addPlate(m, {{-0.05f, z}, {0.05f, z}, {0.035f, 0.42f}, {-0.035f, 0.42f}}, face * 0.226f - 0.012f,
                     face * 0.226f + 0.012f, kMetal);
        break;
    }
    }
    return m;
}

rm::MeshBuilder incaPiece(PieceKind k) {
    rm::MeshBuilder m;
    switch (k) {
    case PieceKind::Pawn: {
        float z = tiers(m, 0.26f, 0.09f, 0.06f, 3, kStone);
        addLathe(m, ProfileBuilder().to(0, z).to(0.08f, z).to(0.06f, z + 0.05f).to(0, z + 0.05f).done(), 24, kStone);
        addBall(m, {0, 0, z + 0.15f}, 0.115f, kMetal);
        break;
    }
    case PieceKind::Rook: {
        float z = tiers(m, 0.3f, 0.08f, 0.04f, 2, kStone);
        // A temple of fitted stone with trapezoid niches and corner towers.
        addFrustum(m, 0, 0, 0.23f, 0.23f, z, 0.2f, 0.2f, 0.78f, kStone);
        for (int face = 0; face < 4; ++face) {
            // A gilt plate in the shape of a niche, set into the face.
            size_t first = m.vertices.size();
            addPlate(m, {{-0.065f, z + 0.06f}, {0.065f, z + 0.06f}, {0.045f, 0.58f}, {-0.045f, 0.58f}}, -0.228f, -0.204f,
                     kMetal);
            transform(m, first, {1, 1, 1}, kPi / 2 * static_cast<float>(face), {0, 0, 0});
        }
        for (int i = 0; i < 4; ++i) {
            const float x = (i & 1 ? 1 : -1) * 0.15f, y = (i & 2 ? 1 : -1) * 0.15f;
            addRoundBox(m, {x, y, 0.84f}, {0.055f, 0.055f, 0.06f}, 0.01f, kStone, 2);
        }
        addRoundBox(m, {0, 0, 0.8f}, {0.2f, 0.2f, 0.02f}, 0.008f, kMetal, 2);
        break;
    }
    case PieceKind::Knight: {
        float z = tiers(m, 0.3f, 0.1f, 0.07f, 2, kStone);
        HeadStyle h;
        h.neckBase = z;
        h.scale = 1.02f;
        h.flat = 0.82f;
        append(m, llamaHead(h, kStone));
        break;
    }
    case PieceKind::Bishop: {
        float z = tiers(m, 0.29f, 0.08f, 0.05f, 3, kStone);
        addFrustum(m, 0, 0, 0.09f, 0.09f, z, 0.07f, 0.07f, 0.78f, kStone);
        // A ceremonial knife: a crescent blade under a stepped cap.
        std::vector<std::pair<float, float>> blade;
        for (int i = 0; i <= 12; ++i) {
            float a = kPi * static_cast<float>(i) / 12;
            blade.push_back({-0.2f * std::cos(a), 0.98f - 0.17f * std::sin(a)});
        }
        addPlate(m, blade, -0.025f, 0.025f, kMetal);
        tiers(m, 0.09f, 0.05f, 0.03f, 2, kStone, 0.98f);
        addBall(m, {0, 0, 1.13f}, 0.04f, kMetal);
        break;
    }
    case PieceKind::Queen: {
        float z = tiers(m, 0.31f, 0.1f, 0.055f, 4, kStone);
        addFrustum(m, 0, 0, 0.09f, 0.09f, z, 0.07f, 0.07f, 0.86f, kStone);
        // The sun's mask with its rays.
        addFacingDisc(m, {0, 0, 1.02f}, 0.13f, 0.03f, kMetal);
        for (int i = 0; i < 12; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / 12, c = std::cos(a), s = std::sin(a);
            size_t first = m.vertices.size();
            addSlab(m, {{-0.035f, 0.12f}, {0.035f, 0.12f}, {0, 0.21f}}, -0.012f, 0.012f, kMetal);
            // The ray lies in the disc's plane (x, z) pointing out at angle a.
            for (size_t v = first; v < m.vertices.size(); ++v) {
                auto& p = m.vertices[v].position;
                auto& n = m.vertices[v].normal;
                p = {p.x * c + p.y * s, p.z, 1.02f - p.x * s + p.y * c};
                n = {n.x * c + n.y * s, n.z, -n.x * s + n.y * c};
            }
        }
        break;
    }
    case PieceKind::King: {
        float z = tiers(m, 0.33f, 0.1f, 0.05f, 5, kStone);
        addRoundBox(m, {0, 0, z + 0.17f}, {0.11f, 0.11f, 0.17f}, 0.01f, kStone, 2);
        addFrustum(m, 0, 0, 0.13f, 0.13f, z + 0.34f, 0.06f, 0.06f, z + 0.43f, kStone);
        // The stepped cross of the Andes.
        const float c0 = z + 0.43f;
        addPlate(m, {{-0.035f, c0}, {0.035f, c0}, {0.035f, c0 + 0.42f}, {-0.035f, c0 + 0.42f}}, -0.03f, 0.03f, kMetal);
        addPlate(m, {{-0.16f, c0 + 0.17f}, {0.16f, c0 + 0.17f}, {0.16f, c0 + 0.25f}, {-0.16f, c0 + 0.25f}}, -0.03f, 0.03f,
                 kMetal);
        addPlate(m, {{-0.1f, c0 + 0.1f}, {0.1f, c0 + 0.1f}, {0.1f, c0 + 0.32f}, {-0.1f, c0 + 0.32f}}, -0.03f, 0.03f,
                 kMetal);
        break;
    }
    }
    return m;
}

} // namespace pm::meshes
