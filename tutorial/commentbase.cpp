/*
 * Splits a comment file into numbered slots that are read by index. ChargeBaseCommentaire empties
 * the one shared base, looks for a file of the language and hands its bytes to parse, so a search
 * that finds nothing leaves the base empty and not loaded. References from comment() point into
 * that base, and their text changes with the next load.
 */
#include "tutorial/commentbase.h"

#include <fstream>
#include <iterator>

#include "platform/core/texttable.h"
#include "platform/fs/datafilesearch.h"

namespace {
const std::string kEmpty;
}

BaseCommentaire& baseCommentaire() {
    static BaseCommentaire base;
    return base;
}

void BaseCommentaire::clear() {
    for (std::string& s : slots_)
        s.clear();
    loaded_ = false;
}

const std::string& BaseCommentaire::comment(int slot) const {
    if (slot < 0 || slot >= kCommentSlots)
        return kEmpty;
    return slots_[static_cast<size_t>(slot)];
}

void BaseCommentaire::parse(std::string_view bytes) {
    clear();
    loaded_ = true;
    int current = -1;
    size_t at = 0;
    while (at < bytes.size()) {
        // One read takes a line, its line feed included, of at most 399 characters.
        size_t end = bytes.find('\n', at);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        end = std::min(end, at + kCommentSize);
        const std::string_view line = bytes.substr(at, end - at);
        at = end;
        if (line[0] == '[') {
            // A new header closes the comment before it and drops its last character, normally the
            // line feed ahead of the header.
            if (current >= 0 && current < kCommentSlots && !slots_[static_cast<size_t>(current)].empty())
                slots_[static_cast<size_t>(current)].pop_back();
            ++current;
            continue;
        }
        if (current < 0 || current >= kCommentSlots)
            continue;
        std::string& slot = slots_[static_cast<size_t>(current)];
        // A slot that holds 390 characters takes 9 more from the line; a full one takes 0.
        slot.append(line.substr(0, kCommentSize - std::min(kCommentSize, slot.size())));
    }
}

void ChargeBaseCommentaire(int langue) {
    BaseCommentaire& base = baseCommentaire();
    base.clear();
    std::string path;
    const std::string code = pm::languageFolderCode(langue);
    if (code.empty() || !ChercheLeFichier(code + "\\comment", path)) {
        if (langue == pm::LANG_ENGLISH || !ChercheLeFichier("uk\\comment", path))
            return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    base.parse(bytes);
}
