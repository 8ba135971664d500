/*
 * Decides who plays each side, whether the user may move, and what the PGN header says about both.
 * playerType, indexed 0 for White and 1 for Black, is the shared state: the turn rule, the default
 * names and the network reset all work from it. fillHeaderDefaults is the common core of the
 * header methods, which clear a header with InitPgnHeader first and then let it write names, site,
 * event, date and round. ECO code, ratings and result are added by the callers that want them.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "platform/profile/profilefile.h"
#include "motlib/etatpartie.h"

#include <cstring>
#include <ctime>

namespace {

std::string playerName(uint8_t type) {
    switch (type) {
    case PT_COMPUTER: return pm::localText("Pellomar II");
    case PT_NETWORK: return "Net";
    default: return {};
    }
}

} // namespace

std::string TodayPgnDate() {
    // A database read asks for every game's header: the local time is worked
    // out once a second.
    thread_local std::time_t last = -1;
    // Each thread has its own buffer and second, so no lock is needed and no thread reads a text
    // another is writing.
    thread_local char buf[16] = {};
    const std::time_t now = std::time(nullptr);
    // Tests for a different second, not a later one, so a clock set back renews the text too.
    if (now != last) {
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(buf, sizeof buf, "%Y.%m.%d", &tm);
        last = now;
    }
    return buf;
}

// A name from section "PGN" of the settings file, at most 48 characters.
static std::string pgnSetting(const char* key, const std::string& fallback) {
    if (g_settingsFile.empty()) return fallback;
    std::string v = pm::profile::getString(g_settingsFile, "PGN", key, fallback);
    return v.substr(0, 48);
}

void CPartie::SetDefaultPlayers() {
    userMayMove = 1;
    networkTurn = 1;
    playerType[0] = PT_HUMAN;
    playerType[1] = PT_COMPUTER;
    SetPgnField(header.White, pm::localText("Human"));
    SetPgnField(header.WhiteElo, "1500");
    SetPgnField(header.Black, pm::localText("Pellomar II"));
    SetPgnField(header.BlackElo, "2680");
}

// With a network peer the user moves only for the other side: if White is the peer, userMayMove is
// 1 only while Black (1) is to move. The mate search levels play no part then.
void CPartie::UpdateUserTurn() {
    const int toMove = SideToMove();
    if (playerType[0] == PT_NETWORK || playerType[1] == PT_NETWORK) {
        if (playerType[0] == PT_NETWORK) userMayMove = toMove == 1 ? 1 : 0;
        if (playerType[1] == PT_NETWORK) userMayMove = toMove == 0 ? 1 : 0;
        return;
    }
    // At the two mate search levels the user may also move for a side the computer plays.
    if (playerType[toMove] == PT_HUMAN)
        userMayMove = 1;
    else
        userMayMove = (level == kMateSearchLevel || level == kSelectiveMateLevel) ? 1 : 0;
}

// Network sides become human here, so UpdateUserTurn falls back to its local rule afterwards.
void CPartie::ResetNetworkState() {
    networkTurn = 0;
    peerConnected = 0;
    ownPlayerCreated = 0;
    networkGameNumber = -1;
    peerName.clear();
    ownName.clear();
    for (auto& t : playerType)
        if (t == PT_NETWORK) t = PT_HUMAN;
}

void CPartie::SavePlayerSettings() {
    savedPlayerType[0] = playerType[0];
    savedPlayerType[1] = playerType[1];
    savedBookOn = position.UtiliseLivre;
    savedBookPolicy = position.PolitiqueLivre;
    savedSearchesWithoutBook = static_cast<int16_t>(position.RecherchesHorsLivre);
    savedLevel = level;
    savedUserMayMove = userMayMove;
}

void CPartie::RestorePlayerSettings() {
    playerType[0] = savedPlayerType[0];
    playerType[1] = savedPlayerType[1];
    position.UtiliseLivre = savedBookOn;
    position.PolitiqueLivre = savedBookPolicy;
    position.RecherchesHorsLivre = savedSearchesWithoutBook;
    level = savedLevel;
    userMayMove = savedUserMayMove;
    // The marker has no saved counterpart; it is set to 255 whatever it held before.
    mateSearchMarker = 255;
}

// The names by player type and the defaults of section "PGN"; nothing else.
void CPartie::fillHeaderDefaults(PgnHeader& h) const {
    for (int side = 0; side < 2; ++side) {
        std::string name = playerName(playerType[side]);
        if (playerType[side] == PT_HUMAN) {
            name = pgnSetting(side == 0 ? "White" : "Black", pm::localText("Human"));
            if (name.empty()) name = pm::localText("Human");
        }
        SetPgnField(side == 0 ? h.White : h.Black, 50, name);
    }
    SetPgnField(h.Site, pgnSetting("Site", "?"));
    SetPgnField(h.Event, pgnSetting("Event", "?"));
    SetPgnField(h.Date, TodayPgnDate());
    SetPgnField(h.Round, "?");
}

void CPartie::FillDefaultPgnHeader(PgnHeader& h) {
    // An ECO code the game has (loaded with it, or set before) is kept.
    const std::string keptEco(header.ECO, strnlen(header.ECO, sizeof header.ECO));
    // h may be the game's own header, which this call empties; the ECO code had to be copied out
    // before it.
    InitPgnHeader(h);
    fillHeaderDefaults(h);
    if (!keptEco.empty())
        SetPgnField(h.ECO, keptEco);
    else if (openingName.rfind("NONE", 0) != 0)
        SetPgnField(h.ECO, openingName.substr(0, 3));
    CheckGameEnd(0);
    // At mate the side to move has lost: Black to move (1) gives result 1, a White win. For a loss
    // on time the side that overstepped decides: side 0 gives 2, a Black win.
    if (status == ETAT_MAT)
        h.result = SideToMove() == 1 ? 1 : 2;
    else if (PartieTerminee(status))
        h.result = 3;
    else if (status == kLostOnTime)
        h.result = lostOnTimeSide == 0 ? 2 : 1;
    else
        h.result = 4;
}

std::string CPartie::ShownPlayerName(int side) const {
    const char* tag = side == 0 ? header.White : header.Black;
    const std::string name(tag, strnlen(tag, sizeof header.White));
    if (!name.empty() && name != "?") return name;
    // The defaults go into a scratch header, so asking for a name to show leaves the game's own
    // tags as they are.
    PgnHeader defaults;
    InitPgnHeader(defaults);
    fillHeaderDefaults(defaults);
    return side == 0 ? defaults.White : defaults.Black;
}

void CPartie::StartFreshHeader(bool defaults) {
    InitPgnHeader(header);
    fileTags.clear();
    if (!defaults) return;
    fillHeaderDefaults(header);
    for (int side = 0; side < 2; ++side)
        if (playerType[side] == PT_COMPUTER) SetPgnField(side == 0 ? header.WhiteElo : header.BlackElo, "2680");
}
