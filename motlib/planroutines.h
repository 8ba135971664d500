#pragma once
// Plan routines: turn one chess plan (attack a wing, open the centre, exchange a
// kind of man) into changes of the root-analysis tables, applied once per analysis
// however many recognisers ask for it; and the measure of a root move's plan gain.
#include <cstdint>

#include "motlib/coup.h"

// Wing codes; only ouvre accepts kEverywhere.
enum { kQueenWing = 0, kCentre = 1, kKingWing = 2, kEverywhere = 3 };
// Rows of PlanCounters.
enum { kOpenRequests = 0, kAttackRequests = 1, kDefenceRequests = 2 };

// [open, attack, defence][wing code][side]: how often each plan was asked for.
extern int32_t PlanCounters[3][4][2];
// S0 at the root of the current move selection.
extern int32_t MarqueS0Racine;

void ClearPlanCounters();
void Attaque(int wing, int side);
void Defense(int wing, int side);
void ouvre(int wing, int side);
void OuvreAdversaire(int wing, int side);
void Echanger(int side, int kind, int colour);
void Garder(int side, int kind, int colour);
int InvAvantage(int level);
int16_t LitS0();
void NoteS0Racine(int side);
int16_t GainS0Coup(const Coup& move);
