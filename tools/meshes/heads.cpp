/*
 * Four head builders each describe a sculpture as a function from a world point to a signed
 * distance. That function maps the point into a fixed reference space with toReference, joins and
 * carves simple shapes there, and rescales the result with toWorld. The build helper picks the
 * sampling box and hands the function to polygonise, which makes the mesh. The order of blends
 * matters, since a subtraction cuts only what was joined before it: sockets come before eyeballs,
 * and the flat cut at the neck comes last.
 */
#include "tools/meshes/heads.h"

#include <algorithm>
#include <cmath>

#include "tools/meshes/implicit.h"

namespace pm::meshes {

namespace {

// The reference space every head is drawn in: flattened sideways, scaled
// about the neck base and twisted about the z axis.
Vec3 toReference(Vec3 p, const HeadStyle& s) {
    // This is the inverse mapping, from the finished head back to the drawing, so sizes are
    // divided. With neckBase 0.30 and scale 2, a point at z = 0.70 lands at 0.30 + 0.40 / 2 =
    // 0.50.
    Vec3 q{p.x, p.y, s.neckBase + (p.z - s.neckBase) / s.scale};
    q.x /= s.scale;
    q.y /= s.scale;
    if (s.twist != 0) {
        // The angle grows with height above neckBase and is zero there, so twisting leaves the
        // foot of the neck where it was.
        float a = s.twist * (q.z - s.neckBase), c = std::cos(a), sn = std::sin(a);
        q = {q.x * c - q.y * sn, q.x * sn + q.y * c, q.z};
    }
    // Flattening is undone after the twist, so the thin direction turns with the head instead of
    // staying on the world x axis.
    q.x /= s.flat;
    return q;
}

// Squeezing x by flat makes the field steeper by up to 1 / flat. Multiplying by flat stops it
// overstating distances, which would make polygonise overshoot when it moves vertices by the field
// value: at scale 1 and flat 0.80, 0.10 becomes 0.08. A flat above 1 only makes the field gentler,
// hence the cap at 1.
float toWorld(float d, const HeadStyle& s) { return d * s.scale * std::min(s.flat, 1.0f); }

rm::MeshBuilder build(const Sdf& f, const HeadStyle& s, int material, float top) {
    // top is a height in reference space, mapped here to the world with a margin of 0.04. Whatever
    // reaches past this box is left as an open hole in the mesh, so the box has to enclose the
    // whole head.
    const float w = 0.26f * s.scale, z0 = s.neckBase - 0.04f, z1 = s.neckBase + (top - s.neckBase) * s.scale + 0.04f;
    // The cell grows with scale, which keeps the grid about equally fine for a small and a large
    // head.
    return polygonise(f, {-w, -0.36f * s.scale, z0}, {w, 0.44f * s.scale, z1}, s.cell * s.scale, material, 1.4f);
}

// Folding x onto its positive side lets one shape placed at positive x appear on both sides.
float mirrorX(Vec3 q) { return std::fabs(q.x); }

} // namespace

// Uses every field of HeadStyle. Most parts from the throat up carry lean in their y, so they move
// together; a new part there needs it too, or it comes away from the head when the neck leans.
rm::MeshBuilder horseHead(const HeadStyle& s, int material) {
    const float mz = s.muzzle;
    // A longer muzzle reaches forward and down, and a positive pitch draws the tip back and lower.
    // With muzzle 1 and pitch 0 the tip is at y = 0.25, z = 0.67.
    const Vec3 tip{0, 0.07f + 0.18f * mz - 0.03f * s.pitch, 0.83f - 0.16f * mz - 0.07f * s.pitch};
    auto f = [s, tip](Vec3 p) {
        Vec3 q = toReference(p, s);
        Vec3 m{mirrorX(q), q.y, q.z}; // paired features on both sides
        float lean = s.lean;
        float d = sdRoundCone(q, {0, -0.05f, 0.26f}, {0, -0.03f + lean, 0.74f}, 0.165f, 0.10f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.06f + lean * 0.3f, 0.44f}, {0.15f, 0.13f, 0.17f}), 0.08f);
        d = smoothUnion(d, sdEllipsoid(q, {0, -0.02f + lean, 0.775f}, {0.13f, 0.12f, 0.095f}), 0.06f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.0f + lean, 0.865f}, {0.12f, 0.135f, 0.115f}), 0.05f);
        d = smoothUnion(d, sdRoundCone(q, {0, 0.06f + lean, 0.84f}, tip + Vec3{0, lean, 0}, 0.105f, 0.078f), 0.05f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.02f + lean, 0.965f}, {0.05f, 0.07f, 0.035f}), 0.03f);
        // Mane: a falling mane carved in strands, a standing crest or a fin.
        if (s.crest == 0) {
            // Locks run down and back from the crest; grooves, not teeth, on the outline.
            float mane = sdRoundCone(q, {0, -0.185f, 0.34f}, {0, -0.095f + lean, 0.97f}, 0.066f, 0.05f);
            // The bracket runs from -0.5 to 0.5, so with mane 1 the surface moves in or out by at
            // most 0.0035, and mane 0 leaves it smooth.
            mane += s.mane * 0.007f * (std::fabs(std::sin(q.z * 60 - q.y * 45 + q.x * 20)) - 0.5f);
            d = smoothUnion(d, mane, 0.03f);
        } else if (s.crest == 1) {
            // A cropped standing mane, thin and carved across in short locks.
            Vec3 t{q.x * 1.8f, q.y, q.z};
            // Stretching x by 1.8 thins the crest by that factor; dividing the distance by it
            // again keeps the field from growing too steep.
            float crest = sdRoundCone(t, {0, -0.175f, 0.36f}, {0, -0.085f + lean, 0.99f}, 0.062f, 0.05f) / 1.8f;
            // Only the positive half of the sine counts, so the locks are cut into the crest and
            // nothing is raised above its outline.
            crest += 0.009f * std::max(0.0f, std::sin(110 * (0.99f * q.z + 0.14f * q.y)));
            d = smoothUnion(d, crest, 0.02f);
        } else {
            // A smooth fin along the back of the neck.
            Vec3 r{q.x, q.y + (q.z - 0.66f) * 0.18f, q.z};
            // Any crest value other than 0 and 1 ends up here. The shear in r tilts the fin
            // backwards as it rises.
            float ridge = sdRoundBox(r, {0, -0.16f + lean * 0.5f, 0.66f}, {0.012f, 0.06f, 0.30f}, 0.012f);
            d = smoothUnion(d, ridge, 0.015f);
        }
        // Ears set back on the poll, leaf-thin from front to back.
        const float ey = -0.075f + lean;
        // Stretched about ey, the ear's own centre, so it gets thinner without moving.
        Vec3 e{m.x, ey + (q.y - ey) * 1.6f, q.z};
        Vec3 earBase{0.058f, ey, 0.94f}, earTip{0.082f, ey - 0.01f, 0.94f + 0.12f * s.ears};
        float ear = sdRoundCone(e, earBase, earTip, 0.04f, 0.011f) / 1.6f;
        // The hollow is taken from the ear before the ear joins the head, so it can't bite into
        // the skull. ears also sets the hollow's radius in z, which sdEllipsoid divides by, so it
        // must be above 0.
        ear = smoothSubtract(sdEllipsoid(m, earBase + Vec3{0.008f, 0.022f, 0.05f * s.ears}, {0.016f, 0.01f, 0.04f * s.ears}),
                             ear, 0.008f);
        d = smoothUnion(d, ear, 0.025f);
        // Jaw and brows.
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.05f + lean, 0.725f}, {0.085f, 0.12f, 0.055f}), 0.04f);
        d = smoothUnion(d, sdEllipsoid(m, {0.095f, 0.065f + lean, 0.91f}, {0.03f, 0.045f, 0.02f}), 0.025f);
        if (s.eyes > 0) {
            Vec3 eye{0.118f, 0.05f + lean, 0.875f};
            d = smoothSubtract(sdSphere(m, eye, 0.032f * s.eyes), d, 0.02f);
            // The ball is added after its socket is cut, or the cut would remove it again.
            d = smoothUnion(d, sdSphere(m, eye - Vec3{0.018f, 0, 0}, 0.024f * s.eyes), 0.006f);
            Vec3 t = tip + Vec3{0, lean, 0};
            d = smoothUnion(d, sdSphere(m, t + Vec3{0.045f, 0.035f, 0.02f}, 0.034f), 0.02f);
            d = smoothSubtract(sdSphere(m, t + Vec3{0.045f, 0.06f, 0.022f}, 0.021f * s.eyes), d, 0.01f);
            // This slot uses q, not m: at 0.2 to either side it runs right through the muzzle and
            // opens on both cheeks.
            d = smoothSubtract(sdRoundBox(q, t + Vec3{0, 0.06f, -0.04f}, {0.2f, 0.035f, 0.007f}, 0.005f), d, 0.008f);
        }
        // Keeps only what lies above 0.27, giving the neck a flat underside in place of the round
        // end of its cone.
        d = std::max(d, 0.27f - q.z);
        return toWorld(d, s);
    };
    // With ears 1 the tips end near 1.07, under the 1.12 given here. Longer ears have to stay
    // below the top of the box.
    return build(f, s, material, 1.12f);
}

