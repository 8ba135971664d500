/*
 * Finds a file under the install, start and media folders, in that order, whatever letter case or
 * slashes the name uses. Both searches join a root with the name, test that the result opens, pass
 * over hits inside the mbox folder and stop at the first one left. They share one set of roots,
 * which must be filled before the first search, since an empty root is skipped.
 */
#include "platform/fs/datafilesearch.h"

#include "platform/core/paths.h"

#include <cctype>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace pm {
namespace {

bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> splitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

} // namespace

bool isInsideMbox(const std::string& path) {
    const std::string& mbox = dataRoots().mbox;
    if (mbox.empty() || path.empty()) return false;
    std::error_code ec;
    // Links and ".." are resolved in both paths before they are compared, so another route into
    // the folder is recognised too; the end of a path need not exist.
    fs::path box = fs::weakly_canonical(mbox, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole components, so /a/mbox2 is not inside /a/mbox, while the folder itself counts
    // as inside.
    auto [b, q] = std::mismatch(box.begin(), box.end(), p.begin(), p.end());
    return b == box.end();
}

DataRoots& dataRoots() {
    static DataRoots roots;
    return roots;
}

std::string resolveNoCase(const std::string& rawPath) {
    std::string path = toSlashes(rawPath);
    if (path.empty()) return {};
    std::error_code ec;
    if (fs::exists(path, ec)) return path;

    fs::path cur = path.front() == '/' ? fs::path("/") : fs::path(".");
    for (const std::string& part : splitComponents(path)) {
        // Directory listings leave out these two names, so they are appended without a match.
        if (part == "." || part == "..") {
            cur /= part;
            continue;
        }
        fs::path exact = cur / part;
        if (fs::exists(exact, ec)) {
            cur = exact;
            continue;
        }
        bool found = false;
        // When several names differ only in case, the first one listed wins, and that order is
        // unspecified. A folder that cannot be listed ends the loop with nothing found.
        for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (equalNoCase(name, part)) {
                cur = it->path();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    std::string out = cur.string();
    // A relative walk starts at ".", so "che\W01.CHE" ends as "./che/w01.che"; the added "./" is
    // removed unless the caller wrote one.
    if (out.rfind("./", 0) == 0 && path.rfind("./", 0) != 0) out.erase(0, 2);
    return out;
}

} // namespace pm

bool FileExist(const std::string& name) {
    if (name.empty()) return false;
    std::string real = pm::resolveNoCase(name);
    if (real.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(real, ec)) return false;
    // Opening the file also tests the right to read it, which its existence does not show.
    std::ifstream in(real);
    return static_cast<bool>(in);
}

void JoinPath(const std::string& folder, const std::string& name, std::string& out) {
    if (folder.empty() || name.empty()) return;
    char last = folder.back();
    // out must not be the same string as name, which would be overwritten here before it is
    // appended.
    out = folder;
    if (last != '/' && last != '\\') out += '/';
    out += name;
}

bool ChercheLeFichier(const std::string& name, std::string& out) {
    out.clear();
    const pm::DataRoots& r = pm::dataRoots();
    for (const std::string* root : {&r.install, &r.start, &r.media}) {
        std::string candidate;
        JoinPath(*root, name, candidate);
        if (candidate.empty() || !FileExist(candidate)) continue;
        std::string real = pm::resolveNoCase(candidate);
        // A hit in the mbox folder does not end the search; the next root may still hold the file.
        if (pm::isInsideMbox(real)) continue;
        out = real;
        return true;
    }
    return false;
}

void ChercheLePath(const std::string& subfolder, const std::string& name, std::string& out, int flag) {
    out.clear();
    const pm::DataRoots& r = pm::dataRoots();
    for (const std::string* root : {&r.install, &r.start, &r.media}) {
        if (root->empty()) continue;
        std::string folder = *root;
        if (!subfolder.empty()) JoinPath(*root, subfolder, folder);
        std::string path = folder;
        // With an empty name, path stays equal to folder, so the subfolder argument may itself
        // name the file.
        if (!subfolder.empty() || !name.empty()) JoinPath(folder, name, path);
        if (!FileExist(path) || pm::isInsideMbox(pm::resolveNoCase(path))) continue;
        std::string realFolder = pm::resolveNoCase(folder);
        out = flag == 0 ? (realFolder.empty() ? pm::toSlashes(folder) : realFolder) : pm::resolveNoCase(path);
        return;
    }
}
