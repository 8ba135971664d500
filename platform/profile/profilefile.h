#pragma once
// The private-profile calls over files on disk: every call reads the file,
// and every write rewrites it whole, so that two readers never disagree.
// Files are UTF-8 with CRLF line ends; older files in cp1250 are read too.
#include <string>
#include <vector>

namespace pm::profile {

std::string getString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& fallback);
// atoi of the value; the fallback when the key is absent.
int getInt(const std::string& file, const std::string& section, const std::string& key, int fallback);
// False, dest untouched, when absent or of another size or checksum.
bool getStruct(const std::string& file, const std::string& section, const std::string& key, void* dest,
               size_t size);

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);
bool writeInt(const std::string& file, const std::string& section, const std::string& key, int value);
bool writeStruct(const std::string& file, const std::string& section, const std::string& key,
                 const void* data, size_t size);
bool deleteKey(const std::string& file, const std::string& section, const std::string& key);
bool deleteSection(const std::string& file, const std::string& section);

std::vector<std::string> sectionNames(const std::string& file);
std::vector<std::string> keyNames(const std::string& file, const std::string& section);

bool fileExists(const std::string& file);

// While a batch of a file lives, the writes to that file gather in memory and
// the reads see them; the file is written once, whole, when the last batch
// of it ends, and only when something changed. A save of many keys so takes
// one write, and a program killed meanwhile leaves the file as it was.
class Batch {
public:
    explicit Batch(const std::string& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    std::string file_;
};

} // namespace pm::profile
