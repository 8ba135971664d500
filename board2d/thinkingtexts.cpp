/*
 * Builds the thinking window's texts from the controller's state and the game record: time left,
 * node count, title, players and best lines. The functions return fresh strings and leave the game
 * alone, except that asking for a player may rewrite a name in the PGN header.
 */
#include "board2d/thinkingtexts.h"

#include <algorithm>
#include <cstdio>

#include "board2d/toolwindowshell.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

std::string SearchTimeLeftText(int32_t limit, int32_t extension, int32_t elapsed) {
    // Summed in 64 bits so that large limits cannot overflow. Limit 600, extension 50 and elapsed
    // 125 leave 525 tenths, shown as 00:00:52.
    int64_t t = (static_cast<int64_t>(limit) + extension - elapsed) / 10;
    // An overrun search shows zero; the upper bound of 100 hours still reaches the 99-hour case
    // below.
    t = std::clamp<int64_t>(t, 0, 360000);
    const int64_t h = t / 3600;
    if (h >= 99) return "99:59:59";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(t / 60 % 60),
                  static_cast<int>(t % 60));
    return buf;
}

std::string NodeCountText(uint32_t high, int32_t lower) {
    char buf[32];
    // Computed as a double because the total may exceed 32 bits: high 2 and lower 500000000 give
    // 2500000000, right-aligned in 15 columns.
    if (high)
        std::snprintf(buf, sizeof buf, "%15.0f", high * 1e9 + lower);
    else
        std::snprintf(buf, sizeof buf, "%d", lower);
    return buf;
}

int FollowedGame(int followed, bool accorded) {
    const int computed = Controleur().computedGame;
    if (accorded && IsGame(followed) && IsGame(computed)) return computed;
    return g_currentGame;
}

std::string ThinkingTitle(int followed) {
    if (!IsGame(followed)) return ToolText(107);
    const CControleur& c = Controleur();
    // Row 232 stays when the controller is not computing on this game.
    std::string state = ToolText(232);
    if (c.Computes(followed)) {
        switch (c.state) {
        case CS_SEARCH: state = ToolText(223); break;
        case CS_PONDER: state = ToolText(224); break;
        case CS_ANALYSE: state = ToolText(207); break;
        case CS_MATE: state = ToolText(121); break;
        default: state.clear(); break;
        }
    }
    return GameNumberText(followed) + " : " + state;
}

std::string ThinkingPlayer(CPartie& g, int side) {
    switch (g.playerType[side]) {
    case PT_COMPUTER: return ToolText(105);
    case PT_NETWORK: return ToolText(12);
    default: break;
    }
    // Points into the game's own header, so a rewrite below changes the game and not just the text
    // shown.
    char* tag = side == 0 ? g.header.White : g.header.Black;
    const size_t size = side == 0 ? sizeof g.header.White : sizeof g.header.Black;
    const ToolWindowShell& sh = toolWindowShell();
    if (sh.textIn) {
        for (int language = 0; language < 6; ++language) {
            const std::string human = sh.textIn(11, language);
            // Rows that are empty are skipped, otherwise an empty tag would match and be
            // overwritten.
            if (!human.empty() && human == tag) {
                SetPgnField(tag, size, ToolText(11));
                break;
            }
        }
    }
    return tag;
}

std::vector<std::string> ThinkingHistory(const CPartie& g) {
    std::vector<std::string> out;
    // Walks forward from the newest line and wraps at the ring's end. A count of 4 gives three
    // lines; 0 or 1 gives none.
    for (int i = 0, at = g.historyNewest; i < g.historyCount - 1; ++i, at = (at + 1) % kHistoryLines)
        out.push_back(g.thinkingHistory[at]);
    return out;
}

std::string ThinkingLinesText(const CPartie& g) {
    char head[64];
    std::snprintf(head, sizeof head, "%2d  %7s    ", g.lastDepth, ScoreText(g.lastScore).c_str());
    std::string out = head + g.lastThinkingTime + "    " + g.lastThinkingLine.substr(0, 200) + "\r\n";
    for (const std::string& line : ThinkingHistory(g)) out += line + "\r\n";
    return out;
}
