#pragma once
// The data-file search over the data roots. Names may use backslashes and any
// letter case ("che\W01.CHE" finds che/w01.che). Files received from the
// network peer stay in the mbox folder, which no search looks into: a peer
// must not be able to shadow a data file or plant a program.
#include <string>

namespace pm {

// The folders the search walks; filled once by GetDirectories at start.
struct DataRoots {
    std::string install; // default data (share/pellomar2)
    std::string start;   // current directory at start
    std::string media;   // media root
    std::string games;   // games folder ("Load and Save")
    std::string mbox;    // files received from the peer; never searched
};

DataRoots& dataRoots();

// The existing file or folder that a path names when each component is
// matched without case; empty when there is none.
std::string resolveNoCase(const std::string& path);

// True when the path lies in the mbox folder of the data roots.
bool isInsideMbox(const std::string& path);

} // namespace pm

// True when the named file opens for reading; false for an empty name.
bool FileExist(const std::string& name);

// out = folder, a separator unless it ends with one, then name. Does nothing
// when the folder or the name is empty.
void JoinPath(const std::string& folder, const std::string& name, std::string& out);

// Tries install, start and media roots in that order; out is the first
// existing candidate (resolved to its real spelling) or empty.
bool ChercheLeFichier(const std::string& name, std::string& out);

// For each root in order install, start, media: folder = root/subfolder, path
// = folder/name. When a path exists the search ends, and out is the folder
// (flag 0) or the full path (flag 1); when no root holds the file out is empty.
void ChercheLePath(const std::string& subfolder, const std::string& name, std::string& out, int flag);
