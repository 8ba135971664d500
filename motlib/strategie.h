#pragma once
// Strategic judgement of the root position: space, piece pressure, closedness and
// bishop quality as levels 0..4, the passed-pawn and strong-square values, the
// minor-piece values and the exchange policy.

// Levels 0..4; on the advantage scale the high end favours white, on the degree
// scale it means more closed or a worse bishop.
extern int PawnSpaceLevel;
extern int PawnSpaceZoneLevel[3];
extern int PressureLevel;
extern int PressureZoneLevel[3];
extern int ClosedZoneLevel[3];
extern int ClosedLevel;
// White light-square, white dark-square, black dark-square, black light-square bishop.
extern int BishopQuality[4];
extern int ComplicationLevel;
// White attackers minus black attackers, and all attackers, per square.
extern int ControlMap[120];
extern int AbsoluteControlMap[120];

// Names of the levels in the trace; "bubug!" or "y a un bug!!!" when out of range.
const char* NomAvantage(int level);
const char* NomDegre(int level);
const char* NomZone(int zone);

// True when the position's score mark and the last search score can be trusted.
bool IsHiscoreOK();
void strategie();
void InitBonus();
void ValeurFiguresMineurs();
void Simplifications();
// Resets the levels and control maps.
void ClearStrategie();
