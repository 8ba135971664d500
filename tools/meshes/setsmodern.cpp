// The modern set of plain solids (cube, cylinder, ball, a crossing and a
// turned cube) in lacquer with steel, and the chaos set: the Staunton
// pattern twisted, lobed and warped as if half molten.
#include <cmath>

#include "tools/meshes/designs.h"
#include "tools/meshes/implicit.h"
#include "tools/meshes/parts.h"

namespace pm::meshes {

namespace {

constexpr int kBody = 0, kSteel = 1;

void block(rm::MeshBuilder& m, Vec3 lo, Vec3 hi, int material = kBody) {
    addRoundBox(m, (lo + hi) * 0.5f, (hi - lo) * 0.5f, 0.025f, material, 3);
}

void column(rm::MeshBuilder& m, float r, float z0, float z1) {
    addLathe(m, ProfileBuilder().to(0, z0).to(r, z0).to(r, z1 - 0.02f).arc(r - 0.02f, z1 - 0.02f, 0.02f, 0, 90, 3)
                    .to(0, z1).done(),
             kSegments, kBody);
}

} // namespace

rm::MeshBuilder modernPiece(PieceKind k) {
    rm::MeshBuilder m;
    switch (k) {
    case PieceKind::Pawn:
        block(m, {-0.17f, -0.17f, 0}, {0.17f, 0.17f, 0.36f});
        addBall(m, {0, 0, 0.49f}, 0.13f, kSteel);
        break;
    case PieceKind::Rook:
        block(m, {-0.22f, -0.22f, 0}, {0.22f, 0.22f, 0.74f});
        block(m, {-0.228f, -0.228f, 0.56f}, {0.228f, 0.228f, 0.6f}, kSteel);
        break;
    case PieceKind::Knight: {
        // A block and a head turned down towards the enemy.
        block(m, {-0.2f, -0.22f, 0}, {0.2f, 0.22f, 0.4f});
        block(m, {-0.16f, -0.22f, 0.4f}, {0.16f, 0.02f, 0.9f});
        size_t first = m.vertices.size();
        block(m, {-0.16f, -0.1f, -0.1f}, {0.16f, 0.28f, 0.1f});
        rotateX(m, first, -0.35f);
        shift(m, first, {0, 0.02f, 0.78f});
        addBall(m, {0.165f, 0.1f, 0.78f}, 0.03f, kSteel, 12);
        addBall(m, {-0.165f, 0.1f, 0.78f}, 0.03f, kSteel, 12);
        break;
    }
    case PieceKind::Bishop: {
        block(m, {-0.19f, -0.19f, 0}, {0.19f, 0.19f, 0.3f});
        // Two slabs crossing in an X, and a steel ball where they meet the sky.
        for (int side = -1; side <= 1; side += 2) {
            size_t first = m.vertices.size();
            block(m, {-0.05f, -0.07f, -0.34f}, {0.05f, 0.07f, 0.34f});
            rotateY(m, first, side * 0.5f);
            shift(m, first, {0, 0, 0.6f});
        }
        addBall(m, {0, 0, 1.02f}, 0.07f, kSteel);
        break;
    }
    case PieceKind::Queen:
        block(m, {-0.21f, -0.21f, 0}, {0.21f, 0.21f, 0.32f});
        column(m, 0.13f, 0.32f, 0.82f);
        addBall(m, {0, 0, 1.02f}, 0.21f, kSteel);
        break;
    case PieceKind::King: {
        block(m, {-0.22f, -0.22f, 0}, {0.22f, 0.22f, 0.36f});
        column(m, 0.14f, 0.36f, 0.9f);
        // A cube stood on its edge, and a steel cap.
        size_t first = m.vertices.size();
        block(m, {-0.16f, -0.16f, -0.16f}, {0.16f, 0.16f, 0.16f});
        rotateY(m, first, kPi / 4);
        shift(m, first, {0, 0, 0.9f + 0.2263f});
        block(m, {-0.045f, -0.045f, 1.35f}, {0.045f, 0.045f, 1.52f}, kSteel);
        block(m, {-0.11f, -0.04f, 1.41f}, {0.11f, 0.04f, 1.47f}, kSteel);
        break;
    }
    }
    return m;
}

rm::MeshBuilder chaosPiece(PieceKind k) {
    rm::MeshBuilder m = stauntonPiece(k);
    // Twist about the axis, five lobes that turn with the height, and a
    // slow wobble of the whole: a recognisable piece caught mid-melt.
    const uint32_t seed = 7 + static_cast<uint32_t>(k) * 13;
    const float phase = static_cast<float>(seed % 17) * 0.37f;
    for (rm::Vertex& v : m.vertices) {
        Vec3& p = v.position;
        const float r = std::hypot(p.x, p.y), a = std::atan2(p.y, p.x), z = p.z;
        const float lobes = 1 + 0.13f * std::cos(5 * a + z * 6 + phase) * std::min(1.0f, z * 3);
        const float b = a + 1.6f * z;
        p = {r * lobes * std::cos(b) + 0.05f * std::sin(z * 4 + phase) * z,
             r * lobes * std::sin(b) + 0.04f * std::cos(z * 5 + phase) * z, z};
    }
    m.generateNormals();
    return m;
}

} // namespace pm::meshes
