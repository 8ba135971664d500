/*
 * Saves the open games with their board windows and builds them up again. SaveGameInfos walks the
 * games by slot, gives each window an ordinal, stores its settings under that ordinal and lists
 * the ordinals in the game's record; the moves go into one PGN file beside the settings.
 * RestoreSession goes the other way: the PGN file decides how many games there are, record k
 * belongs to its k-th game, and the ordinals in the record lead to the windows. Game and window
 * access runs through ISessionHost, so the order of its calls is set here.
 */
#include "shell/session.h"

#include "gamefiles/pgnwriter.h"
#include "platform/core/atomicfile.h"
#include "platform/profile/profilefile.h"
#include "shell/profileops.h"
#include "shell/settings.h"

namespace pm {
namespace {

// The length restoreBoards asks for, whereas writeBoard stores a scene record at its own length;
// the two have to agree.
constexpr size_t kSceneRecordBytes = 92;

// Windows of one kind still to be written, marked by slot.
struct Marked {
    std::vector<SessionBoard> boards;
    std::vector<bool> pending;
};

Marked markAll(const ISessionHost& host, bool threeD) {
    Marked m{host.boards(threeD), {}};
    m.pending.assign(m.boards.size(), true);
    return m;
}

void writeBoard(const SessionBoard& b, bool threeD, int n, const std::string& file) {
    const char* key = threeD ? "3D Chess board[%d]" : "2D Chess board[%d]";
    if (b.placement) WriteWindowPlacement(*b.placement, OrdinalKey(key, n), file);
    if (threeD) {
        WriteBoard3DSettings(b.boardFile, b.piecesFile, n, file);
        if (!b.sceneRecord.empty())
            profile::writeStruct(SettingsFilePath(file), "3D Scene", OrdinalKey("3D Chess board scene %d", n),
                                 b.sceneRecord.data(), b.sceneRecord.size());
    } else {
        WriteBoard2DSettings(b.turned ? 1 : 0, b.boardFile, b.piecesFile, n, file);
    }
}

// Writes the game's not yet written windows of the slot; returns the ordinal
// given, or 0 when the slot has none of this game.
void writeSlot(Marked& m, int slot, int game, bool threeD, int& counter, std::array<uint8_t, kWindowListBytes>& list,
               const std::string& file) {
    for (size_t i = 0; i < m.boards.size(); ++i) {
        const SessionBoard& b = m.boards[i];
        if (!m.pending[i] || b.slot != slot || b.game != game) continue;
        // The counter runs on across games, so ordinals are unique per kind. If game 1 has windows
        // in slots 0 and 2 and game 2 has one in slot 1, they get 1 and 2, then 3.
        ++counter;
        writeBoard(b, threeD, counter, file);
        m.pending[i] = false;
        appendWindowOrdinal(list, counter);
    }
}

void restoreBoards(ISessionHost& host, bool threeD, int game, const std::array<uint8_t, kWindowListBytes>& list,
                   const std::string& file) {
    const char* section = threeD ? "3D Chess board" : "2D Chess board";
    const char* boardKey = threeD ? "3D Chess board[%d]" : "2D Chess board[%d]";
    const char* piecesKey = threeD ? "3D Pieces[%d]" : "2D Pieces[%d]";
    const size_t textSize = threeD ? 50 : 250;
    for (uint8_t n : list) {
        // Zero ends the list, since SaveGameInfos clears it before adding ordinals from 1 up.
        if (n == 0 || n > kMaxBoards) break;
        SessionBoard b;
        b.game = game;
        // The ordinal doubles as the wanted slot if it is free. Slots run from 0 to 39, so ordinal
        // 40 always goes to freeBoardSlot; a negative answer gives up the rest of the list.
        b.slot = n < kMaxBoards && host.boardSlotFree(threeD, n) ? n : host.freeBoardSlot(threeD);
        if (b.slot < 0) break;
        b.boardFile = ReadTextSetting(section, OrdinalKey(boardKey, n).c_str(), "", textSize, file);
        b.piecesFile = ReadTextSetting(section, OrdinalKey(piecesKey, n).c_str(), "", textSize, file);
        if (!threeD) {
            std::string orientation = ReadTextSetting(section, OrdinalKey("Orientation[%d]", n).c_str(), "", 10, file);
            // Only a value starting with '0' means not turned; a missing entry reads as empty and
            // counts as turned.
            b.turned = orientation.empty() || orientation.front() != '0';
        }
        ui::WindowPlacement p;
        if (ReadWindowPlacement(p, OrdinalKey(boardKey, n), file)) b.placement = p;
        if (threeD) {
            // The view saved with the window's ordinal, whatever slot it comes back in.
            std::vector<uint8_t> record(kSceneRecordBytes);
            // Without a stored view sceneRecord stays empty, and the window is opened all the
            // same.
            if (profile::getStruct(SettingsFilePath(file), "3D Scene", OrdinalKey("3D Chess board scene %d", n),
                                   record.data(), record.size()))
                b.sceneRecord = std::move(record);
        }
        host.openBoard(threeD, b);
    }
}

} // namespace

void SaveGameInfos(ISessionHost& host, const std::string& file) {
    // 1. The open-games file carries every tag, whatever is shown.
    const PgnTagOptions shownTags = PgnDisplayOptions();
    // A global setting, so it is changed just while the games are turned into text and put back
    // after the loop.
    PgnDisplayOptions() = PgnTagOptions::allOn();

    // 2. Started anew, written whole at the end, and the records with it.
    const std::string pgnPath = OpenGamesPgnPath(file);
    std::string pgn;
    // Stays in scope until the function returns, so the batch ends after the PGN file has been
    // written or removed.
    profile::Batch records(SettingsFilePath(file));

    // 3.-4. Every window written once, ordinals counted per kind.
    Marked marked2D = markAll(host, false), marked3D = markAll(host, true);
    int count2D = 0, count3D = 0, record = 0;

    // 5. Games in ascending slot order become records 1, 2, 3...
    for (int slot = 1; slot <= kMaxGames; ++slot) {
        if (!host.hasGame(slot)) continue;
        GameInfos infos = host.gameInfos(slot);
        infos.windows2D.fill(0);
        infos.windows3D.fill(0);
        for (int w = 0; w < kMaxBoards; ++w) {
            writeSlot(marked2D, w, slot, false, count2D, infos.windows2D, file);
            writeSlot(marked3D, w, slot, true, count3D, infos.windows3D, file);
        }
        // An empty line between games, as PGN files have them.
        if (!pgn.empty()) pgn += "\r\n";
        pgn += host.sessionPgn(slot);
        // Counts games, not slots: games in slots 2 and 5 become "Game 1" and "Game 2", matching
        // their order in the PGN text, and come back in slots 1 and 2.
        ++record;
        GameInfosBytes bytes = encodeGameInfos(infos);
        profile::writeStruct(SettingsFilePath(file), "Game Infos", OrdinalKey("Game %d", record), bytes.data(),
                             bytes.size());
    }
    PgnDisplayOptions() = shownTags;
    // With no game text the file has to go, or the next restore would bring back the old games.
    // Records left from a longer session do no harm, as RestoreSession counts the games in the PGN
    // file.
    if (pgn.empty())
        removeFileAtomically(pgnPath);
    else if (readFileAsWritten(pgnPath) != pgn)
        writeFileAtomically(pgnPath, pgn); // after every move: only a file that changed
}

int RestoreSession(ISessionHost& host, const std::string& file) {
    std::vector<SessionPgnGame> games = host.readSessionPgn(OpenGamesPgnPath(file));
    const int count = std::min<int>(static_cast<int>(games.size()), kMaxGames);
    int restored = 0;
    for (int k = 1; k <= count; ++k) {
        // A game that cannot be made is skipped, but the later ones keep their numbers and so
        // their own records.
        if (!host.createGame(k)) continue;
        ++restored;
        GameInfosBytes bytes{};
        std::optional<GameInfos> infos;
        // Without a readable record the game still comes back with its moves and is counted, but
        // gets no windows.
        if (profile::getStruct(SettingsFilePath(file), "Game Infos", OrdinalKey("Game %d", k), bytes.data(),
                               bytes.size()))
            infos = decodeGameInfos(bytes);
        host.loadGameText(k, games[static_cast<size_t>(k - 1)]);
        if (!infos) continue;
        restoreBoards(host, false, k, infos->windows2D, file);
        // When 3D is not allowed only these windows are left out; the rest of the record is still
        // applied.
        if (host.allow3D()) restoreBoards(host, true, k, infos->windows3D, file);
        host.applyGameInfos(k, *infos);
    }
    return restored;
}

} // namespace pm
