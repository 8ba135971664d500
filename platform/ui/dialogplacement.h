#pragma once
// Where the program's dialogs open. Qt centres a dialog over its parent, and
// the parent of most is the frame: a strip along the top of the screen, over
// which a dialog would open against the screen's top edge. These open over
// the window in use instead, whole on the screen and under the strip.
class QWidget;

namespace pm::ui {

// From now on, for the strip's life, dialogs of the strip or of no parent
// that Qt would place itself open over the active window, or in the middle of
// the screen below the strip, wide enough for their titles where they may grow.
void installDialogPlacement(QWidget& strip);

} // namespace pm::ui
