/*
 * Watches paint events and reports the first one for each of three window kinds, told apart by
 * dynamic type and remembered in static flags.
 */
#include "shell/startupreport.h"

#include <QEvent>

#include "board2d/cechiquierwindow.h"
#include "board3d/cwin3d.h"
#include "platform/core/starttrace.h"
#include "shell/splashwindow.h"

namespace pm {

void noteStartupEvent(QObject* watched, const QEvent& event) {
    static bool splashSeen = false, boardSeen = false, board3DSeen = false;
    // Once both boards have been seen the function stops looking, even if no splash was ever
    // painted.
    if (!startTraceEnabled() || (boardSeen && board3DSeen) || event.type() != QEvent::Paint) return;
    if (!splashSeen && dynamic_cast<CSplashWindow*>(watched)) {
        splashSeen = true;
        startTraceStep("splash_shown");
    } else if (!boardSeen && dynamic_cast<CEchiquierWindow*>(watched)) {
        boardSeen = true;
        startTraceStep("board_shown");
    } else if (!board3DSeen && dynamic_cast<CWin3D*>(watched)) {
        board3DSeen = true;
        startTraceStep("board3d_shown");
    }
}

} // namespace pm