// Follows the same path as horseHead but reads neither mane, crest, muzzle, lean nor pitch, and
// eyes only switches the carving on or off.
rm::MeshBuilder jackalHead(const HeadStyle& s, int material) {
    auto f = [s](Vec3 p) {
        Vec3 q = toReference(p, s);
        Vec3 m{mirrorX(q), q.y, q.z};
        float d = sdRoundCone(q, {0, -0.03f, 0.26f}, {0, -0.01f, 0.72f}, 0.15f, 0.10f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.0f, 0.80f}, {0.10f, 0.12f, 0.10f}), 0.05f);
        // The long, narrow snout.
        d = smoothUnion(d, sdRoundCone(q, {0, 0.06f, 0.80f}, {0, 0.31f, 0.735f}, 0.075f, 0.028f), 0.04f);
        // Tall ears, thin from front to back.
        Vec3 e{m.x, q.y * 2.2f, q.z};
        // Here y is stretched about 0, not about the ear's centre, so the y values are written 2.2
        // times too large: -0.09 stands for about -0.041 on the head.
        float ear = sdRoundCone(e, {0.05f, -0.09f, 0.86f}, {0.066f, -0.12f, 0.86f + 0.27f * s.ears}, 0.05f, 0.008f) / 2.2f;
        d = smoothUnion(d, ear, 0.02f);
        // The striped headdress falling behind the head to the shoulders.
        float nemes = sdEllipsoid(q, {0, -0.07f, 0.68f}, {0.175f, 0.085f, 0.17f});
        // Cuts away the front of the cloth at y = 0.01, leaving the face free.
        nemes = std::max(nemes, q.y - 0.01f);
        nemes += 0.005f * std::sin(q.z * 95);
        d = smoothUnion(d, nemes, 0.02f);
        if (s.eyes > 0) {
            // Almond eyes and a mouth line.
            d = smoothSubtract(sdEllipsoid(m, {0.09f, 0.07f, 0.835f}, {0.03f, 0.02f, 0.012f}), d, 0.008f);
            d = smoothSubtract(sdRoundBox(q, {0, 0.22f, 0.715f}, {0.2f, 0.09f, 0.004f}, 0.003f), d, 0.006f);
        }
        d = std::max(d, 0.27f - q.z);
        return toWorld(d, s);
    };
    return build(f, s, material, 1.15f);
}

