#include "motlib/strategie.h"

#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "motlib/moteur.h"
#include "motlib/roottables.h"
#include "motlib/selection.h"
#include "motlib/trace.h"

int PawnSpaceLevel;
int PawnSpaceZoneLevel[3];
int PressureLevel;
int PressureZoneLevel[3];
int ClosedZoneLevel[3];
int ClosedLevel;
int BishopQuality[4];
int ComplicationLevel;
int ControlMap[120];
int AbsoluteControlMap[120];

namespace {

enum { kZoneQueen = 0, kZoneCentre = 1, kZoneKing = 2 };
// Colour counts of the closedness step: white pawns on light (BB) and dark (BN)
// squares, black pawns on light (NB) and dark (NN) squares.
enum { kBB = 0, kBN = 1, kNB = 2, kNN = 3 };

constexpr int kOrthogonal[4] = {-1, 1, -10, 10};
constexpr int kDiagonal[4] = {-9, 9, -11, 11};
constexpr int kKnight[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
constexpr int kKing[8] = {-1, 1, -10, 10, -9, 9, -11, 11};

struct StrategyWork {
    int pawnSpace[2][3] = {};
    int pieceSpace[2][3] = {};
    int closed[3] = {};
    int colourCount[3][4] = {};
    int lightControl[3] = {}, darkControl[3] = {}, totalControl[3] = {};
};

bool Light(int sq) { return (sq % 10 - 1 + sq / 10 - 2) % 2 == 1; }

void Mark(int sq, int sign) {
    if (!SurEchiquier(sq)) return;
    ControlMap[sq] += sign;
    AbsoluteControlMap[sq] += 1;
}

// Whether a man looks through `code` along a rook line (orthogonal) or a bishop line.
bool SeesThrough(int code, bool orthogonal) {
    int t = code & 7;
    return t == DAME || (orthogonal ? t == TOUR : t == FOU);
}

void SliderControl(int sq, int code, const int* dirs, bool orthogonal) {
    const int sign = code < 16 ? 1 : -1;
    const int pawnStep = code < 16 ? 10 : -10;
    for (int i = 0; i < 4; ++i) {
        int d = dirs[i];
        for (int x = sq + d; SurEchiquier(x); x += d) {
            Mark(x, sign);
            int man = Echiquier[x];
            if (man == VIDE || SeesThrough(man, orthogonal)) continue;
            // A rook or queen behind its own pawn on the file also controls the square it pushes to.
            if (orthogonal && d == pawnStep && man == (code & NOIR) + PION && Echiquier[x + d] == VIDE) Mark(x + d, sign);
            break;
        }
    }
}

void ManControl(int sq, int code) {
    const int sign = code < 16 ? 1 : -1;
    switch (code & 7) {
    case PION:
        Mark(sq + (code < 16 ? 9 : -9), sign);
        Mark(sq + (code < 16 ? 11 : -11), sign);
        break;
    case CAVALIER:
        for (int j : kKnight) Mark(sq + j, sign);
        break;
    case ROI:
        for (int d : kKing) Mark(sq + d, sign);
        break;
    case FOU: SliderControl(sq, code, kDiagonal, false); break;
    case TOUR: SliderControl(sq, code, kOrthogonal, true); break;
    case DAME:
        SliderControl(sq, code, kDiagonal, false);
        SliderControl(sq, code, kOrthogonal, true);
        break;
    }
}

int Level(int x) { return x >= 6 ? 4 : x >= 3 ? 3 : x >= -2 ? 2 : x >= -5 ? 1 : 0; }
int Graded(int x, int l4, int l3, int l2, int l1) { return x >= l4 ? 4 : x >= l3 ? 3 : x >= l2 ? 2 : x >= l1 ? 1 : 0; }

int ZoneOfFile(int file) { return file <= 2 ? kZoneQueen : file <= 4 ? kZoneCentre : kZoneKing; }

// Space of one man: relative rank on its centre share and wing share.
void AddSpace(StrategyWork& w, int sq, int code) {
    const int side = code >> 4, file = sq % 10 - 1, rank = sq / 10 - 2;
    const int r = side == 0 ? rank + 1 : 8 - rank;
    int(&space)[3] = (code & 7) == PION ? w.pawnSpace[side] : w.pieceSpace[side];
    const int wing = file <= 3 ? kZoneQueen : kZoneKing;
    if (file == 2 || file == 5) {
        space[kZoneCentre] += r / 2;
        space[wing] += r;
    } else if (file == 3 || file == 4) {
        space[kZoneCentre] += r;
        space[wing] += r / 2;
    } else {
        space[wing] += r;
    }
}

void AddZoneSquare(StrategyWork& w, int zone, int sq) {
    const bool light = Light(sq);
    const int man = Echiquier[sq];
    if (man == PION) {
        const int own = light ? kBB : kBN;
        w.closed[zone] += 2;
        w.colourCount[zone][own] += 2;
        if (Echiquier[sq + 10] == NOIR + PION) {
            w.closed[zone] += 2;
            w.colourCount[zone][own] += 2;
            w.colourCount[zone][light ? kNN : kNB] += 2;
        }
        for (int d : {9, 11})
            if (Echiquier[sq + d] == NOIR + PION) {
                w.closed[zone] -= 4;
                w.colourCount[zone][own] -= 4;
                w.colourCount[zone][light ? kNB : kNN] -= 4;
            }
    } else if (man == NOIR + PION) {
        w.closed[zone] += 2;
        w.colourCount[zone][light ? kNB : kNN] += 2;
    }
    (light ? w.lightControl : w.darkControl)[zone] += ControlMap[sq];
    w.totalControl[zone] += ControlMap[sq];
}

void PrintIntTable(const char* title, const int* row) {
    TraceMessage(2, "\n");
    TraceMessage(2, "     %s \n", title);
    TraceMessage(2, "\n");
    TraceMessage(2, "  |-----|-----|-----|-----|-----|-----|-----|-----|\n");
    for (int rank = 7; rank >= 0; --rank) {
        TraceMessage(2, "%d | ", rank + 1);
        for (int file = 0; file < 8; ++file) TraceMessage(2, "%3d | ", row[Case(file, rank)]);
        TraceMessage(2, "\n");
        if (rank > 0) TraceMessage(2, "  +-----+-----+-----+-----+-----+-----+-----+-----+\n");
    }
    TraceMessage(2, "  |-----|-----|-----|-----|-----|-----|-----|-----|\n");
    TraceMessage(2, "     a     b     c     d     e     f     g     h\n");
    TraceMessage(2, "\n");
}

void PrintZones(const StrategyWork& w) {
    PrintIntTable(" Controles", ControlMap);
    PrintIntTable(" Controles absolus", AbsoluteControlMap);
    static const char* kZoneTitles[3] = {"Aile Dame \n", "Centre :\n", "Aile Roi :\n"};
    static const char* kControlLines[3] = {
        "Cont_Cases_Noires = %d  Cont_Cases_Blanches =  %d Cont_Cases_BN = %d \n ",
        "Cont_Cases_Noires = %d  Cont_Cases_Blanches =  %d Cont_Cases_BN = %d \n",
        "Cont_Cases_Noires = %d  Cont_Cases_Blanches =  %d Cont_Cases_BN = %d \n"};
    int dark = 0, light = 0, total = 0, closed = 0, counts[4] = {}, space[2][2] = {};
    for (int z = 0; z < 3; ++z) {
        TraceMessage(2, "%s", kZoneTitles[z]);
        TraceMessage(2, kControlLines[z], w.darkControl[z], w.lightControl[z], w.totalControl[z]);
        TraceMessage(2, "Fermee : %d BB : %d BN : %d NB : %d NN : %d\n", w.closed[z], w.colourCount[z][kBB],
                     w.colourCount[z][kBN], w.colourCount[z][kNB], w.colourCount[z][kNN]);
        TraceMessage(2, "espace pions blancs : %d espace pieces blanches : %d \n", w.pawnSpace[0][z], w.pieceSpace[0][z]);
        TraceMessage(2, "espace pions noirss : %d espace pieces noires : %d \n", w.pawnSpace[1][z], w.pieceSpace[1][z]);
        dark += w.darkControl[z], light += w.lightControl[z], total += w.totalControl[z], closed += w.closed[z];
        for (int c = 0; c < 4; ++c) counts[c] += w.colourCount[z][c];
        for (int s = 0; s < 2; ++s) space[s][0] += w.pawnSpace[s][z], space[s][1] += w.pieceSpace[s][z];
    }
    TraceMessage(2, "Echiquier : :\n");
    TraceMessage(2, "Cont_Cases_Noires = %d  Cont_Cases_Blanches =  %d Cont_Cases_BN = %d  \n", dark, light, total);
    TraceMessage(2, "Fermee : %d BB : %d BN : %d NB : %d NN : %d\n", closed, counts[kBB], counts[kBN], counts[kNB],
                 counts[kNN]);
    TraceMessage(2, "espace pions blancs : %d espace pieces blanches : %d \n", space[0][0], space[0][1]);
    TraceMessage(2, "espace pions noirs : %d espace pieces noires : %d \n", space[1][0], space[1][1]);
}

void PrintLevels() {
    TraceMessage(2, "\n-------------------------------------");
    for (int z = 0; z < 3; ++z) {
        TraceMessage(2, "esp_zone : %s %s \n", NomZone(z), NomAvantage(PawnSpaceZoneLevel[z]));
        TraceMessage(2, "press_zone %s : %s \n", NomZone(z), NomAvantage(PressureZoneLevel[z]));
    }
    TraceMessage(2, "espace : %s \n", NomAvantage(PawnSpaceLevel));
    TraceMessage(2, "pression : %s \n", NomAvantage(PressureLevel));
    TraceMessage(2, "fermeture : %s \n", NomAvantage(ClosedLevel));
    TraceMessage(2, "fermeBB : %s \n", NomAvantage(BishopQuality[0]));
    TraceMessage(2, "fermeBN : %s \n", NomAvantage(BishopQuality[1]));
    TraceMessage(2, "fermeNB : %s \n", NomAvantage(BishopQuality[3]));
    TraceMessage(2, "fermeNN : %s \n", NomAvantage(BishopQuality[2]));
    TraceMessage(2, "complic : %s \n", NomDegre(ComplicationLevel));
}

} // namespace

const char* NomAvantage(int level) {
    static const char* kNames[5] = {"gros_avantage_noir", "avantage_noir", "egal", "avantage_blanc",
                                    "gros_avantage_blanc"};
    return level >= 0 && level <= 4 ? kNames[level] : "bubug!";
}

const char* NomDegre(int level) {
    static const char* kNames[5] = {"pas_du_tout", "un_peu", "beaucoup", "passionement", "a_la_folie"};
    return level >= 0 && level <= 4 ? kNames[level] : "bubug!";
}

const char* NomZone(int zone) {
    static const char* kNames[3] = {"aile dame", "centre", "aile roi "};
    return zone >= 0 && zone <= 2 ? kNames[zone] : "y a un bug!!!";
}

bool IsHiscoreOK() { return MarqueScore != -9000 && std::abs(hiscore) <= 9000; }

void ClearStrategie() {
    PawnSpaceLevel = PressureLevel = ClosedLevel = ComplicationLevel = 0;
    std::memset(PawnSpaceZoneLevel, 0, sizeof PawnSpaceZoneLevel);
    std::memset(PressureZoneLevel, 0, sizeof PressureZoneLevel);
    std::memset(ClosedZoneLevel, 0, sizeof ClosedZoneLevel);
    std::memset(BishopQuality, 0, sizeof BishopQuality);
    std::memset(ControlMap, 0, sizeof ControlMap);
    std::memset(AbsoluteControlMap, 0, sizeof AbsoluteControlMap);
}

void strategie() {
    TraceEntree("strategie");
    // 1. Clear.
    std::memset(ControlMap, 0, sizeof ControlMap);
    std::memset(AbsoluteControlMap, 0, sizeof AbsoluteControlMap);
    StrategyWork w;
    // 2. Half-open files for the rooks count as pawn space.
    for (int file = 0; file < 8; ++file) {
        int k = FileBitOf(file);
        if (FileStatus[k] == kFileBlackOnly && PieceCensus.rooks[0] > 0) w.pawnSpace[0][ZoneOfFile(file)] += FileAdvance[k];
        if (FileStatus[k] == kFileWhiteOnly && PieceCensus.rooks[1] > 0) w.pawnSpace[1][ZoneOfFile(file)] += FileAdvance[k];
    }
    // 3 and 4. Space and control of every man.
    for (int sq = 21; sq <= 98; ++sq) {
        int code = Echiquier[sq];
        if (code == VIDE || code == HORS) continue;
        AddSpace(w, sq, code);
        ManControl(sq, code);
    }
    // 5. Strongly controlled squares.
    const bool listAll = std::getenv("QUARN") != nullptr;
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        if (listAll && std::abs(ControlMap[sq]) > 2) {
            char name[3] = {static_cast<char>('a' + sq % 10 - 1), static_cast<char>('1' + sq / 10 - 2), 0};
            TraceMessage(2, "controle de %s = %d > %d \n", name, ControlMap[sq], 2);
        }
        if (AbsoluteControlMap[sq] > 4) TraceMessage(2, "abs_controle de %d = %d > %d \n", sq, AbsoluteControlMap[sq], 4);
    }
    // 6. Zones and closedness.
    for (int sq = 21; sq <= 98; ++sq) {
        if (!SurEchiquier(sq)) continue;
        int file = sq % 10 - 1;
        AddZoneSquare(w, file <= 3 ? kZoneQueen : kZoneKing, sq);
        if (file >= 2 && file <= 5) AddZoneSquare(w, kZoneCentre, sq);
    }
    // 7. Trace.
    PrintZones(w);
    // 8. Levels.
    int pawnSum = 0, pieceSum = 0, closedSum = 0, counts[4] = {};
    for (int z = 0; z < 3; ++z) {
        PawnSpaceZoneLevel[z] = Level(w.pawnSpace[0][z] - w.pawnSpace[1][z]);
        PressureZoneLevel[z] = Level(w.pieceSpace[0][z] - w.pieceSpace[1][z] + w.totalControl[z]);
        ClosedZoneLevel[z] = Graded(w.closed[z], 20, 17, 14, 9);
        pawnSum += w.pawnSpace[0][z] - w.pawnSpace[1][z];
        pieceSum += w.pieceSpace[0][z] - w.pieceSpace[1][z];
        closedSum += w.closed[z];
        for (int c = 0; c < 4; ++c) counts[c] += w.colourCount[z][c];
    }
    PawnSpaceLevel = Graded(pawnSum, 12, 4, -3, -11);
    PressureLevel = Graded(pieceSum, 8, 3, -2, -7);
    ClosedLevel = Graded(closedSum, 55, 49, 42, 33);
    BishopQuality[0] = Graded(counts[kBB], 30, 25, 16, 7);
    BishopQuality[1] = Graded(counts[kBN], 30, 25, 16, 7);
    BishopQuality[2] = Graded(counts[kNN], 30, 25, 16, 7);
    BishopQuality[3] = Graded(counts[kNB], 30, 25, 16, 7);
    if (MenOnHomeSquares > 22)
        ComplicationLevel = 1;
    else if (EndgameFlag == 0)
        ComplicationLevel = 2;
    // 9. Trace.
    PrintLevels();
    TraceSortie("strategie");
}
