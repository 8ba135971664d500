#include "platform/profile/profilefile.h"

#include "platform/core/textencoding.h"
#include "platform/profile/inidocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pm::profile {
namespace {

IniDocument load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return IniDocument();
    std::ostringstream ss;
    ss << in.rdbuf();
    return IniDocument(toUtf8(ss.str()));
}

// Written to a temporary file and renamed, so a crash never leaves half a file.
bool save(const std::string& file, const IniDocument& doc) {
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        std::string text = doc.text();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

} // namespace

std::string getString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback) {
    auto v = load(file).get(section, key);
    return v ? *v : fallback;
}

int getInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
    auto v = load(file).get(section, key);
    return v ? profileAtoi(*v) : fallback;
}

bool getStruct(const std::string& file, const std::string& section, const std::string& key, void* dest,
               size_t size) {
    auto v = load(file).get(section, key);
    return v && decodeProfileStruct(*v, dest, size);
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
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
    return doc.removeKey(section, key) && save(file, doc);
}

bool deleteSection(const std::string& file, const std::string& section) {
    IniDocument doc = load(file);
    return doc.removeSection(section) && save(file, doc);
}

std::vector<std::string> sectionNames(const std::string& file) { return load(file).sectionNames(); }

std::vector<std::string> keyNames(const std::string& file, const std::string& section) {
    return load(file).keyNames(section);
}

bool fileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace pm::profile
