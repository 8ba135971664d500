/*
 * Reads text .x mesh files into a single MeshBuilder and writes a MeshBuilder back out as such
 * text. Lexer cuts the text into tokens and Parser walks them by recursive descent, looking one
 * token ahead in tok_. Nested frames hand their combined transform down, so the vertices of the
 * meshes inside them land in one common space in out_. A mesh is first read whole into local
 * arrays, checked, and then merged by append. Failures travel up as false with the first message
 * kept in error_, which run turns into a failed Result. A named material has to come before the
 * mesh that refers to it, because names are looked up while reading.
 */
#include "platform/rm/xfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace pm::rm {
namespace {

constexpr size_t kMaxFileBytes = 64u << 20;
// Upper bound for counts read from the file. It is tested before a vector is resized to the count,
// so a short file cannot ask for an enormous allocation.
constexpr long kMaxCount = 1'000'000;
// Frames, meshes and materials recurse through object, so this also bounds the call stack.
constexpr int kMaxDepth = 32;
constexpr long kMaxPolygonSides = 256;

// One lexical unit. An End token with empty text is the normal end of input; an End token with
// text carries an error message, which advance moves into error_.
struct Token {
    enum Kind { Word, Number, String, Open, Close, End } kind = End;
    std::string text;
    int line = 0;
};

// Splits the text into words, numbers, strings and braces; ';' and ',' only
// separate, since the counts in the file say how many values follow.
class Lexer {
public:
    // Only a view is kept, so the text must outlive the lexer. Token texts are copies and stay
    // valid after it.
    explicit Lexer(std::string_view s) : s_(s) {}

    Token next() {
        skip();
        Token t;
        t.line = line_;
        // The token still has its default kind End here, and further calls at the end of the text
        // give the same result.
        if (i_ >= s_.size()) return t;
        char c = s_[i_];
        if (c == '{' || c == '}') {
            ++i_;
            t.kind = c == '{' ? Token::Open : Token::Close;
            return t;
        }
        if (c == '"') {
            size_t end = s_.find('"', i_ + 1);
            if (end == std::string_view::npos) {
                // Reported as End so that loops waiting for the end or for a brace stop. Moving i_
                // to the end of the text makes later calls return End as well.
                t.kind = Token::End;
                t.text = "unterminated string";
                i_ = s_.size();
                return t;
            }
            t.kind = Token::String;
            // The text between the quotes is taken as it stands, without escape handling, so a
            // backslash in a texture path survives.
            t.text = std::string(s_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
            return t;
        }
        // skip has removed blanks, ';' and ',', and braces and quotes were handled above, so at
        // least one character is taken here and the lexer moves forward.
        size_t start = i_;
        while (i_ < s_.size() && !isSeparator(s_[i_])) ++i_;
        t.text = std::string(s_.substr(start, i_ - start));
        char* endp = nullptr;
        std::strtod(t.text.c_str(), &endp);
        // A number only if strtod consumes the whole word: "1.5" is a Number, while "1.5a" or
        // "Cube01" is a Word.
        t.kind = (endp && *endp == 0 && !t.text.empty()) ? Token::Number : Token::Word;
        return t;
    }

private:
    static bool isSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',' || c == '{' ||
               c == '}' || c == '"';
    }
    void skip() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            // Counted here for blank lines and for lines ending in a comment alike, because the
            // comment loop below stops in front of the newline and leaves it to the next round.
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',') {
                // Treating ';' and ',' as blanks means "1;2;3;," and "1 2 3" give the same tokens,
                // so files that differ in their separators read alike.
                ++i_;
            } else if (c == '#' || (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/')) {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else {
                break;
            }
        }
    }
    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
};

// Materials defined outside a material list, keyed by object name. Both maps are filled together
// in object, so a name found in named also has an entry in textures, possibly an empty one. A
// later definition of the same name replaces the earlier one.
struct Materials {
    std::map<std::string, Material> named;
    std::map<std::string, std::string> textures;
};

// Calling convention: object is entered with tok_ just after the type word. skipBody, frame,
// material and mesh are entered with the '{' already consumed and consume the matching '}'
// themselves. Methods that return false have left a message in error_. A parser serves one run,
// since run moves out_ away.
class Parser {
public:
    Parser(std::string_view text, std::vector<std::string>* frameNames) : lex_(text), frames_(frameNames) {
        // Loads the first token, since the methods expect tok_ to hold the next unread one.
        advance();
    }

