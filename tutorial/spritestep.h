#pragma once
// The step of the tutorial's animations in pixels, chosen from the
// processor; each step then waits for the next display frame (vsynchro).

// The animation step for a processor type as the system reports it: 386
// gives 8, 486 gives 4, a Pentium 2, any other 5.
int SpriteStepFor(int processorType);
// The step for this machine.
int SetVitesse();
