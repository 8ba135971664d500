#include "shell/startupreport.h"

#include <QEvent>

#include "board2d/cechiquierwindow.h"
#include "platform/core/starttrace.h"
#include "shell/splashwindow.h"

namespace pm {

void noteStartupEvent(QObject* watched, const QEvent& event) {
    static bool splashSeen = false, boardSeen = false;
    if (!startTraceEnabled() || boardSeen || event.type() != QEvent::Paint) return;
    if (!splashSeen && dynamic_cast<CSplashWindow*>(watched)) {
        splashSeen = true;
        startTraceStep("splash_shown");
    } else if (dynamic_cast<CEchiquierWindow*>(watched)) {
        boardSeen = true;
        startTraceStep("board_shown");
    }
}

} // namespace pm
