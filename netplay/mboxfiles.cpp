/*
 * Feeds a received file's chunks to the single MboxFile in the network state, started by create,
 * then append and finish, with 0 for success and -1 for failure.
 */
#include "netplay/netgame.h"

#include "platform/fs/datafilesearch.h"

std::string SanitizeReceivedName(const std::string& name) {
    size_t cut = name.find_last_of("\\/:");
    std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    if (last.empty() || last == "." || last == "..") return {};
    for (unsigned char c : last)
        if (c < 0x20 || c == 0x7F) return {};
    return last;
}

int CreateMboxFile(const std::string& name, const std::string& data) {
    NetPlayState& s = netState();
    s.receivedPath.clear();
    // A refused name comes back empty, which create rejects, so the result is -1.
    return s.incoming.create(pm::dataRoots().mbox, SanitizeReceivedName(name), data) ? 0 : -1;
}

int AppendMboxFile(const std::string& data) {
    MboxFile& file = netState().incoming;
    // A failed append has already discarded the file, so the chunks that follow are dropped
    // without reporting the error again.
    if (!file.isOpen()) return 0;
    return file.append(data) ? 0 : -1;
}

int FinishMboxFile() {
    NetPlayState& s = netState();
    if (!s.incoming.isOpen()) return 0;
    s.receivedPath = s.incoming.finish();
    return s.receivedPath.empty() ? -1 : 0;
}
