#pragma once
// The engine's diagnostic trace to the host's debug window and mfout.out,
// switched by mfout.cfg, which is read at every opening.
#include <cstdio>

extern int TraceOuverte;
extern int TraceSorties; // bit 0 screen, bit 1 file
extern int TraceNiveau;
extern int TraceAppels;
extern int TraceProfondeur;

void OuvreTrace();
void FermeTrace();
void TraceMessage(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void TraceEntree(const char* name);
void TraceSortie(const char* name);
// Opens the trace, writes the banner of an entry point and closes it.
void TraceBanniere(const char* source, int line);
// Resets the trace state between tests; closes the file when open.
void VideTrace();
