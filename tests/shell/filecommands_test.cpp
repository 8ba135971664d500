/*
 * Runs the main frame's file commands from end to end and checks what they leave behind. A test
 * sets up a game with play or ParseFen, names the file for the dialog with answerFile, calls the
 * command, and then looks at the position, the files on disk, the message boxes and the host's
 * log. When the engine's work stands in the way, the command must appear in engine.requests
 * instead of acting. Much of the state is global, such as the games and the current game, and the
 * host's text table must not outlive the test that lends it.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <fstream>

#include "gamefiles/fengame.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gameframe.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/fs/datafilesearch.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "shell/enginelink.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"
#include "shell/settings.h"
#include "shell/shellhosts.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace {

using FileCommands = pm::testing::GameFrame;
using pm::testing::kEndgame;
using pm::testing::kStart;

TEST_F(FileCommands, NewGameRestartsTheBoardsGameOrEveryGameWithShift) {
    // Both games have moves, so one that is left alone can be told from one that was restarted.
    play(1, "1. e4 e5");
    play(2, "1. d4");
    g_currentGame = 2; // the command follows the current board, not the current game slot
    frame->OnNewGame();
    EXPECT_EQ(fen(1), kStart);
    EXPECT_NE(fen(2), kStart);
    EXPECT_TRUE(host.log.contains("sound 8"));
    EXPECT_TRUE(host.log.contains("b1 focus"));

    // Game 2 still has its 1. d4 from above, so only game 1 needs moves again before the Shift
    // run.
    play(1, "1. e4 e5");
    shift = true;
    frame->OnNewGame();
    EXPECT_EQ(fen(1), kStart);
    EXPECT_EQ(fen(2), kStart);
    // The engine is idle, so both restarts happened directly and nothing was posted.
    EXPECT_TRUE(engine.requests.empty());
}

TEST_F(FileCommands, NewGameWhileTheEngineWorksIsPostedOnce) {
    play(1, "1. e4");
    engine.state = CS_SEARCH;
    Controleur().computedGame = 2; // busy with another game: without Shift it acts at once
    frame->OnNewGame();
    EXPECT_EQ(fen(1), kStart);
    EXPECT_TRUE(engine.requests.empty());

    play(1, "1. e4");
    // With Shift the command covers game 2 as well, which the engine is computing, so the whole
    // command has to wait.
    shift = true;
    frame->OnNewGame();
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_NEW_GAME, 1}}));
    // Game 1 waits too, although the engine is not working on it: the restart is not split up.
    EXPECT_NE(fen(1), kStart);
}

TEST_F(FileCommands, UpdateRulesFollowTheGameItsPlayersAndTheBoard) {
    const int gameCommands[] = {ID_NEW_GAME, ID_LOAD_GAME, ID_SAVE_GAME,
                                ID_COPY_PGN, ID_COPY_FEN,  ID_AUTO_SAVE};
    for (int id : gameCommands)
        EXPECT_TRUE(enabled(id)) << id;
    // A network opponent whose turn it is: no new game, no load or save.
    g_games[1]->playerType[1] = PT_NETWORK;
    g_games[1]->networkTurn = 0;
    g_games[1]->userMayMove = 0;
    EXPECT_FALSE(enabled(ID_NEW_GAME));
    EXPECT_FALSE(enabled(ID_LOAD_GAME));
    EXPECT_FALSE(enabled(ID_SAVE_GAME));
    shift = true;
    // Shift lifts the ban, as the command is then about every game and not just the one with the
    // network opponent.
    EXPECT_TRUE(enabled(ID_NEW_GAME));
    shift = false;
    // The network opponent goes before the board mode is set, so the refusal below can only come
    // from the position set-up. That mode bars loading but not a new game.
    g_games[1]->playerType[1] = PT_COMPUTER;
    boards[0]->mode = 2; // position set-up on the active board
    EXPECT_FALSE(enabled(ID_LOAD_GAME));
    EXPECT_TRUE(enabled(ID_NEW_GAME));
    g_currentGame = 5; // an empty slot
    for (int id : gameCommands)
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(FileCommands, LoadingGoesByTheExtensionInLowerCase) {
    // The upper-case extension is deliberate: it has to be recognised as PGN just like the
    // lower-case one.
    std::ofstream(dir + "one.PGN") << "[Event \"x\"]\r\n[White \"a\"]\r\n\r\n1. e4 e5 *\r\n";
    std::ofstream(dir + "pos.fen") << kEndgame << "\r\n";
    std::ofstream(dir + "empty.pgn") << "no tags at all\r\n";
    // The content is a valid position, but .txt is not a known extension. The load is then passed
    // over without a message, and the endgame stays on the board.
    std::ofstream(dir + "other.txt") << "4k3/8/8/8/8/8/8/4K2R w K -\r\n";
    g_games[1]->gameComment = "old";
    answerFile("one.PGN");
    frame->OnLoadGame();
    EXPECT_TRUE(host.log.contains("pgn dialog one.PGN 1"));
    EXPECT_EQ(g_games[1]->gameComment, "") << "the loaded game has a comment of its own";
    // Loading also remembers the folder. dir ends with a separator, so parent_path gives the same
    // folder without it.
    EXPECT_EQ(pm::dataRoots().games, std::filesystem::path(dir).parent_path().string());

    answerFile("pos.fen");
    frame->OnLoadGame();
    EXPECT_EQ(fen(1), kEndgame);

    answerFile("other.txt");
    frame->OnLoadGame();
    EXPECT_EQ(fen(1), kEndgame);
    EXPECT_TRUE(messages.shown.empty());

    // With the log cleared, the count below proves that a file without tags is refused before the
    // list of games opens.
    host.log.clear();
    answerFile("empty.pgn");
    frame->OnLoadGame();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nieprawidłowy plik PGN.");
    EXPECT_EQ(fen(1), kEndgame);
    EXPECT_EQ(host.log.count("pgn dialog empty.pgn 1"), 0u);
}

// A load that is refused, or a list left with Cancel, leaves the game exactly
// as it was: its moves, comment, clock and turn, and the peer is sent nothing.
TEST_F(FileCommands, ARefusedOrCancelledLoadLeavesTheGameAsItWas) {
    // The text in braces becomes the game's comment, which must survive each failed load.
    play(1, "{mine} 1. e4 e5");
    CPartie& g = *g_games[1];
    // With a peer connected, a load that went through would be logged as a "net game" line, so its
    // absence means something.
    g.ownPlayerCreated = g.peerConnected = 1;
    // A paused clock and a user who may not move are the marks a finished load would disturb.
    g.clock.Pause();
    g.userMayMove = 0;
    pm::ShellTextTable texts;
    // The host is lent a table that lives on this stack, so the pointer is cleared at the end of
    // the test, before the table is gone.
    pm::host().texts = &texts;
    const std::string before = fen(1);
    std::ofstream(dir + "nokings.fen") << "8/8/8/8/8/8/8/8 w - -\r\n";
    std::ofstream(dir + "bad.eck") << "PM_WindowsGame";
    std::ofstream(dir + "fine.pgn") << "[Event \"x\"]\r\n\r\n1. d4 *\r\n";
    std::ofstream(dir + "lines.epd") << kEndgame << "\r\n";
    // The PGN and EPD files are good ones; their lists are left with Cancel, here and in the hook
    // below. Only the first two files are refused, hence the two messages expected at the end.
    pgnDialogOk = false;
    pm::gameFileDialogs().fenEpd = [](const std::string&, int) { return false; };
    for (const char* name : {"nokings.fen", "bad.eck", "fine.pgn", "lines.epd"}) {
        SCOPED_TRACE(name);
        host.log.clear();
        answerFile(name);
        frame->OnLoadGame();
        EXPECT_EQ(fen(1), before);
        EXPECT_EQ(g.gameComment, "mine");
        // The half-moves are counted from 0, so after 1. e4 e5 the last one is 1.
        EXPECT_EQ(g.position.DemiCoupCourant, 1);
        EXPECT_EQ(g.clock.paused, 1) << "the clock is not restarted";
        EXPECT_EQ(g.userMayMove, 0);
        for (const std::string& line : host.log.lines()) {
            // rfind with position 0 tests for a prefix: it returns 0 if the line starts with the
            // text and npos otherwise.
            EXPECT_NE(line.rfind("net game ", 0), 0u) << line;
            EXPECT_NE(line.rfind("command ", 0), 0u) << line;
        }
    }
    // The two refusals say why, in Polish.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "FEN: Białe muszą mieć dokładnie jednego króla.");
    // Only the beginning is compared, because the reason follows it and is looked for separately.
    EXPECT_EQ(messages.shown[1].text.rfind("Nie można wczytać pliku partii ", 0), 0u) << messages.shown[1].text;
    EXPECT_NE(messages.shown[1].text.find("Plik partii jest urwany."), std::string::npos);
    pm::host().texts = nullptr;
}

TEST_F(FileCommands, LoadWaitsForAnIdleEngineAndSaveOnlyForItsOwnGame) {
    engine.state = CS_SEARCH;
    Controleur().computedGame = 2;
    answerFile("x.fen");
    frame->OnLoadGame();
    frame->OnSaveGame(); // the engine works on game 2: saving game 1 goes ahead
    // The load is posted although the engine works on the other game, while the save leaves no
    // request and has written its file.
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_LOAD_GAME, 1}}));
    EXPECT_TRUE(std::filesystem::exists(dir + "x.fen"));
    Controleur().computedGame = 1;
    frame->OnSaveGame();
    // The list still holds the load from before, so only its last entry is looked at. Now that
    // game 1 is being computed, the save has to wait as well.
    EXPECT_EQ(engine.requests.back(), (std::pair<int, int>{REQ_SAVE_GAME, 1}));
}

TEST_F(FileCommands, SavingAppendsEpdAndPgnButReplacesFen) {
    ASSERT_TRUE(ParseFen(kEndgame, 1, 0).ok());
    // Stands in for the user typing an event name into the header dialog, which comes up for each
    // of the two PGN saves.
    host.dialogs.headerEdit = [](PgnHeader& h) { SetPgnField(h.Event, "Club"); };
    // Each name is saved twice in a row, so the second pass shows whether the first result is kept
    // or replaced.
    for (const char* name : {"a.epd", "a.epd", "a.fen", "a.fen", "a.pgn", "a.pgn"}) {
        answerFile(name);
        frame->OnSaveGame();
    }
    EXPECT_EQ(read(dir + "a.epd"), std::string(kEndgame) + "\r\n" + kEndgame + "\r\n");
    EXPECT_EQ(read(dir + "a.fen"), std::string(kEndgame) + "\r\n");
    const std::string pgn = read(dir + "a.pgn");
    EXPECT_EQ(host.log.count("pgn header"), 2u);
    ASSERT_NE(pgn.find("[Event \"Club\"]"), std::string::npos);
    // The second search starts one character after the first hit, so it can only find the header
    // of a second game.
    EXPECT_NE(pgn.find("[Event \"Club\"]", pgn.find("[Event \"Club\"]") + 1), std::string::npos);
    // A header dialog left with Cancel saves nothing.
    host.dialogs.headerOk = false;
    answerFile("b.pgn");
    frame->OnSaveGame();
    EXPECT_FALSE(std::filesystem::exists(dir + "b.pgn"));
    // A file that cannot be written is said to be so.
    host.dialogs.headerOk = true;
    // The folder does not exist, so the file cannot be opened. Exactly one message in the host's
    // log must name it.
    answerFile("missing/c.pgn");
    frame->OnSaveGame();
    size_t said = 0;
    for (const std::string& line : host.log.lines())
        if (line.rfind("message ", 0) == 0 && line.find("c.pgn") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u);
}

// A file that exists: the box says what the save does to it, and the save
// does that; No leaves the file as it was.
TEST_F(FileCommands, SavingIntoAnExistingFileSaysWhatItDoesAndDoesIt) {
    ASSERT_TRUE(ParseFen(kEndgame, 1, 0).ok());
    // Binary mode keeps each line end as written on any platform, so the contents can be compared
    // byte for byte.
    std::ofstream(dir + "old.pgn", std::ios::binary) << "[Event \"old\"]\r\n\r\n1. e4 *\r\n";
    std::ofstream(dir + "old.epd", std::ios::binary) << "8/8/8/8/8/8/8/K1k5 w - -\r\n";
    std::ofstream(dir + "old.fen", std::ios::binary) << "8/8/8/8/8/8/8/K1k5 w - -\r\n";
    const std::string pgn = read(dir + "old.pgn"), epd = read(dir + "old.epd");
    // The three No cases come first, so the files are still in their old state when the Yes cases
    // change them.
    struct Case {
        const char* file;
        int answer;
        const char* says;
    } cases[] = {
        {"old.pgn", pm::ui::BOX_ANSWER_NO, "Partia zostanie dopisana na jego końcu."},
        {"old.epd", pm::ui::BOX_ANSWER_NO, "Pozycja zostanie dopisana jako jego ostatni wiersz."},
        {"old.fen", pm::ui::BOX_ANSWER_NO, "Czy go zastąpić?"},
        {"old.pgn", pm::ui::BOX_ANSWER_YES, "Partia zostanie dopisana"},
        {"old.epd", pm::ui::BOX_ANSWER_YES, "Pozycja zostanie dopisana"},
        {"old.fen", pm::ui::BOX_ANSWER_YES, "Czy go zastąpić?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = read(dir + c.file);
        // The messages are cleared and one answer is queued for each case, so the box examined is
        // the one this save has brought up.
        messages.shown.clear();
        messages.answers = {c.answer};
        answerFile(c.file);
        frame->OnSaveGame();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(c.says), std::string::npos) << messages.shown[0].text;
        if (c.answer == pm::ui::BOX_ANSWER_NO) {
            EXPECT_EQ(read(dir + c.file), before);
        }
    }
    EXPECT_EQ(read(dir + "old.pgn").rfind(pgn, 0), 0u) << "the old game stays first";
    EXPECT_NE(read(dir + "old.pgn").find(kEndgame), std::string::npos);
    // The EPD file gains one line after the old one, whereas the FEN file below holds nothing but
    // the new position.
    EXPECT_EQ(read(dir + "old.epd"), epd + kEndgame + "\r\n");
    EXPECT_EQ(read(dir + "old.fen"), std::string(kEndgame) + "\r\n");
    // Replacing is not the default: a box left with Enter keeps the file.
    messages.shown.clear();
    answerFile("old.fen");
    frame->OnSaveGame();
    // The second button is the default, which is the No of this question.
    EXPECT_TRUE(messages.shown[0].flags & pm::ui::BOX_DEFAULT_SECOND);
    // A .eck file that cannot be written is said once, in Polish.
    pm::ShellTextTable texts;
    pm::host().texts = &texts;
    messages.shown.clear();
    host.log.clear();
    answerFile("missing/x.eck");
    frame->OnSaveGame();
    // This failure is reported through the host and not through the message box recorder, so the
    // boxes are counted in the log.
    EXPECT_TRUE(messages.shown.empty());
    size_t boxes = 0;
    // The comparison yields 0 or 1, so the sum is the number of message lines.
    for (const std::string& line : host.log.lines()) boxes += line.rfind("message ", 0) == 0;
    EXPECT_EQ(boxes, 1u);
    EXPECT_TRUE(host.log.contains("message Pellomar II: Zapis nie powiódł się."));
    pm::host().texts = nullptr;
}

TEST_F(FileCommands, EckGamesRoundTripAndOpenTheMoveList) {
    play(1, "1. e4 e5 2. Nf3");
    const std::string before = fen(1);
    answerFile("g.eck");
    frame->OnSaveGame();
    // The board is emptied in between, so the position can only come back from the file.
    frame->OnNewGame();
    ASSERT_EQ(fen(1), kStart);
    ASSERT_EQ(g_games[1]->modified, 0);
    // A game with a connected peer sends it the loaded game.
    g_games[1]->ownPlayerCreated = 1;
    g_games[1]->peerConnected = 1;
    answerFile("g.eck");
    frame->OnLoadGame();
    EXPECT_EQ(fen(1), before);
    EXPECT_EQ(g_games[1]->modified, 1) << "a loaded game counts as started";
    size_t sent = 0;
    for (const std::string& line : host.log.lines())
        if (line.rfind("net game ", 0) == 0) ++sent;
    EXPECT_EQ(sent, 1u);
}

TEST_F(FileCommands, CopiesPutTheGameOnTheClipboard) {
    ASSERT_TRUE(ParseFen(kEndgame, 1, 0).ok());
    frame->commands().dispatch(ID_COPY_FEN);
    // The clipboard text ends in a bare newline, unlike the saved file with its carriage return.
    EXPECT_EQ(pm::ui::clipboardText(), std::string(kEndgame) + "\n");
    play(1, "1. Ra8+");
    // Notation 0 writes moves as from and to squares, so Ra8+ appears as a1-a8.
    pm::settings().notation = 0; // squares
    frame->commands().dispatch(ID_COPY_MOVE_LIST);
    EXPECT_NE(pm::ui::clipboardText().find("a1-a8"), std::string::npos) << pm::ui::clipboardText();
    frame->commands().dispatch(ID_COPY_ASCII);
    // The diagram is taken out at once because the next copy overwrites the clipboard.
    const std::string diagram = pm::ui::clipboardText();
    // White in lower case, Black in upper case.
    EXPECT_NE(diagram.find("8|r| | | |K| | | |8"), std::string::npos) << diagram;
    EXPECT_NE(diagram.find("1| | | | |k| | | |1"), std::string::npos) << diagram;
    EXPECT_TRUE(enabled(ID_COPY_ASCII));
    frame->OnCopyPgn();
    EXPECT_TRUE(host.log.contains("header 2"));
    EXPECT_NE(pm::ui::clipboardText().find("[Event \"Club\"]"), std::string::npos);
    EXPECT_NE(pm::ui::clipboardText().find("Ra8+"), std::string::npos);
    // The setting is compared with its former value, so the test holds whether auto-save starts on
    // or off. The menu's check mark must follow it.
    const int autoSave = g_autoSave;
    frame->commands().dispatch(ID_AUTO_SAVE);
    EXPECT_NE(g_autoSave, autoSave);
    EXPECT_EQ(frame->commands().state(ID_AUTO_SAVE).checked, g_autoSave != 0);
}

} // namespace