// Reads the same style fields as jackalHead; the eyes have a fixed size.
rm::MeshBuilder llamaHead(const HeadStyle& s, int material) {
    auto f = [s](Vec3 p) {
        Vec3 q = toReference(p, s);
        Vec3 m{mirrorX(q), q.y, q.z};
        float neck = sdRoundCone(q, {0, -0.04f, 0.26f}, {0, 0.0f, 0.84f}, 0.14f, 0.085f);
        // Woven bands round the neck, as on the cloth of the highlands.
        neck -= 0.008f * std::max(0.0f, std::sin(q.z * 70)) * (q.z < 0.78f ? 1.0f : 0.0f);
        float d = smoothUnion(neck, sdEllipsoid(q, {0, 0.04f, 0.41f}, {0.15f, 0.13f, 0.14f}), 0.08f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.03f, 0.90f}, {0.085f, 0.11f, 0.08f}), 0.05f);
        d = smoothUnion(d, sdRoundCone(q, {0, 0.08f, 0.895f}, {0, 0.215f, 0.855f}, 0.072f, 0.05f), 0.04f);
        // Long ears curving forward like new moons.
        float ear = std::min(sdRoundCone(m, {0.045f, -0.02f, 0.95f}, {0.055f, -0.015f, 1.04f}, 0.03f, 0.022f),
                             sdRoundCone(m, {0.055f, -0.015f, 1.04f}, {0.05f, 0.02f, 0.95f + 0.17f * s.ears}, 0.022f,
                                         0.008f));
        // Both ear segments share the 0.022 sphere at z = 1.04, so a plain minimum joins them
        // without a gap and only the root needs smoothing.
        d = smoothUnion(d, ear, 0.02f);
        if (s.eyes > 0) {
            d = smoothSubtract(sdSphere(m, {0.088f, 0.06f, 0.915f}, 0.022f), d, 0.012f);
            d = smoothUnion(d, sdSphere(m, {0.074f, 0.06f, 0.915f}, 0.017f), 0.004f);
            d = smoothSubtract(sdRoundBox(q, {0, 0.24f, 0.84f}, {0.2f, 0.04f, 0.005f}, 0.003f), d, 0.006f);
        }
        d = std::max(d, 0.27f - q.z);
        return toWorld(d, s);
    };
    return build(f, s, material, 1.14f);
}

