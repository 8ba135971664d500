#include "netplay/netgame.h"

#include "platform/fs/datafilesearch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

std::string SanitizeReceivedName(const std::string& name) {
    size_t cut = name.find_last_of("\\/:");
    std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    if (last.empty() || last == "." || last == "..") return {};
    for (unsigned char c : last)
        if (c < 0x20 || c == 0x7F) return {};
    return last;
}

namespace {

// Writes all bytes to a file in the mbox folder; O_NOFOLLOW keeps a link
// planted there from sending the bytes elsewhere.
int writeFile(const std::string& path, const std::string& data, int flags) {
    int fd = ::open(path.c_str(), flags | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += size_t(n);
    }
    ::close(fd);
    return 0;
}

} // namespace

int CreateMboxFile(const std::string& name, const std::string& data) {
    NetPlayState& s = netState();
    s.receivedPath.clear();
    const std::string folder = pm::dataRoots().mbox;
    std::string file = SanitizeReceivedName(name);
    if (folder.empty() || file.empty()) return -1;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string path;
    JoinPath(folder, file, path);
    if (writeFile(path, data, O_CREAT | O_TRUNC) != 0) return -1;
    s.receivedPath = path;
    return 0;
}

int AppendMboxFile(const std::string& data) {
    const std::string& path = netState().receivedPath;
    if (path.empty()) return 0;
    return writeFile(path, data, O_APPEND);
}
