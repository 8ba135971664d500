#pragma once
// The pace of the tutorial's animations: each step waits for the next
// display frame, and the step size comes from the processor.

// Waits for the next display frame: 10 ms of the tick clock, as on systems
// whose display retrace cannot be read.
void vsynchro();

// The animation step in pixels for a processor type as the system reports
// it: 386 gives 8, 486 gives 4, a Pentium 2, any other 5.
int SpriteStepFor(int processorType);
// The step for this machine.
int SetVitesse();
