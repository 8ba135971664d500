/*
 * Builds the case, hands and button of the clock from slabs, boxes and lathes, then writes each as
 * its own .x file. The builders append to one mesh, note where the vertex list stood, and turn or
 * shift just the vertices added since. Faces carry bare material numbers, which get a meaning only
 * in writeClockMeshes, where each mesh meets a list of finishes in the same order. Hands and
 * button are built round their own origin, apart from the body.
 */
#include "tools/meshes/clockmeshes.h"

#include <cmath>
#include <fstream>

#include "tools/meshes/designs.h"
#include "tools/meshes/parts.h"
#include "tools/meshes/pictureshop.h"
#include "tools/meshes/xwriter.h"

namespace pm::meshes {

using rm::Vec3;

namespace {

// These are the body's material numbers, so their order must match the finish list given with
// clockBody() below: 0 takes the dark wood, 3 the brass picture, 4 the red.
enum : int { kWood, kFace, kInk, kBrass, kFlag, kSteel };
// The bezel reaches 0.15 beyond the dial radius, to 1.41, so the two rings stay 0.2 clear of the
// middle on either side and end at 3.02, inside the case's 3.3.
constexpr float kDialX = 1.61f, kDialRadius = 1.26f;

// A lathe about z, laid to face +y (its axis turned from z to y).
void addUpright(rm::MeshBuilder& m, const Profile& p, Vec3 at, int material) {
    // Taken before the lathe is added, so that parts already in the mesh stay where they are.
    size_t first = m.vertices.size();
    addLathe(m, p, 28, material);
    // Turn first, then shift: the other way round would swing the offset about the x axis as well.
    rotateX(m, first, -kPi / 2);
    shift(m, first, at);
}

void addDial(rm::MeshBuilder& m, float cx) {
    size_t first = m.vertices.size();
    addLathe(m, ProfileBuilder().to(0, -0.03f).to(kDialRadius, -0.03f).to(kDialRadius, 0).to(0, 0).done(), 48, kFace);
    // The bezel: a rounded ring standing proud of the face.
    addLathe(m,
             ProfileBuilder().to(kDialRadius - 0.02f, 0).arc(kDialRadius + 0.07f, 0.04f, 0.08f, 180, 0, 8)
                 .to(kDialRadius + 0.15f, -0.03f).done(),
             48, kBrass);
    // Only the disc and bezel move here. The marks get cx from their own transform and the flag
    // has it in its outline, so a later shift would move them twice.
    shift(m, first, {cx, 0, 0});
    // Minute marks, and bold bars at the hours.
    for (int i = 0; i < 60; ++i) {
        // Every quarter is also an hour, so quarter has to be tested first below: i = 15 gives
        // length 0.24, i = 5 gives 0.17, i = 7 gives 0.07.
        const bool hour = i % 5 == 0, quarter = i % 15 == 0;
        const float len = quarter ? 0.24f : hour ? 0.17f : 0.07f, w = quarter ? 0.035f : hour ? 0.025f : 0.008f;
        size_t f = m.vertices.size();
        // Each mark is built at twelve o'clock with its outer end at 1.18, then turned about the
        // dial's centre by 6 degrees per minute.
        addBox(m, {-w, kDialRadius - 0.08f - len, 0}, {w, kDialRadius - 0.08f, 0.008f}, kInk);
        transform(m, f, {1, 1, 1}, 2 * kPi * static_cast<float>(i) / 60, {cx, 0, 0});
    }
    // The flag that falls when the time is up, hanging left of twelve.
    addSlab(m, {{cx - 0.05f, 1.0f}, {cx + 0.03f, 0.98f}, {cx - 0.02f, 0.72f}}, 0.01f, 0.03f, kFlag);
}

} // namespace

rm::MeshBuilder clockBody() {
    rm::MeshBuilder m;
    // The case: a broad front tapering to a ridge on top, with a cornice and a plinth.
    addSlab(m, {{-3.3f, -1.5f}, {3.3f, -1.5f}, {3.3f, 1.3f}, {2.9f, 1.8f}, {-2.9f, 1.8f}, {-3.3f, 1.3f}}, -1.9f,
            -0.02f, kWood);
    // The cornice runs forward to z = 0.04, past the case front at -0.02.
    addSlab(m, {{-3.0f, 1.72f}, {3.0f, 1.72f}, {2.92f, 1.86f}, {-2.92f, 1.86f}}, -1.96f, 0.04f, kWood);
    addRoundBox(m, {0, -1.6f, -0.95f}, {3.45f, 0.12f, 1.06f}, 0.05f, kWood);
    for (int side = -1; side <= 1; side += 2)
        for (int back = 0; back < 2; ++back)
            addRoundBox(m, {side * 3.1f, -1.76f, back ? -1.75f : -0.15f}, {0.22f, 0.05f, 0.16f}, 0.03f, kInk);
    // The disc's back at z = -0.03 lies behind the case front at -0.02, so no gap opens between
    // them.
    addDial(m, -kDialX);
    addDial(m, kDialX);
    // A maker's plate between the dials and the buttons' seats on top.
    addRoundBox(m, {0, -0.95f, 0.0f}, {0.32f, 0.12f, 0.02f}, 0.015f, kBrass);
    for (int side = -1; side <= 1; side += 2)
        addUpright(m, ProfileBuilder().to(0, 0).to(0.16f, 0).to(0.16f, 0.02f).curve(0.15f, 0.06f, 0.1f, 0.07f, 3)
                          .to(0, 0.07f).done(),
                   {side * 0.35f, 1.84f, -0.95f}, kBrass);
    return m;
}

rm::MeshBuilder hourHand() {
    rm::MeshBuilder m;
    // The tip at 0.70 stops short of the hour bars, which begin at 1.01; the short tail lies
    // behind the pivot at the origin.
    addSlab(m, {{0, -0.16f}, {0.05f, -0.06f}, {0.065f, 0.28f}, {0, 0.70f}, {-0.065f, 0.28f}, {-0.05f, -0.06f}}, 0,
            0.02f, 0);
    addLathe(m, ProfileBuilder().to(0, 0).to(0.08f, 0).to(0.08f, 0.03f).to(0, 0.035f).done(), 20, 0);
    return m;
}

rm::MeshBuilder minuteHand() {
    rm::MeshBuilder m;
    // The tip at 1.07 ends just inside the minute marks, whose inner ends are at 1.11.
    addSlab(m, {{0, -0.2f}, {0.035f, -0.06f}, {0.04f, 0.3f}, {0, 1.07f}, {-0.04f, 0.3f}, {-0.035f, -0.06f}}, 0,
            0.018f, 0);
    addLathe(m, ProfileBuilder().to(0, 0).to(0.06f, 0).to(0.06f, 0.025f).to(0, 0.03f).done(), 20, 0);
    return m;
}

rm::MeshBuilder clockButton() {
    rm::MeshBuilder m;
    addUpright(m, ProfileBuilder().to(0, 0).to(0.055f, 0).to(0.055f, 0.2f).to(0, 0.2f).done(), {0, 0, 0}, 1);
    // The cap starts at 0.19, a little below the stem's top at 0.2, so the two overlap instead of
    // meeting edge to edge.
    addUpright(m,
               ProfileBuilder().to(0, 0.19f).to(0.11f, 0.19f).arc(0.11f, 0.23f, 0.04f, -90, 90, 5)
                   .curve(0.08f, 0.33f, 0, 0.335f, 4).done(),
               {0, 0, 0}, 0);
    return m;
}

bool writeClockMeshes(const std::filesystem::path& folder) {
    // Throws if the folder can't be made, so that failure doesn't come back as false.
    std::filesystem::create_directories(folder);
    PictureShop shop(folder);
    auto write = [&](rm::MeshBuilder mesh, const char* file, const char* frame, const std::vector<Finish>& finishes) {
        std::vector<std::string> names;
        // Dressing comes before writing because it fills the names that writeFramedX takes. The
        // file is written even when dressing fails, and the result is then false.
        bool ok = shop.dress(mesh, finishes, "", names);
        std::ofstream out(folder / file, std::ios::binary);
        out << writeFramedX(mesh, frame, names);
        return ok && static_cast<bool>(out);
    };
    const Finish steel = plain({0.07f, 0.07f, 0.08f, 1}, 60, 0.5f);
    bool ok = write(clockBody(), "clock01.x", "Clock",
                    {pictured({"case.bmp", Surface::DarkWood, 91, {0, 0, 0, 0}, 256}, 40, 0.35f),
                     plain({0.96f, 0.94f, 0.86f, 1}, 10, 0.1f), plain({0.06f, 0.06f, 0.07f, 1}, 10, 0.1f),
                     pictured({"brass.bmp", Surface::Gold, 92, {0, 0, 0, 0}, 128}, 70, 0.8f),
                     plain({0.85f, 0.08f, 0.06f, 1}, 30, 0.3f), steel});
    // The call stands before ok, so a failed file doesn't keep the later ones from being written.
    ok = write(hourHand(), "cheure.x", "HourHand", {steel}) && ok;
    ok = write(minuteHand(), "cminute.x", "MinuteHand", {steel}) && ok;
    ok = write(clockButton(), "clocbout.x", "Button",
               {plain({0.12f, 0.10f, 0.09f, 1}, 50, 0.5f),
                pictured({"steel.bmp", Surface::Steel, 93, {0, 0, 0, 0}, 128}, 70, 0.7f)}) &&
         ok;
    return ok;
}

} // namespace pm::meshes