    Result<MeshBuilder> run() {
        while (tok_.kind != Token::End) {
            if (tok_.kind != Token::Word) return error("expected an object name");
            // Copied because advance overwrites tok_.
            std::string type = tok_.text;
            advance();
            if (!object(type, Transform{}, 0)) return error(error_);
        }
        // An unterminated string arrives as an End token and ends the loop like a normal end of
        // file; only error_ tells the two apart.
        if (!error_.empty()) return error(error_);
        // Vertices are added only for corners of faces, so a file whose meshes have no faces ends
        // here too.
        if (out_.vertices.empty()) return fail("no mesh in the file");
        return std::move(out_);
    }

private:
    void advance() {
        tok_ = lex_.next();
        if (tok_.kind == Token::End && !tok_.text.empty()) error_ = tok_.text;
    }
    Error error(const std::string& what) const {
        // A message already in error_ wins over the caller's more general one. The line is that of
        // the token being looked at, which may be the one after the offending value.
        return fail("line " + std::to_string(tok_.line) + ": " + (error_.empty() ? what : error_));
    }
    bool failWith(const std::string& what) {
        // The first failure is kept, so "unterminated string" is not replaced by the "expected
        // ..." that follows from it.
        if (error_.empty()) error_ = what;
        return false;
    }
    bool number(double& v) {
        if (tok_.kind != Token::Number) return failWith("expected a number");
        v = std::strtod(tok_.text.c_str(), nullptr);
        advance();
        return true;
    }
    bool count(long& n, long max) {
        double v;
        if (!number(v)) return false;
        // max itself is allowed. Comparing with the truncated value refuses fractions: 3.0 passes
        // as 3, while 2.5 fails because 2.5 != 2.
        if (v < 0 || v > max || v != static_cast<long>(v)) return failWith("count out of range");
        n = static_cast<long>(v);
        return true;
    }
    bool vec(int n, float* out) {
        for (int i = 0; i < n; ++i) {
            double v;
            if (!number(v)) return false;
            out[i] = static_cast<float>(v);
        }
        return true;
    }

    // An object body after its type: optional name, optional GUID, '{' ... '}'.
    bool object(const std::string& type, const Transform& xf, int depth) {
        // Depth 0 is the top level; depth 32 is still accepted and 33 fails.
        if (depth > kMaxDepth) return failWith("objects nested too deep");
        std::string name;
        if (tok_.kind == Token::Word) {
            name = tok_.text;
            advance();
        }
        if (tok_.kind != Token::Open) return failWith("expected '{' after " + type);
        advance();
        // A template declares the layout of a type and holds no mesh data, and its body does not
        // follow the value layout the other branches expect.
        if (type == "template") return skipBody(depth);
        if (type == "Frame") {
            // Recorded before the body is read, so parents come before their children. An unnamed
            // frame adds an empty string, and names gathered before a failure stay in the caller's
            // vector.
            if (frames_) frames_->push_back(name);
            return frame(xf, depth);
        }
        if (type == "Mesh") return mesh(xf, depth);
        if (type == "Material") {
            Material m;
            std::string texture;
            if (!material(m, texture, depth)) return false;
            m.textureName = texture;
            materials_.named[name] = m;
            materials_.textures[name] = texture;
            return true;
        }
        // Types not handled above are stepped over by matching braces, so files with extra objects
        // still load.
        return skipBody(depth);
    }

    bool skipBody(int depth) {
        // The opening brace is already consumed, hence the start at 1. Nesting is counted in a
        // loop rather than by recursion, and the enclosing depth is added so that both share one
        // limit.
        int level = 1;
        while (level > 0) {
            if (tok_.kind == Token::End) return failWith("unexpected end of file");
            if (tok_.kind == Token::Open && ++level + depth > kMaxDepth) return failWith("objects nested too deep");
            if (tok_.kind == Token::Close) --level;
            advance();
        }
        return true;
    }

    bool close() {
        if (tok_.kind != Token::Close) return failWith("expected '}'");
        advance();
        return true;
    }

