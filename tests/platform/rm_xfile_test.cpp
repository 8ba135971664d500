// DirectX .x text files: reading, writing and malformed input.
#include <gtest/gtest.h>

#include "platform/rm/xfile.h"

using namespace pm::rm;

namespace {

// The sample mixes a template and a comment, which add nothing to the mesh, with a material
// defined at the top level and used by name through {Red}, and a quad of two triangles inside a
// frame. The last row of the matrix moves the quad by 10 along x. The frame name test looks up "
// Mesh Quad" to splice text in before it, so that spelling and its indent must stay.
const char* kCube = R"(xof 0303txt 0032
template Vector { <3d82ab5e-62da-11cf-ab39-0020af71e433> FLOAT x; FLOAT y; FLOAT z; }
// a comment
Material Red { 1.0;0.0;0.0;1.0;; 20.0; 1.0;1.0;1.0;; 0.0;0.0;0.0;; TextureFilename { "red.ppm"; } }
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
  Mesh Quad {
    4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;
    2; 3;0,1,2;, 3;0,2,3;;
    MeshMaterialList { 1; 2; 0,0;; {Red} }
  }
}
)";

} // namespace

TEST(RmXFile, ReadsMeshesMaterialsAndFrameTransforms) {
    auto r = parseXFile(kCube);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->vertices.size(), 4u);
    ASSERT_EQ(r->triangles.size(), 2u);
    // Frame matrices are applied to the vertices: the file gives x = 1 for this corner and the
    // frame adds 10, so 11 comes out.
    EXPECT_FLOAT_EQ(r->vertices[1].position.x, 11.0f);
    ASSERT_EQ(r->materials.size(), 1u);
    EXPECT_FLOAT_EQ(r->materials[0].power, 20.0f);
    EXPECT_EQ(r->triangles[1].material, 0);
    // The file name stands in the Red material, which the mesh only refers to, so this also shows
    // that the reference was resolved.
    EXPECT_EQ(r->texture, "red.ppm");
    // Normals were made since the file has none.
    EXPECT_NEAR(length(r->vertices[0].normal), 1.0f, 1e-5f);
}

TEST(RmXFile, FrameNamesAreGivenInFileOrderNestedOnesToo) {
    // A replace of length 0 is an insertion, so Inner and its unnamed child land inside Root,
    // ahead of the mesh.
    const std::string nested = std::string(kCube).replace(std::string(kCube).find("  Mesh Quad"), 0,
                                                         "  Frame Inner { Frame { } }\n");
    std::vector<std::string> names;
    auto r = parseXFile(nested, &names);
    ASSERT_TRUE(r.ok()) << r.error();
    // Parents come before their children, and a frame without a name still takes its place in the
    // list, as an empty string.
    EXPECT_EQ(names, (std::vector<std::string>{"Root", "Inner", ""}));
    std::vector<std::string> none;
    EXPECT_FALSE(parseXFile("xof 0303txt 0032\nFrame Broken {", &none).ok());
}

TEST(RmXFile, WrittenFileReadsBackTheSame) {
    MeshBuilder m;
    // Vertex 3 alone has a nonzero z and a nonzero normal x, and u takes the values 0, 1, 0 and
    // 0.5, so the comparison below can notice fields that were dropped or vertices that moved.
    m.vertices = {{{0, 0, 0}, {0, 0, -1}, 0, 0}, {{1, 0, 0}, {0, 0, -1}, 1, 0}, {{0, 1, 0}, {0, 0, -1}, 0, 1},
                  {{0, 0, 1}, {1, 0, 0}, 0.5f, 0.5f}};
    m.addPolygon({0, 1, 2}, 0);
    m.addPolygon({0, 2, 3}, 1);
    m.materials = {Material{{0.5f, 0.25f, 0.125f, 1}, 50}, Material{{1, 1, 1, 1}, 5}};
    m.texture = "water.ppm";
    std::string text = writeXFile(m, "Piece");
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    auto r = parseXFile(text);
    ASSERT_TRUE(r.ok()) << r.error();
    // The counts must agree before the loop, which indexes both meshes by the same i.
    ASSERT_EQ(r->vertices.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_NEAR(r->vertices[i].position.z, m.vertices[i].position.z, 1e-5f);
        EXPECT_NEAR(r->vertices[i].normal.x, m.vertices[i].normal.x, 1e-5f);
        EXPECT_NEAR(r->vertices[i].u, m.vertices[i].u, 1e-5f);
    }
    ASSERT_EQ(r->triangles.size(), 2u);
    EXPECT_EQ(r->triangles[1].material, 1);
    EXPECT_NEAR(r->materials[0].diffuse.g, 0.25f, 1e-4f);
    EXPECT_EQ(r->texture, "water.ppm");
}

TEST(RmXFile, MalformedFilesGiveAnErrorNotACrash) {
    const std::string head = "xof 0303txt 0032\n";
    // This vertex block is complete, with 0 to 2 as its valid indices, so the cases built on it
    // fail in the part that follows it.
    const std::string tri = "3; 0;0;0;, 1;0;0;, 0;1;0;;\n";
    // The message is a fragment that the error must contain. A case that fails for some other
    // reason than the one it was written for therefore does not pass.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "not a DirectX file"},
        {"binary", "xof 0303bin 0032\n....", "only text"},
        {"no mesh", head + "template T { <1-2> }\n", "no mesh"},
        {"truncated vertices", head + "Mesh { 3; 0;0;0;, 1;0;", "expected a number"},
        {"face index out of range", head + "Mesh { " + tri + "1; 3;0,1,7;; }", "missing vertex"},
        {"two-sided face", head + "Mesh { " + tri + "1; 2;0,1;; }", "three vertices"},
        {"negative count", head + "Mesh { -3; }", "out of range"},
        {"huge count", head + "Mesh { 99999999999; }", "out of range"},
        {"fractional count", head + "Mesh { 2.5; }", "out of range"},
        {"missing brace", head + "Mesh Name 3;", "expected '{'"},
        {"unclosed mesh", head + "Mesh { " + tri + "1; 3;0,1,2;;", "unexpected end of file"},
        {"unterminated string", head + "Mesh { " + tri + "1; 3;0,1,2;; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; "
                                        "TextureFilename { \"abc", "unterminated"},
        {"material index out of range", head + "Mesh { " + tri + "1; 3;0,1,2;; MeshMaterialList { 1; 1; 4;; } }",
         "missing material"},
        {"unknown material", head + "Mesh { " + tri + "1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; {Nope} } }",
         "unknown material"},
        {"normals not matching", head + "Mesh { " + tri + "1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, "
                                         "3;0,0,0;; } }", "do not match"},
        {"texture coords not matching", head + "Mesh { " + tri + "1; 3;0,1,2;; MeshTextureCoords { 1; 0;0;; } }",
         "do not match"},
        {"deep nesting", head + std::string(200, '{'), "expected an object"},
        {"deep nesting in data", head + "Mesh { " + tri + "1; 3;0,1,2;; Extra " + std::string(100, '{'),
         "nested too deep"},
    };
    for (const Case& c : cases) {
        auto r = parseXFile(c.text);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.name << ": " << r.error();
    }
    EXPECT_FALSE(loadXFile("/nonexistent/board.x").ok());
}
