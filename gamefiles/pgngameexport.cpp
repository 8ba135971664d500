// A game leaving the program as PGN text: appended to a file after the
// header dialog, or sent whole to the network peer.
#include "gamefiles/pgnwriter.h"

#include "gamefiles/pgnfiletags.h"
#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

#include <filesystem>
#include <fstream>

namespace {

// The peer's message holds at most this many characters of PGN.
constexpr size_t kPeerTextMax = 9999;

pm::IBoardView* headerDialogParent() {
    if (IsBoard3D(g_current3D)) return g_boards3D[g_current3D];
    if (IsBoard2D(g_current2D)) return g_boards2D[g_current2D];
    return nullptr;
}

} // namespace

void CPartie::SaveGameAppend(const std::string& fileName) {
    pm::IDialogHost* d = pm::host().dialogs;
    if (!d || !headerDialogParent()) return;
    SwitchOnTagsRead(fileTags, PgnDisplayOptions());
    if (!d->editPgnHeader(header, PgnDisplayOptions().on)) return;
    std::string text;
    WritePgnGame(*this, header, text, PGN_ALL_TAGS, true, true, true);
    // A game after others is set off by an empty line.
    std::error_code ec;
    if (std::filesystem::file_size(fileName, ec) > 0 && !ec) text.insert(0, "\r\n");
    std::ofstream file(fileName, std::ios::binary | std::ios::app);
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (file) file.close();
    if (!file)
        d->messageBox(pm::localText("Save failed.") + "\r\n" + fileName, pm::localText("Error"),
                      pm::MB_ICON_ERROR);
}

void CPartie::SendGameToPeer() {
    UpdateUserTurn();
    pm::INetHost* net = pm::host().net;
    if (ownPlayerCreated && peerConnected && net) {
        const int turn = userMayMove == 0 ? 1 : 0;
        std::string text;
        {
            const PgnTagsInEffect tags(PgnTagOptions::allOn());
            WritePgnGame(*this, header, text, PGN_POSITION_TAGS, false, false, true);
            if (text.size() > kPeerTextMax)
                WritePgnGame(*this, header, text, PGN_POSITION_TAGS, false, false, false);
        }
        net->sendGameText(networkGameNumber, turn, text);
    }
    networkTurn = playerType[SideToMove()] == PT_NETWORK ? 1 : 0;
}
