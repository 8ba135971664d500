/*
 * Turns picture bytes into RGBA textures, finds them beside a mesh, and can cut a picture down to
 * a small palette. Loading runs from the function texturesBeside returns, through loadTexture,
 * which reads the file, to textureFromBytes, which tells a BMP from a PPM by its first bytes.
 * Failures travel up as error results as far as that function, which turns them into a null
 * texture and remembers it. reduceColors stands apart: it takes a finished image and returns
 * another.
 */
#include "platform/rm/texture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/gdi/bmpcodec.h"

namespace pm::rm {
namespace {

constexpr size_t kMaxTextureFileBytes = 64u << 20;

// The PPM header: magic, width, height, maximum, each after white space and
// comments; returns the offset of the first sample byte.
class PpmHeader {
public:
    // Reading starts past the two magic bytes, which the caller must have checked. The bytes are
    // held by reference, so the vector must outlive the reader.
    explicit PpmHeader(const std::vector<uint8_t>& b) : b_(b) {}

    // Skips white space and comments, then takes digits only, so a sign or the end of the data
    // fails; out is written only on success.
    bool number(long& out) {
        skip();
        if (i_ >= b_.size() || !std::isdigit(b_[i_])) return false;
        long v = 0;
        while (i_ < b_.size() && std::isdigit(b_[i_])) {
            v = v * 10 + (b_[i_++] - '0');
            // Stopping above a million keeps v * 10 far from overflow even where long has 32 bits.
            if (v > 1'000'000) return false;
        }
        out = v;
        return true;
    }
    // Exactly one white-space byte ends the header of a binary file.
    bool endOfHeader() {
        // No more than one byte may be taken, since the first sample can itself have the value of
        // a white-space character, such as 10.
        if (i_ >= b_.size() || !std::isspace(b_[i_])) return false;
        ++i_;
        return true;
    }
    size_t offset() const { return i_; }

private:
    void skip() {
        while (i_ < b_.size()) {
            if (b_[i_] == '#') {
                while (i_ < b_.size() && b_[i_] != '\n') ++i_;
            } else if (std::isspace(b_[i_])) {
                ++i_;
            } else {
                break;
            }
        }
    }
    const std::vector<uint8_t>& b_;
    size_t i_ = 2;
};

std::vector<uint8_t> readAll(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which the cast makes the largest size_t, so the limit below refuses
    // it before anything is allocated.
    const auto size = static_cast<size_t>(in.tellg());
    if (size > kMaxTextureFileBytes) {
        error = path + ": file too large";
        return {};
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return bytes;
}

// 4x4 ordered-dither thresholds in (-0.5, 0.5).
float bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

struct Box {
    std::vector<QRgb> colours;
    // On a tie the earlier of red, green and blue is chosen. A box without colours would give a
    // negative spread, so reduceColors asks only boxes holding at least two.
    int spread(int& channel) const {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (QRgb c : colours) {
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v[k]);
                hi[k] = std::max(hi[k], v[k]);
            }
        }
        channel = 0;
        for (int k = 1; k < 3; ++k)
            if (hi[k] - lo[k] > hi[channel] - lo[channel]) channel = k;
        return hi[channel] - lo[channel];
    }
};

int channelOf(QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); }

std::string folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The entry of a folder whose name equals the wanted one without case.
std::filesystem::path matchInFolder(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) return folder / name;
    const std::string wanted = folded(name);
    // Given an error code, the iterator of a folder that cannot be opened starts at its end, so
    // the result is an empty path.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (folded(entry.path().filename().string()) == wanted) return entry.path();
    return {};
}

} // namespace