// polygonise gives a whole mesh one material, so head and eyes are separate fields, meshed one
// after the other and then merged.
rm::MeshBuilder alienHead(const HeadStyle& s, int material, int eyeMaterial) {
    auto head = [s](Vec3 p) {
        Vec3 q = toReference(p, s);
        float d = sdRoundCone(q, {0, -0.02f, 0.26f}, {0, 0.0f, 0.66f}, 0.06f, 0.045f);
        d = smoothUnion(d, sdEllipsoid(q, {0, 0.0f, 0.86f}, {0.16f, 0.15f, 0.15f}), 0.05f);
        d = smoothUnion(d, sdRoundCone(q, {0, 0.02f, 0.80f}, {0, 0.085f, 0.63f}, 0.12f, 0.035f), 0.06f);
        d = std::max(d, 0.27f - q.z);
        return toWorld(d, s);
    };
    // Large slanted eyes, set into the face.
    auto eyes = [s](Vec3 p) {
        Vec3 q = toReference(p, s);
        Vec3 m{mirrorX(q) - 0.068f, q.y - 0.112f, q.z - 0.79f};
        const float a = 0.55f, c = std::cos(a), sn = std::sin(a);
        // Turns the eye by 0.55 radians, about 32 degrees, so that its outer end is the higher
        // one; the fold in x mirrors this for the other eye.
        Vec3 r{m.x * c + m.z * sn, m.y, -m.x * sn + m.z * c};
        // Turned to follow the curve of the face.
        Vec3 t{r.x * 0.9f - r.y * 0.45f, r.x * 0.45f + r.y * 0.9f, r.z};
        return toWorld(sdEllipsoid(t, {0, 0, 0}, {0.058f, 0.022f, 0.03f}), s);
    };
    rm::MeshBuilder m = build(head, s, material, 1.03f);
    // The eyes are small, so they get a tighter box and cells of 0.7 times the size.
    append(m, polygonise(eyes, {-0.2f * s.scale, 0, s.neckBase + 0.3f * s.scale},
                         {0.2f * s.scale, 0.3f * s.scale, s.neckBase + 0.75f * s.scale}, s.cell * 0.7f * s.scale,
                         eyeMaterial));
    return m;
}

} // namespace pm::meshes