    bool frame(const Transform& outer, int depth) {
        // Objects that come before the matrix in the frame are placed with the outer transform
        // alone.
        Transform xf = outer;
        while (tok_.kind != Token::Close) {
            if (tok_.kind == Token::End) return failWith("unexpected end of file");
            if (tok_.kind != Token::Word) return failWith("expected an object in a frame");
            std::string type = tok_.text;
            advance();
            if (type == "FrameTransformMatrix") {
                if (tok_.kind != Token::Open) return failWith("expected '{'");
                advance();
                float m[16];
                if (!vec(16, m) || !close()) return false;
                Transform local;
                // The file stores the matrix by rows for row vectors: elements 0-2, 4-6 and 8-10
                // are the axes and 12-14 the translation. The fourth column (3, 7, 11, 15) is read
                // but dropped, as Transform has no place for it.
                local.axes = {Vec3{m[0], m[1], m[2]}, Vec3{m[4], m[5], m[6]}, Vec3{m[8], m[9], m[10]}};
                local.origin = {m[12], m[13], m[14]};
                // Composed from outer and not from xf, so a second matrix in the same frame
                // replaces the first instead of adding to it. With unrotated axes, an outer origin
                // of (10, 0, 0) and a local one of (0, 5, 0) give (10, 5, 0).
                xf = outer.compose(local);
            } else if (!object(type, xf, depth + 1)) {
                return false;
            }
        }
        return close();
    }

    bool material(Material& m, std::string& texture, int depth) {
        // In file order: diffuse with alpha (0-3), power (4), specular (5-7), emissive (8-10). The
        // last two have no alpha in the file and get 1 below.
        float f[11];
        if (!vec(4, &f[0]) || !vec(1, &f[4]) || !vec(3, &f[5]) || !vec(3, &f[8])) return false;
        m.diffuse = {f[0], f[1], f[2], f[3]};
        m.power = f[4];
        m.specular = {f[5], f[6], f[7], 1};
        m.emissive = {f[8], f[9], f[10], 1};
        while (tok_.kind != Token::Close) {
            if (tok_.kind == Token::End) return failWith("unexpected end of file");
            if (tok_.kind != Token::Word) return failWith("expected an object in a material");
            std::string type = tok_.text;
            advance();
            // Both spellings are accepted.
            if (type == "TextureFilename" || type == "TextureFileName") {
                if (tok_.kind != Token::Open) return failWith("expected '{'");
                advance();
                if (tok_.kind != Token::String) return failWith("expected a texture file name");
                texture = tok_.text;
                advance();
                if (!close()) return false;
            } else if (!object(type, Transform{}, depth + 1)) {
                return false;
            }
        }
        return close();
    }

    // Reads a face count and then, for each face, its corner count and indices. It serves
    // positions and normals alike; vertexCount is the length of the array the indices point into.
    // As each index is checked here, append can use them without further tests.
    bool faces(long vertexCount, std::vector<std::vector<uint32_t>>& out) {
        long n;
        if (!count(n, kMaxCount)) return false;
        out.resize(n);
        for (auto& f : out) {
            long k;
            if (!count(k, kMaxPolygonSides)) return false;
            if (k < 3) return failWith("a face needs three vertices");
            f.resize(k);
            for (auto& i : f) {
                long v;
                if (!count(v, kMaxCount)) return false;
                if (v >= vertexCount) return failWith("face refers to a missing vertex");
                i = static_cast<uint32_t>(v);
            }
        }
        return true;
    }