Result<QImage> readPpm(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 3 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '3')) return fail("not a PPM file");
    const bool binary = bytes[1] == '6';
    PpmHeader h(bytes);
    long w = 0, ht = 0, max = 0;
    if (!h.number(w) || !h.number(ht) || !h.number(max)) return fail("a damaged PPM header");
    if (w < 1 || ht < 1 || w > kMaxTextureSide || ht > kMaxTextureSide) return fail("a PPM picture of a bad size");
    if (max < 1 || max > 65535) return fail("a PPM maximum out of range");
    const size_t samples = static_cast<size_t>(w) * static_cast<size_t>(ht) * 3;
    std::vector<long> values;
    values.reserve(samples);
    if (binary) {
        if (!h.endOfHeader()) return fail("a damaged PPM header");
        const size_t width = max > 255 ? 2 : 1;
        // The subtraction cannot wrap: endOfHeader stepped over a byte that existed, so the offset
        // is at most the size. With a maximum above 255 a sample takes two bytes, the high one
        // first.
        if (bytes.size() - h.offset() < samples * width) return fail("a PPM file cut short");
        for (size_t i = 0, at = h.offset(); i < samples; ++i, at += width)
            values.push_back(width == 2 ? bytes[at] << 8 | bytes[at + 1] : bytes[at]);
    } else {
        for (size_t i = 0; i < samples; ++i) {
            long v;
            if (!h.number(v)) return fail("a PPM file cut short");
            values.push_back(v);
        }
    }
    QImage image(static_cast<int>(w), static_cast<int>(ht), QImage::Format_RGBA8888);
    // Rounds to the nearest value and clamps samples above the maximum: with max 15, a 7 gives
    // (1785 + 7) / 15 = 119.
    auto scaled = [max](long v) { return static_cast<int>((std::min(v, max) * 255 + max / 2) / max); };
    for (int y = 0; y < ht; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const size_t s = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
            line[4 * x] = static_cast<uchar>(scaled(values[s]));
            line[4 * x + 1] = static_cast<uchar>(scaled(values[s + 1]));
            line[4 * x + 2] = static_cast<uchar>(scaled(values[s + 2]));
            line[4 * x + 3] = 255;
        }
    }
    return image;
}

Result<TexturePtr> textureFromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    QImage image;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        auto bmp = gdi::readBmp(bytes);
        if (!bmp) return fail(name + ": " + bmp.error());
        image = bmp->image;
    } else {
        auto ppm = readPpm(bytes);
        if (!ppm) return fail(name + ": " + ppm.error());
        image = *ppm;
    }
    if (image.width() > kMaxTextureSide || image.height() > kMaxTextureSide) return fail(name + ": too large");
    auto t = std::make_shared<Texture>();
    t->image = image.convertToFormat(QImage::Format_RGBA8888);
    t->name = name;
    return t;
}

Result<TexturePtr> loadTexture(const std::string& path) {
    std::string error;
    std::vector<uint8_t> bytes = readAll(path, error);
    if (!error.empty()) return fail(error);
    return textureFromBytes(bytes, path);
}

