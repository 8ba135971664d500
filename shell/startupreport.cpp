#include "shell/startupreport.h"

#include <QEvent>

#include <cstdio>
#include <cstdlib>

#include "board2d/cechiquierwindow.h"
#include "shell/splashwindow.h"

namespace pm {

void noteStartupEvent(QObject* watched, const QEvent& event) {
    static const bool enabled = std::getenv("PM_STARTUP_REPORT") != nullptr;
    static bool splashSeen = false, boardSeen = false;
    if (!enabled || boardSeen || event.type() != QEvent::Paint) return;
    if (!splashSeen && dynamic_cast<CSplashWindow*>(watched)) {
        splashSeen = true;
        std::printf("splash_shown\n");
    } else if (dynamic_cast<CEchiquierWindow*>(watched)) {
        boardSeen = true;
        std::printf("board_shown\n");
    } else {
        return;
    }
    std::fflush(stdout);
}

} // namespace pm
