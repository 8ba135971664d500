/*
 * Carries a game's settings through the saved record and into another game, from GameInfosFromGame
 * over the encoded bytes to ApplyGameInfosToGame. The source gets values in each group of
 * settings, and the second test feeds in piece values that are out of range.
 */
#include "shell/gamerecordinfos.h"

#include <gtest/gtest.h>

#include "gamestate/partie.h"

namespace {

TEST(GameRecordInfos, AGameComesBackAsItWasSaved) {
    CPartie source(1);
    source.NewGame();
    source.playerType[0] = PT_COMPUTER;
    // The one setting here that is meant to change: the byte form has no network player, so Black
    // comes back human.
    source.playerType[1] = PT_NETWORK;
    source.status = 1;
    source.modified = 1;
    source.clock.control.mode = 3;
    source.clock.control.noControl = 0;
    source.clock.control.periodMoves[0] = 40;
    source.clock.control.periodMinutes[0] = 120;
    source.clock.control.periodMoves[2] = -9999;
    source.clock.control.incrementKind = 1;
    source.clock.control.increment = 12;
    source.clock.SetTime(0, 3600000);
    source.clock.SetTime(1, 1234567);
    source.position.DixiemesParCoup = 50;
    source.position.ProfondeurMax = 9;
    source.position.ValeurPieces[4] = 950;
    source.position.OptMobilite = 0;

    // The detour through the bytes also catches a field that the record holds but the encoding
    // loses.
    pm::GameInfos infos = pm::decodeGameInfos(pm::encodeGameInfos(pm::GameInfosFromGame(source)));
    EXPECT_EQ(infos.blackType, 1) << "a network player comes back human";

    CPartie restored(2);
    // The target is a new game in another slot, so what it holds afterwards was brought by the
    // record.
    restored.NewGame();
    pm::ApplyGameInfosToGame(restored, infos);
    EXPECT_EQ(restored.playerType[0], PT_COMPUTER);
    EXPECT_EQ(restored.playerType[1], PT_HUMAN);
    EXPECT_EQ(restored.status, 1);
    EXPECT_EQ(restored.modified, 1);
    EXPECT_EQ(restored.clock.control.mode, 3);
    EXPECT_EQ(restored.clock.EffectiveMode(), 3);
    // The mode has to reach the position as well as the clock, since each keeps its own copy.
    EXPECT_EQ(restored.position.ModeCadence, 3);
    EXPECT_EQ(restored.clock.control.periodMoves[0], 40);
    EXPECT_EQ(restored.clock.control.periodMoves[2], -9999);
    EXPECT_EQ(restored.clock.control.periodMinutes[0], 120);
    EXPECT_EQ(restored.clock.control.incrementKind, 1);
    EXPECT_EQ(restored.clock.control.increment, 12);
    EXPECT_EQ(restored.position.DixiemesParCoup, 50);
    EXPECT_EQ(restored.position.ProfondeurMax, 9);
    EXPECT_EQ(restored.position.ValeurPieces[4], 950);
    EXPECT_EQ(restored.position.OptMobilite, 0);
    EXPECT_EQ(restored.clock.GetTime(0), 3600000u) << "the times survive the clock's start";
    EXPECT_EQ(restored.clock.GetTime(1), 1234567u);
    // The running clock has to belong to the side to move after the record is applied.
    EXPECT_EQ(restored.clock.runningSide, restored.SideToMove());
}

// A record from a damaged or foreign settings file: piece values beyond
// what the piece-value page gives are held to it, so that the engine's
// material sums cannot overflow.
TEST(GameRecordInfos, PieceValuesAreHeldToThePiecePagesRange) {
    pm::GameInfos infos;
    infos.pieceValues = {0, 100, INT32_MAX, 2000, 2001, -7};
    CPartie game(1);
    game.NewGame();
    pm::ApplyGameInfosToGame(game, infos);
    // Values are held to 0 through 2000: 2000 itself stays, 2001 and INT32_MAX become 2000, and -7
    // becomes 0.
    const int32_t expected[6] = {0, 100, 2000, 2000, 2000, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game.position.ValeurPieces[i], expected[i]) << i;
}

} // namespace
