// The turned sets: the Staunton pattern in two weights, the slender classic
// pattern with balustered stems, and the plain light set.
#include <cmath>

#include "tools/meshes/designs.h"
#include "tools/meshes/heads.h"
#include "tools/meshes/implicit.h"
#include "tools/meshes/parts.h"

namespace pm::meshes {

namespace {

struct Turned {
    float radius[6] = {0.28f, 0.34f, 0.32f, 0.33f, 0.35f, 0.37f}; // by kind
    float stem = 1.0f;     // stem thickness
    float baluster = 0.0f; // swelling of the stems
    float height = 1.0f;   // overall height
    bool classic = false;  // crowns of points and a ball-topped mitre
    HeadStyle head;
};

// The weighted foot: plinth, bead, cove and ring, ending where the stem starts.
void foot(ProfileBuilder& p, float r) {
    p.to(0, 0).to(r, 0).to(r, 0.06f * r);
    p.bead(r * 0.99f, 0.06f * r, 0.20f * r, 5).to(r * 0.86f, 0.22f * r);
    p.curve(r * 0.62f, 0.25f * r, r * 0.70f, 0.38f * r, 6);
    p.bead(r * 0.74f, 0.38f * r, 0.48f * r, 5).to(r * 0.58f, 0.50f * r);
}

// A stem from the foot to radius top at height z, swelling by the style.
void stem(ProfileBuilder& p, const Turned& s, float r, float top, float z) {
    const float z0 = 0.5f * r;
    if (s.baluster <= 0) {
        p.curve(top * 0.9f, (z0 + z) * 0.45f, top, z, 10);
        return;
    }
    // A baluster: a swelling low on the stem, then a waist under the collar.
    const float belly = r * 0.58f + s.baluster * 0.06f;
    p.curve(belly, z0 + (z - z0) * 0.12f, belly * 0.92f, z0 + (z - z0) * 0.32f, 6);
    p.curve(top * 0.7f, z0 + (z - z0) * 0.62f, top, z, 8);
}

// A collar of a wide ring and a smaller one, returning the height above it.
float collar(ProfileBuilder& p, float z, float r, float inner) {
    p.to(r * 0.95f, z).bead(r, z, z + 0.045f, 5).to(r * 0.88f, z + 0.055f);
    p.bead(r * 0.82f, z + 0.055f, z + 0.085f, 4).to(inner, z + 0.095f);
    return z + 0.095f;
}

rm::MeshBuilder turned(PieceKind k, const Turned& s) {
    rm::MeshBuilder m;
    const float r = s.radius[static_cast<int>(k)], st = s.stem, H = s.height;
    ProfileBuilder p;
    foot(p, r);
    switch (k) {
    case PieceKind::Pawn: {
        stem(p, s, r, 0.095f * st, 0.40f * H);
        float z = collar(p, 0.40f * H, 0.175f, 0.10f);
        const float br = 0.125f, bz = z + br * 0.86f;
        p.arc(0, bz, br, -60, 90, 14);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        break;
    }
    case PieceKind::Rook: {
        p.to(0.19f * st, 0.5f * r + 0.02f);
        p.curve(0.17f * st + s.baluster * 0.02f, 0.40f * H, 0.18f * st, 0.58f * H, 8);
        p.bead(0.215f, 0.58f * H, 0.62f * H, 4);
        p.curve(0.20f, 0.66f * H, 0.258f, 0.70f * H, 6);
        p.to(0.258f, 0.84f * H).to(0.19f, 0.84f * H).to(0.19f, 0.80f * H).to(0, 0.80f * H);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        addBattlement(m, 0.19f, 0.258f, 0.84f * H, 0.93f * H, 6, 0.58f, 0, 0.26f);
        break;
    }
    case PieceKind::Bishop: {
        stem(p, s, r, 0.10f * st, 0.60f * H);
        float z = collar(p, 0.60f * H, 0.185f, 0.085f);
        p.to(0, z);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        append(m, mitreMesh(z - 0.01f, 0.40f * H, true, 0));
        break;
    }
    case PieceKind::Queen: {
        stem(p, s, r, 0.105f * st, 0.86f * H);
        float z = collar(p, 0.86f * H, 0.20f, 0.11f);
        p.curve(0.12f, z + 0.11f, 0.235f, z + 0.215f, 10);
        p.to(0.245f, z + 0.225f).to(0.245f, z + 0.25f).to(0.19f, z + 0.255f);
        p.arc(0, z + 0.205f, 0.13f, 24, 90, 8);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        const float top = z + 0.335f;
        if (s.classic) {
            // A crown of eight points round a small orb.
            for (int i = 0; i < 8; ++i) {
                size_t first = m.vertices.size();
                const float a = kPi / 4 * static_cast<float>(i);
                addFrustum(m, 0, 0, 0.012f, 0.03f, 0, 0.004f, 0.004f, 0.09f, 0);
                transform(m, first, {1, 1, 1}, a, {0.225f * std::cos(a), 0.225f * std::sin(a), z + 0.24f});
            }
            addBall(m, {0, 0, top + 0.02f}, 0.045f, 0);
        } else {
            for (int i = 0; i < 8; ++i) {
                float a = kPi / 4 * static_cast<float>(i);
                addBall(m, {0.212f * std::cos(a), 0.212f * std::sin(a), z + 0.262f}, 0.032f, 0, 16);
            }
            addBall(m, {0, 0, top + 0.04f}, 0.052f, 0);
        }
        break;
    }
    case PieceKind::King: {
        stem(p, s, r, 0.115f * st, 0.96f * H);
        float z = collar(p, 0.96f * H, 0.21f, 0.115f);
        p.curve(0.13f, z + 0.11f, 0.225f, z + 0.205f, 10);
        p.to(0.235f, z + 0.215f).to(0.235f, z + 0.24f).to(0.21f, z + 0.245f);
        p.curve(0.20f, z + 0.305f, 0.09f, z + 0.315f, 6).to(0.05f, z + 0.325f).to(0, z + 0.325f);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        if (s.classic) {
            addBall(m, {0, 0, z + 0.36f}, 0.045f, 0);
            addCross(m, z + 0.39f, 0.18f, 0.085f, 0.045f, false, 0);
        } else {
            addCross(m, z + 0.315f, 0.245f, 0.105f, 0.056f, true, 0);
        }
        break;
    }
    case PieceKind::Knight: {
        p.to(0.19f, 0.5f * r + 0.01f).curve(0.19f, 0.24f, 0.215f, 0.27f, 4);
        p.to(0.232f, 0.275f).to(0.232f, 0.30f).to(0.16f, 0.305f).to(0, 0.305f);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        append(m, horseHead(s.head, 0));
        break;
    }
    }
    return m;
}

} // namespace

rm::MeshBuilder stauntonPiece(PieceKind k) {
    Turned s;
    s.head.scale = 1.0f;
    return turned(k, s);
}

rm::MeshBuilder clubPiece(PieceKind k) {
    // Heavier and squatter, with a bolder head.
    Turned s;
    for (float& r : s.radius) r = std::min(r * 1.07f, 0.395f);
    s.stem = 1.25f;
    s.height = 0.95f;
    s.head.flat = 0.92f;
    s.head.ears = 1.35f;
    s.head.mane = 1.6f;
    s.head.muzzle = 0.95f;
    s.head.lean = -0.02f;
    s.head.pitch = 0.7f;
    return turned(k, s);
}

rm::MeshBuilder classicPiece(PieceKind k) {
    // Slender, with balustered stems and crowns of points.
    Turned s;
    for (float& r : s.radius) r *= 0.92f;
    s.stem = 0.85f;
    s.baluster = 1.0f;
    s.height = 1.04f;
    s.classic = true;
    s.head.scale = 1.05f;
    s.head.flat = 0.72f;
    s.head.mane = 0.9f;
    s.head.lean = 0.08f;
    s.head.muzzle = 1.2f;
    s.head.pitch = -0.35f;
    s.head.ears = 0.9f;
    return turned(k, s);
}

rm::MeshBuilder lightPiece(PieceKind k) {
    // Plain turned forms: a chamfered foot, a cone and a simple top.
    rm::MeshBuilder m;
    const float r = Turned{}.radius[static_cast<int>(k)] * 0.95f;
    ProfileBuilder p;
    p.to(0, 0).to(r, 0).to(r, 0.05f).to(r * 0.9f, 0.09f).curve(r * 0.55f, 0.12f, r * 0.5f, 0.2f, 5);
    auto cone = [&](float top, float z) { p.curve(top * 1.1f, z * 0.6f, top, z, 8); };
    switch (k) {
    case PieceKind::Pawn:
        // A flat-topped collar, the ball over it.
        cone(0.12f, 0.28f);
        p.to(0.19f, 0.29f).to(0.19f, 0.33f).to(0.17f, 0.35f).to(0.1f, 0.355f).arc(0, 0.48f, 0.13f, -50, 90, 12);
        break;
    case PieceKind::Rook:
        cone(0.19f, 0.66f);
        p.to(0.25f, 0.68f).to(0.25f, 0.86f).to(0.18f, 0.86f).to(0.18f, 0.80f).to(0, 0.80f);
        addBattlement(m, 0.18f, 0.25f, 0.86f, 0.94f, 4, 0.62f, 0, 0.4f);
        break;
    case PieceKind::Bishop:
        cone(0.09f, 0.62f);
        p.to(0.17f, 0.63f).to(0.17f, 0.66f).to(0.08f, 0.68f);
        p.curve(0.19f, 0.78f, 0.11f, 0.98f, 8).curve(0.05f, 1.05f, 0.0f, 1.08f, 4);
        addBall(m, {0, 0, 1.11f}, 0.035f, 0);
        break;
    case PieceKind::Queen:
        cone(0.10f, 0.86f);
        p.to(0.19f, 0.87f).to(0.19f, 0.90f).to(0.11f, 0.92f).curve(0.13f, 1.05f, 0.22f, 1.15f, 6);
        p.to(0.22f, 1.18f).to(0.16f, 1.19f).arc(0, 1.14f, 0.12f, 25, 90, 6);
        addBall(m, {0, 0, 1.31f}, 0.05f, 0);
        break;
    case PieceKind::King:
        cone(0.11f, 0.96f);
        p.to(0.2f, 0.97f).to(0.2f, 1.0f).to(0.12f, 1.02f).curve(0.13f, 1.15f, 0.22f, 1.24f, 6);
        p.to(0.22f, 1.27f).curve(0.16f, 1.34f, 0.0f, 1.35f, 6);
        addCross(m, 1.33f, 0.24f, 0.1f, 0.05f, false, 0);
        break;
    case PieceKind::Knight: {
        p.to(0.2f, 0.26f).to(0.22f, 0.28f).to(0.22f, 0.30f).to(0, 0.30f);
        addLathe(m, p.done(), kSegments, 0, 0.6f);
        // A smooth head with no carving but its eyes.
        HeadStyle h;
        h.mane = 0;
        h.eyes = 0.5f;
        h.ears = 0.85f;
        h.lean = 0.02f;
        // The default set stays light to load: a coarser polygoniser for its smooth head.
        h.cell = 0.02f;
        append(m, horseHead(h, 0));
        return m;
    }
    }
    p.to(0, p.done().back().second);
    addLathe(m, p.done(), kSegments, 0, 0.6f);
    return m;
}

} // namespace pm::meshes
