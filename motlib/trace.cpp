#include "motlib/trace.h"

#include "motlib/enginehooks.h"

#include <cstdarg>
#include <cstring>

int TraceOuverte;
int TraceSorties;
int TraceNiveau;
int TraceAppels;
int TraceProfondeur;

namespace {
FILE* fichierTrace = nullptr;
char texteTrace[2048];
char indentation[64];

void Indentation() {
    int n = TraceProfondeur < 0 ? 0 : TraceProfondeur + 1;
    if (n > static_cast<int>(sizeof indentation) - 1) n = sizeof indentation - 1;
    std::memset(indentation, '-', n);
    indentation[n] = 0;
}
} // namespace

void OuvreTrace() {
    if (TraceOuverte == 1) return;
    TraceOuverte = 1;
    TraceNiveau = 0;
    TraceSorties = 0;
    if (FILE* cfg = std::fopen("mfout.cfg", "r")) {
        int ecran = 0, fichier = 0, niveau = 0;
        if (std::fscanf(cfg, "%d", &ecran) == 1 && std::fscanf(cfg, "%d", &fichier) == 1 &&
            std::fscanf(cfg, "%d", &niveau) != 1)
            niveau = 0;
        std::fclose(cfg);
        if (ecran == 1) TraceSorties |= 1;
        if (fichier == 1) TraceSorties |= 2;
        TraceNiveau = niveau;
    }
    if (TraceSorties & 2) {
        fichierTrace = std::fopen("mfout.out", "a");
        if (!fichierTrace) {
            EngineHookMessage("pb ouverture fichier mfout\n");
            TraceSorties &= ~2;
        } else if (TraceAppels == 0) {
            std::fprintf(fichierTrace, "niveau de debug : %d\n", TraceNiveau);
        }
    }
    ++TraceAppels;
}

void FermeTrace() {
    TraceOuverte = 0;
    if ((TraceSorties & 2) && fichierTrace) {
        if (std::fclose(fichierTrace) != 0) EngineHookMessage("pb fermeture  fichier mfout\n");
        fichierTrace = nullptr;
    }
}

void TraceMessage(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(texteTrace, sizeof texteTrace, format, args);
    va_end(args);
    if (level > TraceNiveau) return;
    if (TraceSorties & 1) EngineHookMessage(texteTrace);
    if ((TraceSorties & 2) && fichierTrace) std::fputs(texteTrace, fichierTrace);
}

void TraceEntree(const char* name) {
    ++TraceProfondeur;
    Indentation();
    TraceMessage(10, "%s> %s in\n", indentation, name);
}

void TraceSortie(const char* name) {
    Indentation();
    TraceMessage(10, "<%s %s out\n", indentation, name);
    --TraceProfondeur;
}

void TraceBanniere(const char* source, int line) {
    OuvreTrace();
    TraceMessage(-1, "Fichier : %s ligne : %d\n", source, line);
    FermeTrace();
}

void VideTrace() {
    if (fichierTrace) std::fclose(fichierTrace);
    fichierTrace = nullptr;
    TraceOuverte = TraceSorties = TraceNiveau = TraceAppels = TraceProfondeur = 0;
}
