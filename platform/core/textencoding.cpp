/*
 * Checks text for UTF-8 and converts between it and two Windows code pages through iconv, putting
 * '?' for what cannot be converted.
 */
#include "platform/core/textencoding.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace pm {
namespace {

const char* codePageName(CodePage cp) { return cp == CodePage::Cp1250 ? "CP1250" : "CP1252"; }

// Converts with iconv; bytes it cannot convert become '?'.
std::string convert(std::string_view text, const char* from, const char* to) {
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    std::vector<char> buf(4 * text.size() + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* o = buf.data();
        size_t oLeft = buf.size();
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf.data(), o);
        if (r == static_cast<size_t>(-1)) {
            // Only the buffer was full: what it held is already in out, and the next round goes on
            // from in.
            if (errno == E2BIG) continue;
            out.push_back('?');
            // Skip the whole character, not just its first byte.
            do {
                // In UTF-8 the bytes 10xxxxxx that follow belong to the same character: E4 B8 AD
                // gives one '?', not three.
                ++in;
                --inLeft;
            } while (fromUtf8 && inLeft > 0 && (static_cast<unsigned char>(*in) >> 6) == 2);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

bool isValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    // Most texts are ASCII: eight bytes at a time until one is not.
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        // i stays at the start of this block, so the loop below checks its bytes one by one.
        if (w & 0x8080808080808080ull) break;
    }
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so 3 bytes; a stray
        // following byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        if (len == 2 && c < 0xC2) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        if (len == 3) {
            unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
            // Refuses overlong forms after 0xE0 and surrogates after 0xED.
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return false;
        } else if (len == 4) {
            unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
            // Refuses overlong forms after 0xF0 and values above U+10FFFF.
            if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90) || c > 0xF4) return false;
        }
        i += len;
    }
    return true;
}

std::string toUtf8(std::string_view text, CodePage fallback) {
    // Plain ASCII passes here too, so the code page matters only for bytes that are not UTF-8.
    if (isValidUtf8(text)) return std::string(text);
    return convert(text, codePageName(fallback), "UTF-8");
}

std::string fromUtf8(std::string_view text, CodePage target) {
    return convert(text, "UTF-8", codePageName(target));
}

} // namespace pm
