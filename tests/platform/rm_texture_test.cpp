// Textures: PPM and BMP pictures, the mono model's colour reduction, the
// textures a mesh file names beside it, and the chrome wrap's sphere map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "platform/gdi/bmpcodec.h"
#include "platform/rm/chromewrap.h"
#include "platform/rm/texture.h"
#include "platform/rm/xfile.h"

using namespace pm::rm;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A folder of its own for each test process.
std::filesystem::path scratch(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("rm_texture_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

} // namespace

TEST(RmTexture, ReadsBinaryAndTextPixmaps) {
    // 2x1: red then blue; the text one has a comment and a maximum of 15.
    std::string binary = "P6\n2 1\n255\n";
    binary += std::string("\xFF\x00\x00\x00\x00\xFF", 6);
    auto b = readPpm(bytesOf(binary));
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ(b->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(b->pixel(1, 0), qRgb(0, 0, 255));
    auto t = readPpm(bytesOf("P3\n# two pixels\n2 1 15\n15 0 0   0 0 15\n"));
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(t->pixel(1, 0), qRgb(0, 0, 255));
    // Sixteen-bit samples are big-endian.
    std::string wide = "P6 1 1 65535\n";
    wide += std::string("\xFF\xFF\x80\x00\x00\x00", 6);
    auto w = readPpm(bytesOf(wide));
    ASSERT_TRUE(w.ok()) << w.error();
    EXPECT_EQ(w->pixel(0, 0), qRgb(255, 128, 0));
}

TEST(RmTexture, MalformedPixmapsGiveAnError) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"not a pixmap", "P5\n1 1\n255\n\x00", "not a PPM"},
        {"empty", "", "not a PPM"},
        {"no size", "P6\n", "damaged"},
        {"zero width", "P6\n0 4\n255\n", "bad size"},
        {"huge", "P6\n100000 100000\n255\n", "bad size"},
        {"maximum zero", "P6\n1 1\n0\n\x01\x01\x01", "maximum"},
        {"maximum too big", "P3\n1 1\n70000\n1 1 1", "maximum"},
        {"cut short", "P6\n2 2\n255\nabc", "cut short"},
        {"text cut short", "P3\n2 1\n255\n1 2 3 4", "cut short"},
        {"no separator", "P6\n1 1\n255", "damaged"},
    };
    for (const Case& c : cases) {
        auto r = readPpm(bytesOf(c.text));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.name << ": " << r.error();
    }
    EXPECT_FALSE(loadTexture("/nonexistent/wood.bmp").ok());
    EXPECT_FALSE(textureFromBytes(bytesOf("BM broken"), "broken.bmp").ok());
}

TEST(RmTexture, ReductionKeepsTheAskedNumberOfColours) {
    QImage ramp(64, 16, QImage::Format_RGBA8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) ramp.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
    auto distinct = [](const QImage& img) {
        std::set<QRgb> s;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) s.insert(img.pixel(x, y));
        return s.size();
    };
    const QImage four = reduceColors(ramp, 4, false);
    EXPECT_LE(distinct(four), 4u);
    EXPECT_GE(distinct(four), 3u);
    // The ends of the ramp stay near their own colours.
    EXPECT_LT(qRed(four.pixel(0, 0)), 64);
    EXPECT_GT(qRed(four.pixel(63, 0)), 192);
    // Dithering mixes neighbouring colours along a row where the plain
    // reduction gives long runs of one colour.
    const QImage dithered = reduceColors(ramp, 4, true);
    EXPECT_LE(distinct(dithered), 4u);
    auto changes = [](const QImage& img) {
        int n = 0;
        for (int x = 1; x < img.width(); ++x) n += img.pixel(x, 0) != img.pixel(x - 1, 0);
        return n;
    };
    EXPECT_GT(changes(dithered), changes(four));
    // A picture of two colours keeps both exactly.
    QImage two(2, 1, QImage::Format_RGBA8888);
    two.setPixel(0, 0, qRgb(200, 10, 10));
    two.setPixel(1, 0, qRgb(10, 10, 200));
    const QImage kept = reduceColors(two, 64, false);
    EXPECT_NEAR(qRed(kept.pixel(0, 0)), 200, 4);
    EXPECT_NEAR(qBlue(kept.pixel(1, 0)), 200, 4);
}

