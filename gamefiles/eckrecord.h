#pragma once
// The fields of a .eck game file, the program's own binary game file: the
// engine state at the end of the game and its list of moves. Both layouts
// are read ("PM_WindowsGame", and the older "PMGA"); only the first is written.
#include <cstdint>
#include <vector>

#include "platform/core/result.h"

struct EckMove {
    uint8_t from = 0, to = 0;
    uint16_t flags = 0; // the low 16 bits of the move's flags
};

struct EckRecord {
    bool olderLayout = false;
    uint8_t playerTypes[2] = {0, 0};
    EckMove expectedReply;
    int16_t demiCoupCourant = -1;
    int16_t dernierCoupMoteur = 0;
    uint8_t trait = 0;
    uint8_t optStructurePions = 1, optSecuriteRoi = 1, optMobilite = 1;
    int16_t utiliseLivre = 1;
    uint8_t politiqueLivre = 0;
    bool bookOffInOlder = false; // the older layout's byte 27 was 0
    uint8_t clockIncrementKind = 0;
    int32_t clockIncrement = 0, clockDelay = 0; // seconds
    int16_t profondeurMax = 0;
    int16_t modeCadence = 0, coupsParPeriode = 0;
    uint16_t minutesParPeriode = 0; // low 16 bits
    int16_t tempsOperateur = 0;
    int16_t coupsRestants[2] = {0, 0};
    int32_t tempsRestant[2] = {0, 0};
    uint8_t echiquier[120] = {};
    std::vector<EckMove> moves; // N + 1 entries
    std::vector<int32_t> times; // two clock times per move of the main line
    // Trailer of the current layout (older layout: from its own fields).
    bool hasTrailer = false;
    int16_t couleurMoteur = 0, couleurAdverse = 0;
    uint8_t roquesBlancs = 0, roquesNoirs = 0, caseEnPassant = 0;
};

// The bytes of the current layout.
std::vector<uint8_t> WriteEckRecord(const EckRecord& record);
// Reads either layout; refuses an unknown start, a move count out of range
// and a file cut before its moves. The tail after the moves may be missing.
pm::Result<EckRecord> ReadEckRecord(const std::vector<uint8_t>& bytes, int maxMoves);
