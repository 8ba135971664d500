#pragma once
// With PM_STARTUP_REPORT set in the environment, the program prints a step
// line to standard output the first time its splash picture, its first board
// window and its first 3D board are painted, for a benchmark that times the
// start from outside.
class QEvent;
class QObject;

namespace pm {

void noteStartupEvent(QObject* watched, const QEvent& event);

} // namespace pm
