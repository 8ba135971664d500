#pragma once
// A file received from the peer while it arrives. Its bytes go to a new file
// created exclusively in the mbox folder, so that no name already there (a
// file, or a link planted to send the bytes elsewhere) is ever opened for
// writing; once whole it is moved to the name it was sent under, or, when
// that name is taken, to a fresh one beside it.
#include <string>

class MboxFile {
public:
    MboxFile() = default;
    MboxFile(const MboxFile&) = delete;
    MboxFile& operator=(const MboxFile&) = delete;
    MboxFile(MboxFile&& other) noexcept;
    MboxFile& operator=(MboxFile&& other) noexcept;
    ~MboxFile();

    // Starts the file `name` (a plain file name) in folder with its first bytes.
    bool create(const std::string& folder, const std::string& name, const std::string& data);
    bool append(const std::string& data);
    // Moves the whole file into place; its full path, or empty on failure.
    std::string finish();
    // Throws away a file that will not be whole.
    void discard();
    bool isOpen() const { return fd_ >= 0; }

    // "name (n).ext": the n-th name tried for a received name already taken.
    static std::string numberedName(const std::string& name, int n);

private:
    void close();

    int dirFd_ = -1, fd_ = -1;
    std::string folder_, name_, partName_;
};