TEST(RmTexture, MeshFilesFindTheirTexturesBesideThem) {
    const auto root = scratch("beside");
    const auto dir = root / "set";
    std::filesystem::create_directories(dir / "Tex");
    QImage wood(4, 4, QImage::Format_RGB32);
    wood.fill(qRgb(150, 90, 40));
    ASSERT_TRUE(pm::gdi::writeBmpFile((dir / "Tex" / "wood.bmp").string(), wood).ok());
    write(dir / "marble.ppm", "P6 1 1 255\n\xF0\xF0\xF0");
    write(root / "outside.ppm", "P6 1 1 255\n\x10\x10\x10");
    // Three materials: a subfolder name in another case, a plain name, and
    // one that climbs out of the folder and is not followed.
    write(dir / "board.x", R"(xof 0303txt 0032
Mesh Board {
  3; 0;0;0;, 1;0;0;, 0;1;0;;
  3; 3;0,1,2;, 3;0,2,1;, 3;1,0,2;;
  MeshTextureCoords { 3; 0;0;, 1;0;, 0;1;; }
  MeshMaterialList { 3; 3; 0,1,2;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "TEX\Wood.BMP"; } }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "marble.ppm"; } }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "../outside.ppm"; } }
  }
}
)");
    auto mesh = loadXFile((dir / "board.x").string(), texturesBeside((dir / "board.x").string()));
    ASSERT_TRUE(mesh.ok()) << mesh.error();
    ASSERT_EQ(mesh->materials.size(), 3u);
    EXPECT_EQ(mesh->materials[0].textureName, "TEX\\Wood.BMP");
    ASSERT_TRUE(mesh->materials[0].textureImage);
    EXPECT_EQ(mesh->materials[0].textureImage->image.pixel(1, 1), qRgb(150, 90, 40));
    ASSERT_TRUE(mesh->materials[1].textureImage);
    EXPECT_EQ(mesh->materials[1].textureImage->image.pixel(0, 0), qRgb(240, 240, 240));
    EXPECT_FALSE(mesh->materials[2].textureImage);
    EXPECT_FLOAT_EQ(mesh->vertices[1].u, 1.0f);
    // Without a loader the names stay and nothing is loaded.
    auto plain = loadXFile((dir / "board.x").string());
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->materials[0].textureImage);
    std::filesystem::remove_all(root);
}

TEST(RmTexture, EachMaterialWritesItsOwnTexture) {
    MeshBuilder m;
    m.vertices = {{{0, 0, 0}, {0, 0, -1}, 0, 0}, {{1, 0, 0}, {0, 0, -1}, 1, 0}, {{0, 1, 0}, {0, 0, -1}, 0, 1}};
    m.addPolygon({0, 1, 2}, 0);
    m.addPolygon({0, 2, 1}, 1);
    Material light, dark;
    light.textureName = "light.bmp";
    dark.textureName = "dark.bmp";
    m.materials = {light, dark};
    auto r = parseXFile(writeXFile(m, "Squares"));
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0].textureName, "light.bmp");
    EXPECT_EQ(r->materials[1].textureName, "dark.bmp");
    EXPECT_FLOAT_EQ(r->vertices[2].v, 1.0f);
}

TEST(RmTexture, ChromeWrapMapsTheReflectionAsASphereMap) {
    // The wrap of the designs: pole along the camera's up, v along its back.
    ChromeWrap w;
    w.direction = {0, 1, 0};
    w.up = {0, 0, -1};
    w.scaleV = -1;
    Transform camera; // the camera's axes are the scene's
    float u, v;
    // Reflected straight up (the pole): the centre of the picture.
    w.map(camera, {0, 1, 0}, u, v);
    EXPECT_NEAR(u, 0.5f, 1e-5f);
    EXPECT_NEAR(v, -0.5f, 1e-5f);
    // Reflected back at the viewer (-z, the wrap's up): m = 2 * sqrt(2).
    w.map(camera, {0, 0, -1}, u, v);
    EXPECT_NEAR(u, 0.5f, 1e-5f);
    EXPECT_NEAR(v, -(1 / (2 * std::sqrt(2.0f)) + 0.5f), 1e-5f);
    // A turned camera turns the map with it.
    Transform turned;
    turned.axes = axesFromDirUp({1, 0, 0}, {0, 1, 0});
    w.map(turned, turned.rotate({0, 0, -1}), u, v);
    EXPECT_NEAR(v, -(1 / (2 * std::sqrt(2.0f)) + 0.5f), 1e-5f);
}