    bool mesh(const Transform& xf, int depth) {
        long nv;
        if (!count(nv, kMaxCount)) return false;
        std::vector<Vec3> pos(nv);
        // Positions and faces come first and in fixed order; the optional objects after them may
        // follow in any order.
        for (Vec3& p : pos)
            if (!vec(3, &p.x)) return false;
        std::vector<std::vector<uint32_t>> posFaces, normFaces;
        if (!faces(nv, posFaces)) return false;
        std::vector<Vec3> normals;
        std::vector<std::pair<float, float>> uv;
        std::vector<long> faceMaterial;
        std::vector<Material> mats;
        std::string texture;
        while (tok_.kind != Token::Close) {
            if (tok_.kind == Token::End) return failWith("unexpected end of file");
            if (tok_.kind != Token::Word) return failWith("expected an object in a mesh");
            std::string type = tok_.text;
            advance();
            if (type == "MeshNormals") {
                if (tok_.kind != Token::Open) return failWith("expected '{'");
                advance();
                long nn;
                if (!count(nn, kMaxCount)) return false;
                normals.resize(nn);
                for (Vec3& n : normals)
                    if (!vec(3, &n.x)) return false;
                if (!faces(nn, normFaces) || !close()) return false;
                // append pairs corner k of face f in both lists, so the face counts and the corner
                // counts of each face must agree. The normal indices themselves may differ from
                // the position indices.
                if (normFaces.size() != posFaces.size()) return failWith("normal faces do not match the mesh");
                for (size_t i = 0; i < posFaces.size(); ++i)
                    if (normFaces[i].size() != posFaces[i].size())
                        return failWith("normal faces do not match the mesh");
            } else if (type == "MeshTextureCoords") {
                if (tok_.kind != Token::Open) return failWith("expected '{'");
                advance();
                long nt;
                if (!count(nt, kMaxCount)) return false;
                // Coordinates belong to positions, and append looks them up by position index, so
                // there must be one for each.
                if (nt != nv) return failWith("texture coordinates do not match the vertices");
                uv.resize(nt);
                for (auto& c : uv) {
                    float f[2];
                    if (!vec(2, f)) return false;
                    c = {f[0], f[1]};
                }
                if (!close()) return false;
            } else if (type == "MeshMaterialList") {
                if (tok_.kind != Token::Open) return failWith("expected '{'");
                advance();
                long nm, nf;
                if (!count(nm, 4096) || !count(nf, kMaxCount)) return false;
                // Either one material index for each face, or a single one that append applies to
                // all faces.
                if (nf != static_cast<long>(posFaces.size()) && nf != 1)
                    return failWith("material list does not match the faces");
                faceMaterial.resize(nf);
                for (long& m : faceMaterial) {
                    if (!count(m, 4096)) return false;
                    // Together with the later check that at least nm materials were read, this
                    // keeps each index inside mats.
                    if (m >= nm) return failWith("face refers to a missing material");
                }
                while (tok_.kind != Token::Close) {
                    if (tok_.kind == Token::Open) { // reference to a named material
                        advance();
                        if (tok_.kind != Token::Word) return failWith("expected a material name");
                        auto it = materials_.named.find(tok_.text);
                        if (it == materials_.named.end()) return failWith("unknown material " + tok_.text);
                        // The material is copied, so meshes that refer to the same name each get
                        // their own entry in out_.materials.
                        mats.push_back(it->second);
                        // The mesh's texture is the first non-empty one among its materials.
                        if (texture.empty()) texture = materials_.textures[tok_.text];
                        advance();
                        if (!close()) return false;
                        continue;
                    }
                    if (tok_.kind != Token::Word) return failWith("expected a material");
                    std::string t = tok_.text;
                    advance();
                    if (t != "Material") {
                        if (!object(t, Transform{}, depth + 1)) return false;
                        continue;
                    }
                    // The optional name of a material defined inside the list is passed over; such
                    // a material is reached by its position in the list and is not added to
                    // materials_.
                    if (tok_.kind == Token::Word) advance();
                    if (tok_.kind != Token::Open) return failWith("expected '{'");
                    advance();
                    Material m;
                    std::string tex;
                    if (!material(m, tex, depth + 1)) return false;
                    m.textureName = tex;
                    mats.push_back(m);
                    if (texture.empty()) texture = tex;
                }
                if (!close()) return false;
                if (static_cast<long>(mats.size()) < nm) return failWith("material list is missing materials");
            } else if (!object(type, xf, depth + 1)) {
                return false;
            }
        }
        // The mesh is merged only after its closing brace, so a mesh that fails halfway adds none
        // of its own vertices to out_.
        if (!close()) return false;
        append(xf, pos, posFaces, normals, normFaces, uv, faceMaterial, mats, texture);
        return true;
    }