QImage reduceColors(const QImage& source, int colors, bool dither) {
    // The conversion may share its pixels with the source; the non-const scanLine below detaches
    // them, so the source keeps its colours.
    QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    if (colors <= 0 || image.isNull()) return image;
    // Distinct colours at 5 bits a channel, then boxes split at the median of
    // their widest channel until there are enough.
    std::vector<bool> seen(1 << 15);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* p = image.constScanLine(y);
        // Each colour becomes a 15-bit index: (200, 100, 50) is cut to 25, 12, 6 and gives 25 *
        // 1024 + 12 * 32 + 6 = 25990. Pixels are not counted, so a rare colour weighs as much as a
        // common one.
        for (int x = 0; x < image.width(); ++x, p += 4) seen[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3] = true;
    }
    std::vector<Box> boxes(1);
    for (int i = 0; i < 1 << 15; ++i)
        if (seen[static_cast<size_t>(i)]) boxes[0].colours.push_back(qRgb((i >> 10) << 3, ((i >> 5) & 31) << 3, (i & 31) << 3));
    while (static_cast<int>(boxes.size()) < colors) {
        int best = -1, bestSpread = 0, bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int channel = 0;
            const int s = boxes[i].colours.size() > 1 ? boxes[i].spread(channel) : 0;
            if (s > bestSpread) {
                best = static_cast<int>(i);
                bestSpread = s;
                bestChannel = channel;
            }
        }
        // No box holds two colours any more: the picture has fewer distinct 5-bit colours than
        // asked for, and the palette stays smaller.
        if (best < 0) break;
        auto& cs = boxes[static_cast<size_t>(best)].colours;
        std::sort(cs.begin(), cs.end(),
                  [k = bestChannel](QRgb a, QRgb b) { return channelOf(a, k) < channelOf(b, k); });
        Box upper;
        // The upper half is copied before cs is cut, and neither half is empty: five colours split
        // into two and three. cs refers into boxes, so it must not be used after the push_back,
        // which may move them.
        upper.colours.assign(cs.begin() + static_cast<long>(cs.size() / 2), cs.end());
        cs.resize(cs.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<std::array<int, 3>> palette;
    for (const Box& b : boxes) {
        long sum[3] = {0, 0, 0};
        for (QRgb c : b.colours) {
            // The stored colours are the low ends of steps 8 wide; adding 4 takes the middle, so
            // 200 counts as 204.
            sum[0] += qRed(c) + 4;
            sum[1] += qGreen(c) + 4;
            sum[2] += qBlue(c) + 4;
        }
        const long n = std::max<long>(1, static_cast<long>(b.colours.size()));
        palette.push_back({static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)});
    }
    // Nearest entry for each pixel; the dither offset is about one palette step.
    const float step = 255.0f / std::max(2.0f, std::cbrt(static_cast<float>(palette.size())));
    // A picture repeats its colours, so a colour (and dither cell) already matched
    // is looked up in a small direct-mapped cache instead of matched again.
    constexpr uint32_t kCacheBits = 16;
    std::vector<uint64_t> matched(size_t(1) << kCacheBits, 0);
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const uint32_t cell = dither ? static_cast<uint32_t>((y & 3) * 4 + (x & 3)) : 0;
            // The cell stands for the dither offset, which depends only on x and y modulo 4.
            // Adding 1 keeps the key from being 0, so an unused slot never matches.
            const uint32_t key = (cell << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) + 1;
            uint64_t& slot = matched[(key * 2654435761u) >> (32 - kCacheBits)];
            // The slot's upper half holds the whole key, so two colours that hash to one slot
            // merely displace each other and are matched again.
            if (slot >> 32 != key) {
                // With 64 palette entries step is 255 / 4 = 63.75, so the offset runs from about
                // -29.9 to 29.9, the same for all three channels.
                const float d = dither ? bayer(x, y) * step : 0;
                const float v[3] = {p[0] + d, p[1] + d, p[2] + d};
                size_t best = 0;
                float bestDistance = 1e30f;
                for (size_t i = 0; i < palette.size(); ++i) {
                    float dist = 0;
                    for (int k = 0; k < 3; ++k) {
                        const float e = v[k] - static_cast<float>(palette[i][static_cast<size_t>(k)]);
                        dist += e * e;
                    }
                    if (dist < bestDistance) {
                        bestDistance = dist;
                        best = i;
                    }
                }
                slot = uint64_t(key) << 32 | best;
            }
            const size_t nearest = static_cast<size_t>(slot & 0xFFFFFFFFu);
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uchar>(std::clamp(palette[nearest][static_cast<size_t>(k)], 0, 255));
        }
    }
    return image;
}

TextureLoader texturesBeside(const std::string& meshPath) {
    const std::filesystem::path folder = std::filesystem::path(meshPath).parent_path();
    // Held by a shared pointer so that copies of the returned function use one cache. The key is
    // the name as given, so two spellings of one file are loaded separately.
    auto cache = std::make_shared<std::map<std::string, TexturePtr>>();
    return [folder, cache](const std::string& name) -> TexturePtr {
        // A null entry counts as a hit too, so a name that failed is not looked for on disk again.
        if (auto it = cache->find(name); it != cache->end()) return it->second;
        TexturePtr found;
        // A name may reach into subfolders of the mesh's folder, never out of it.
        std::string relative = name;
        // Outside Windows a backslash is an ordinary character, and the whole name would be taken
        // as a single part.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        std::filesystem::path at = folder;
        bool inside = !relative.empty() && relative.front() != '/';
        for (const auto& part : std::filesystem::path(relative)) {
            if (!inside) break;
            // A trailing slash yields an empty last part and is refused; a single dot leaves the
            // folder reached so far unchanged.
            if (part == ".." || part.empty()) inside = false;
            else if (part != ".") at = matchInFolder(at, part.string());
            if (at.empty()) inside = false;
        }
        if (inside) {
            auto t = loadTexture(at.string());
            if (t) found = *t;
        }
        (*cache)[name] = found;
        return found;
    };
}

} // namespace pm::rm
