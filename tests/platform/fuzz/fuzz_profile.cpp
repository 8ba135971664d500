// libFuzzer entry: the bytes as a private-profile text (after the cp1250
// fallback the files get). Every key listed must be found, the text written
// again must read the same, an edit must read back, and each value must
// survive atoi and the struct decoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/textencoding.h"
#include "platform/profile/inidocument.h"
#include "tests/support/fuzzentry.h"

namespace {

pm::fuzz::Seeds seeds() {
    const uint8_t record[6] = {0x00, 0x7F, 0x80, 0xFF, 0x12, 0x34};
    // The first seed repeats a key within a section and a section name in another case, and has
    // padded, quoted and empty values, so mutations start near the lookup rules.
    return {
        {"windows-style.env", "; settings written by hand\r\n[Design]\r\nNotation = 2 \r\nDefault 2D pieces=pro\r\n"
                              "Notation=3\r\n  numeric clock  =  1\r\nTitle=\"  quoted  \"\r\n\r\n[ENGINE]\r\n"
                              "NodesToDo=-5x\r\nHash Table=\r\n[design]\r\nNotation=9\r\n"},
        {"struct.env", "[Game Infos]\nGame 1=" + pm::encodeProfileStruct(record, sizeof record) + "\nGame 2=00\n"},
        {"cp1250.env", "[Lecons]\r\nLast=\xA3ukasz\r\n\xA3ukasz=0101\r\n"},
    };
}

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = pm::toUtf8(std::string(reinterpret_cast<const char*>(data), size));
    pm::IniDocument doc(text);
    // Parsed before any edit below, so it stays a faithful second reading to compare `doc` with
    // throughout the loop.
    const pm::IniDocument again(doc.text());
    const std::vector<std::string> sections = doc.sectionNames();
    check(again.sectionNames() == sections);
    std::vector<uint8_t> bytes;
    for (const std::string& section : sections) {
        for (const std::string& key : doc.keyNames(section)) {
            const auto value = doc.get(section, key);
            check(value.has_value() && again.get(section, key) == value);
            pm::profileAtoi(*value);
            // A struct is written as two hex digits a byte plus one extra byte at the end, so 14
            // characters decode to 14 / 2 - 1 = 6 bytes and two characters to none.
            if (value->size() >= 2 && value->size() % 2 == 0) {
                bytes.assign(value->size() / 2 - 1, 0);
                if (pm::decodeProfileStruct(*value, bytes.data(), bytes.size())) {
                    // Decoding takes hex digits in either case but encoding gives capitals, so the
                    // value is raised to capitals before the comparison.
                    std::string upper = *value;
                    for (char& c : upper)
                        if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
                    check(pm::encodeProfileStruct(bytes.data(), bytes.size()) == upper);
                }
            }
        }
    }
    if (!sections.empty()) {
        const std::vector<std::string> keys = doc.keyNames(sections.front());
        // A section may hold no keys; the edit then adds one instead of changing one.
        const std::string key = keys.empty() ? "Fuzz" : keys.front();
        doc.set(sections.front(), key, "edited");
        check(doc.get(sections.front(), key) == std::string("edited"));
        // With a single section this removes the one just edited, so the set below may start from
        // a document with no sections.
        doc.removeSection(sections.back());
    }
    doc.set("Fuzz section", "Key", "value");
    doc.text();
    return 0;
}
