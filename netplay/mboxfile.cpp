/*
 * Writes arriving bytes to a hidden part file and gives it its final name once it is complete.
 * create opens the folder and the part file, append adds bytes, and finish or discard ends the
 * work and resets the object. The folder stays open as a descriptor throughout, so the later
 * renames and unlinks act in that same directory. An fd_ of 0 or more means that a file is under
 * way, and a failed write discards it.
 */
#include "netplay/mboxfile.h"

#include "platform/fs/datafilesearch.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How many names are tried before a file is given up.
constexpr int kNamesTried = 1000;

// write may take fewer bytes than asked, so the loop goes on from where it stopped. An interrupted
// call is repeated; a return of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Renames within the folder only when the new name is free; a file system
// without that rename gets a hard link and an unlink, which fail the same way.
int renameNoReplace(int dir, const std::string& from, const std::string& to) {
    if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other errors go back with errno untouched, as finish reads EEXIST from it to try the next
    // name.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) return -1;
    ::unlinkat(dir, from.c_str(), 0);
    return 0;
}

} // namespace

MboxFile::MboxFile(MboxFile&& other) noexcept { *this = std::move(other); }

MboxFile& MboxFile::operator=(MboxFile&& other) noexcept {
    if (this != &other) {
        discard();
        // The -1 left in other keeps its destructor from deleting the part file that now belongs
        // here.
        dirFd_ = std::exchange(other.dirFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        partName_ = std::move(other.partName_);
    }
    return *this;
}

MboxFile::~MboxFile() { discard(); }

// For n = 2, "a.txt" gives "a (2).txt" and "a.tar.gz" gives "a.tar (2).gz". A leading dot starts
// no extension, so ".rc" gives ".rc (2)".
std::string MboxFile::numberedName(const std::string& name, int n) {
    if (n <= 1) return name;
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return stem + " (" + std::to_string(n) + ")" + extension;
}

bool MboxFile::create(const std::string& folder, const std::string& name, const std::string& data) {
    discard();
    if (folder.empty() || name.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    dirFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) return false;
    // umask can only be read by setting it, hence the second call. The mask then turns the part
    // file's private 0600 into the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (int n = 1; n <= kNamesTried && fd_ < 0; ++n) {
        partName_ = "." + numberedName(name, n) + ".part";
        fd_ = ::openat(dirFd_, partName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a taken name is worth another try; a full disk or a missing right would fail again.
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        close();
        return false;
    }
    ::fchmod(fd_, 0666 & ~mask);
    folder_ = folder;
    name_ = name;
    if (!writeAll(fd_, data)) {
        discard();
        return false;
    }
    return true;
}

bool MboxFile::append(const std::string& data) {
    if (fd_ < 0) return false;
    if (writeAll(fd_, data)) return true;
    discard();
    return false;
}

std::string MboxFile::finish() {
    if (fd_ < 0) return {};
    // No fsync: it could hold the one thread for seconds on a busy disk.
    if (::close(std::exchange(fd_, -1)) != 0) {
        ::unlinkat(dirFd_, partName_.c_str(), 0);
        close();
        return {};
    }
    std::string placed;
    // The rename itself tests whether the name is free, so no file can appear between a test and
    // the move.
    for (int n = 1; n <= kNamesTried; ++n) {
        const std::string candidate = numberedName(name_, n);
        if (renameNoReplace(dirFd_, partName_, candidate) == 0) {
            placed = candidate;
            break;
        }
        if (errno != EEXIST) break;
    }
    if (placed.empty()) {
        ::unlinkat(dirFd_, partName_.c_str(), 0);
        close();
        return {};
    }
    // Built before close(), which clears folder_.
    std::string path;
    JoinPath(folder_, placed, path);
    close();
    return path;
}

void MboxFile::discard() {
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
        ::unlinkat(dirFd_, partName_.c_str(), 0);
    }
    close();
}

// Leaves the part file on disk; callers that want it gone unlink it first, while dirFd_ is still
// open.
void MboxFile::close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (dirFd_ >= 0) ::close(std::exchange(dirFd_, -1));
    folder_.clear();
    name_.clear();
    partName_.clear();
}
