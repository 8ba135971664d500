/*
 * Saves the open games as PGN text, one game at a time or all in one write, and offers a timed
 * wait that can keep events running. The text comes from an installed function; until one is set,
 * both writers return without touching the disk. The target path is derived from a settings file's
 * name.
 */
#include "gamestate/sessionpgn.h"

#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "platform/core/atomicfile.h"
#include "platform/core/paths.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"

#include <cstdio>
#include <thread>

namespace {
SessionPgnWriter& writer() {
    // Built on first use, so a call made during another file's static initialisation finds it
    // ready.
    static SessionPgnWriter w;
    return w;
}
} // namespace

void SetSessionPgnWriter(SessionPgnWriter w) { writer() = std::move(w); }

namespace {
std::function<void()>& gamesChanged() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void SetGamesChangedHandler(std::function<void()> handler) { gamesChanged() = std::move(handler); }

void NoteGamesChanged() {
    if (gamesChanged()) gamesChanged()();
}

std::string SessionPgnPath(const char* name) {
    std::string path = pm::configDir();
    if (!path.empty() && path.back() != '/') path += '/';
    if (!name) {
        path += "pm200def.env";
    } else {
        const std::string n = pm::toSlashes(name);
        // An absolute name replaces the folder, as a name with a drive did.
        if (!n.empty() && n[0] == '/')
            path = n;
        else if (n.size() > 2 && n[1] == ':')
            path = n.substr(2);
        else
            path += n;
    }
    // The last three characters are replaced whatever they are, so pm200def.env becomes
    // pm200def.PGN; a name needs a three-letter extension.
    if (path.size() >= 3) path.replace(path.size() - 3, 3, "PGN");
    return path;
}

void WriteSessionPgn(int g, int first, const char* name) {
    if (!IsGame(g) || g == 0 || !writer()) return;
    if (!pm::dataRoots().install.empty()) pm::ensureDir(pm::dataRoots().install);
    // Games after the first are set off by an empty line.
    const std::string text = (first ? "" : "\r\n") + writer()(g);
    std::FILE* f = std::fopen(SessionPgnPath(name).c_str(), first ? "wb" : "ab");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void WriteSessionPgnAll() {
    if (!writer()) return;
    if (!pm::dataRoots().install.empty()) pm::ensureDir(pm::dataRoots().install);
    // The whole file at once: a program killed meanwhile keeps the one before.
    std::string text;
    for (int g = 1; g < kGameSlots; ++g) {
        if (!IsGame(g)) continue;
        if (!text.empty()) text += "\r\n";
        text += writer()(g);
    }
    // With no game open the text is empty and the existing file stays as it was.
    if (!text.empty()) pm::writeFileAtomically(SessionPgnPath(nullptr), text);
}

void wait(unsigned ms, int pump) {
    const uint32_t start = pm::tickCount();
    // With ms 0 the loop ends before any event is pumped.
    while (pm::tickCount() - start < ms) {
        if (pump && pm::host().pump)
            pm::host().pump->pumpEvents();
        else
            std::this_thread::yield();
    }
}
