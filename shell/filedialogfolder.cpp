/*
 * Keeps the last chosen folder in a function-local static and rechecks on each read that it still
 * exists, falling back to the games folder, then to the start folder.
 */
#include "shell/filedialogfolder.h"

#include <filesystem>

#include "platform/fs/datafilesearch.h"

namespace pm {

namespace {

std::string& lastFolder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string FileDialogFolder() {
    std::error_code ec;
    if (!lastFolder().empty() && std::filesystem::is_directory(lastFolder(), ec)) return lastFolder();
    const std::string& games = dataRoots().games;
    if (!games.empty() && std::filesystem::is_directory(games, ec)) return games;
    return dataRoots().start;
}

void RememberFileDialogChoice(const std::string& file) {
    if (file.empty()) return;
    std::error_code ec;
    // Made absolute first, so a later change of working directory cannot redirect it.
    const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
    if (!ec) lastFolder() = folder.string();
}

} // namespace pm