    void append(const Transform& xf, const std::vector<Vec3>& pos, const std::vector<std::vector<uint32_t>>& posFaces,
                const std::vector<Vec3>& normals, const std::vector<std::vector<uint32_t>>& normFaces,
                const std::vector<std::pair<float, float>>& uv, const std::vector<long>& faceMaterial,
                const std::vector<Material>& mats, const std::string& texture) {
        // The sizes before merging tell where this mesh's part of out_ begins. Material indices in
        // the file start at 0 for each mesh, so they are shifted by matBase: with 3 materials
        // already present, index 1 becomes 4.
        size_t vertexBase = out_.vertices.size(), triangleBase = out_.triangles.size();
        int matBase = static_cast<int>(out_.materials.size());
        out_.materials.insert(out_.materials.end(), mats.begin(), mats.end());
        if (out_.texture.empty()) out_.texture = texture;
        // Maps a pair of position and normal index to the output vertex made for it. An output
        // vertex has just one normal, so a position used with several normals is split: a cube
        // with 8 positions and 6 face normals gives 24 vertices. Texture coordinates need no part
        // in the key, as they follow from the position. The map is local, so separate meshes share
        // no vertices.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> corners;
        bool withNormals = !normFaces.empty();
        for (size_t f = 0; f < posFaces.size(); ++f) {
            std::vector<uint32_t> idx;
            for (size_t k = 0; k < posFaces[f].size(); ++k) {
                // Without normals n stays 0, so the faces around a position share one vertex,
                // whose normal is generated at the end.
                uint32_t p = posFaces[f][k], n = withNormals ? normFaces[f][k] : 0;
                auto [it, fresh] = corners.try_emplace({p, n}, static_cast<uint32_t>(out_.vertices.size()));
                if (fresh) {
                    Vertex v;
                    v.position = xf.toOuter(pos[p]);
                    // A direction is only rotated, not moved. Normalizing makes up for scale in
                    // the frame axes, and a zero normal stays zero.
                    if (withNormals) v.normal = normalized(xf.rotate(normals[n]));
                    if (!uv.empty()) std::tie(v.u, v.v) = uv[p];
                    out_.vertices.push_back(v);
                }
                idx.push_back(it->second);
            }
            // -1 marks a face without a material.
            int m = -1;
            if (!faceMaterial.empty() && !mats.empty())
                m = matBase + static_cast<int>(faceMaterial[faceMaterial.size() == 1 ? 0 : f]);
            out_.addPolygon(idx, m);
        }
        // Runs after all faces are added, and is given the bases so that it starts at this mesh's
        // first vertex and triangle.
        if (!withNormals) out_.generateNormals(vertexBase, triangleBase);
    }

    // Declared before tok_ and error_, which the constructor's advance call fills from it.
    Lexer lex_;
    Token tok_;
    std::string error_;
    Materials materials_;
    MeshBuilder out_;
    std::vector<std::string>* frames_;
};

} // namespace

Result<MeshBuilder> parseXFile(std::string_view text, std::vector<std::string>* frameNames) {
    if (text.size() > kMaxFileBytes) return fail("file too large");
    // The length test comes first because substr(8, 4) below throws if the text is shorter than 8
    // characters. The 16 characters are "xof ", four of version, the format "txt " and four of
    // float size; the version and float size are not examined.
    if (text.size() < 16 || text.substr(0, 4) != "xof ") return fail("not a DirectX file");
    if (text.substr(8, 4) != "txt ") return fail("only text .x files are read");
    size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return fail("no mesh in the file");
    // The header line is cut off before parsing. The parser works on a view of the caller's text,
    // which stays alive for the whole call.
    return Parser(text.substr(eol + 1), frameNames).run();
}

Result<MeshBuilder> loadXFile(const std::string& path, std::vector<std::string>* frameNames) {
    // Binary mode keeps line ends untranslated, so the size found by seeking matches the bytes
    // read.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    in.seekg(0, std::ios::end);
    auto size = static_cast<size_t>(in.tellg());
    // This also catches a failed tellg: its -1 turns into a huge value as size_t.
    if (size > kMaxFileBytes) return fail("file too large");
    in.seekg(0);
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    auto r = parseXFile(text, frameNames);
    if (!r) return fail(path + ": " + r.error());
    return r;
}

