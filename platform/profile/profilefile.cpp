/*
 * Answers key reads and writes on ini files, from disk or, while a Batch holds the file, from one
 * document in memory. A read or write first looks the file name up in held(); on a hit it uses
 * that document and nothing goes to disk. The last Batch of a name to end takes the document out
 * and writes it if its text changed. Names are matched as plain strings, so a batch serves only
 * calls that spell the path the same way.
 */
#include "platform/profile/profilefile.h"

#include "platform/core/atomicfile.h"
#include "platform/core/textencoding.h"
#include "platform/profile/inidocument.h"

#include <filesystem>
#include <map>

namespace pm::profile {
namespace {

// The documents of the files that a batch holds, with the text they had on disk.
struct Held {
    IniDocument doc;
    std::string onDisk;
    int batches = 0;
};
std::map<std::string, Held>& held() {
    static std::map<std::string, Held> files;
    return files;
}

// As the writes still waiting will leave it.
IniDocument readFile(const std::string& file) {
    std::optional<std::string> text = readFileAsWritten(file);
    // Without a text the document is empty: reads then give their fallbacks and a write starts a
    // new text.
    return text ? IniDocument(toUtf8(*text)) : IniDocument();
}

IniDocument load(const std::string& file) {
    auto it = held().find(file);
    return it != held().end() ? it->second.doc : readFile(file);
}

// A read of a batch's document copies none of it.
template <class Read> auto read(const std::string& file, Read r) {
    // r has to return by value, because the document from readFile dies with the statement.
    auto it = held().find(file);
    return it != held().end() ? r(it->second.doc) : r(readFile(file));
}

// Never half a file, whenever the program is killed.
bool save(const std::string& file, const IniDocument& doc) {
    auto it = held().find(file);
    if (it == held().end()) return writeFileAtomically(file, doc.text());
    it->second.doc = doc;
    return true;
}

} // namespace

std::string getString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback) {
    auto v = read(file, [&](const IniDocument& d) { return d.get(section, key); });
    // A key that is present with an empty value gives the empty string, not the fallback.
    return v ? *v : fallback;
}

int getInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    auto v = read(file, [&](const IniDocument& d) { return d.get(section, key); });
    return v ? profileAtoi(*v) : fallback;
}

bool getStruct(const std::string& file, const std::string& section, const std::string& key, void* dest,
               size_t size) {
    auto v = read(file, [&](const IniDocument& d) { return d.get(section, key); });
    return v && decodeProfileStruct(*v, dest, size);
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    // A batch's document is edited in place: a save of many keys copies no document per key.
    if (auto it = held().find(file); it != held().end()) {
        it->second.doc.set(section, key, value);
        return true;
    }
    IniDocument doc = load(file);
    doc.set(section, key, value);
    return save(file, doc);
}

bool writeInt(const std::string& file, const std::string& section, const std::string& key, int value) {
    return writeString(file, section, key, std::to_string(value));
}

bool writeStruct(const std::string& file, const std::string& section, const std::string& key,
                 const void* data, size_t size) {
    return writeString(file, section, key, encodeProfileStruct(data, size));
}

bool deleteKey(const std::string& file, const std::string& section, const std::string& key) {
    IniDocument doc = load(file);
    // With nothing removed the result is false and the file is not written.
    return doc.removeKey(section, key) && save(file, doc);
}

bool deleteSection(const std::string& file, const std::string& section) {
    IniDocument doc = load(file);
    return doc.removeSection(section) && save(file, doc);
}

std::vector<std::string> sectionNames(const std::string& file) {
    return read(file, [](const IniDocument& d) { return d.sectionNames(); });
}

std::vector<std::string> keyNames(const std::string& file, const std::string& section) {
    return read(file, [&](const IniDocument& d) { return d.keyNames(section); });
}

Batch::Batch(const std::string& file) : file_(file) {
    // A second batch of the same file joins the first: reading again here would lose the writes
    // gathered so far.
    auto [it, fresh] = held().try_emplace(file);
    if (fresh) {
        it->second.doc = readFile(file);
        // Taken from the parsed document, not from the raw file, so a difference in line ends or
        // encoding alone causes no write.
        it->second.onDisk = it->second.doc.text();
    }
    ++it->second.batches;
}

Batch::~Batch() {
    auto it = held().find(file_);
    if (it == held().end() || --it->second.batches > 0) return;
    Held h = std::move(it->second);
    held().erase(it);
    const std::string text = h.doc.text();
    if (text != h.onDisk) writeFileAtomically(file_, text);
}

bool fileExists(const std::string& file) {
    std::error_code ec;
    // The error_code form turns a failed query into false instead of an exception.
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace pm::profile