Result<MeshBuilder> loadXFile(const std::string& path, const TextureLoader& textures) {
    // nullptr selects the overload with the name vector, since a null pointer conversion ranks
    // above the conversion to std::function, so this does not call itself.
    auto r = loadXFile(path, nullptr);
    // An empty loader means the caller wants no pictures; calling it would throw
    // std::bad_function_call.
    if (!r || !textures) return r;
    for (Material& m : r->materials)
        if (!m.textureName.empty()) m.textureImage = textures(m.textureName);
    return r;
}

std::string writeXFile(const MeshBuilder& mesh, const std::string& name) {
    std::ostringstream o;
    const char* nl = "\r\n";
    char buf[160];
    // Writes one vector and ends it with "," between items or ";" after the last, the separators
    // the text format uses for arrays.
    auto f3 = [&](Vec3 v, const char* end) {
        std::snprintf(buf, sizeof buf, "  %.6f;%.6f;%.6f;%s", v.x, v.y, v.z, end);
        o << buf << nl;
    };
    o << "xof 0303txt 0032" << nl << nl << "Mesh " << name << " {" << nl;
    o << "  " << mesh.vertices.size() << ";" << nl;
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        f3(mesh.vertices[i].position, i + 1 < mesh.vertices.size() ? "," : ";");
    // Used twice: each output vertex has exactly one normal, so the normals are listed in vertex
    // order and the same triangle indices serve both lists.
    auto writeFaces = [&] {
        o << "  " << mesh.triangles.size() << ";" << nl;
        for (size_t i = 0; i < mesh.triangles.size(); ++i) {
            const auto& t = mesh.triangles[i].v;
            o << "  3;" << t[0] << "," << t[1] << "," << t[2] << ";" << (i + 1 < mesh.triangles.size() ? "," : ";")
              << nl;
        }
    };
    writeFaces();
    o << "  MeshNormals {" << nl << "  " << mesh.vertices.size() << ";" << nl;
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        f3(mesh.vertices[i].normal, i + 1 < mesh.vertices.size() ? "," : ";");
    writeFaces();
    o << "  }" << nl;
    // Coordinates are written only if the mesh or one of its materials names a texture.
    const bool textured = !mesh.texture.empty() || std::any_of(mesh.materials.begin(), mesh.materials.end(),
                                                                  [](const Material& m) { return !m.textureName.empty(); });
    if (textured) {
        o << "  MeshTextureCoords {" << nl << "  " << mesh.vertices.size() << ";" << nl;
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            std::snprintf(buf, sizeof buf, "  %.6f;%.6f;%s", mesh.vertices[i].u, mesh.vertices[i].v,
                          i + 1 < mesh.vertices.size() ? "," : ";");
            o << buf << nl;
        }
        o << "  }" << nl;
    }
    if (!mesh.materials.empty()) {
        o << "  MeshMaterialList {" << nl << "  " << mesh.materials.size() << ";" << nl << "  "
          << mesh.triangles.size() << ";" << nl;
        for (size_t i = 0; i < mesh.triangles.size(); ++i)
            o << "  " << std::max(0, mesh.triangles[i].material) << (i + 1 < mesh.triangles.size() ? "," : ";")
              << nl;
        for (const Material& m : mesh.materials) {
            std::snprintf(buf, sizeof buf, "  Material {%s  %.4f;%.4f;%.4f;%.4f;;%s  %.2f;%s", nl, m.diffuse.r,
                          m.diffuse.g, m.diffuse.b, m.diffuse.a, nl, m.power, nl);
            o << buf;
            std::snprintf(buf, sizeof buf, "  %.4f;%.4f;%.4f;;%s  %.4f;%.4f;%.4f;;%s", m.specular.r, m.specular.g,
                          m.specular.b, nl, m.emissive.r, m.emissive.g, m.emissive.b, nl);
            o << buf;
            // A material without a texture of its own is written with the texture of the mesh.
            const std::string& name = m.textureName.empty() ? mesh.texture : m.textureName;
            if (!name.empty()) o << "  TextureFilename { \"" << name << "\"; }" << nl;
            o << "  }" << nl;
        }
        o << "  }" << nl;
    }
    o << "}" << nl;
    return o.str();
}

} // namespace pm::rm
