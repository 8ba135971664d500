/*
 * Plays compiled lesson scripts against a fake window and checks the text, board, timers and
 * sounds that follow. run() compiles a script into the global lesson and executes it until it ends
 * or a command has to wait; a wait leaves an entry in pile(). The tests then act as the pupil or
 * the clock, through pressBoard, dropPiece, pressClickZone or EvTimer, and the interpreter goes on
 * from that entry. The last two tests use the board model alone.
 */
#include <gtest/gtest.h>

#include "tests/tutorial/crlf.h"

#include <map>
#include <string>
#include <vector>

#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/lessoninterpreter.h"

namespace {

// Records what the interpreter asks of its window.
class FakeHost : public LessonHost {
public:
    void boardChanged() override { ++boardPaints; }
    void textChanged() override {}
    void messageBox(const std::string& text, const std::string& caption) override {
        boxes.push_back(caption + "|" + text);
    }
    void playSound(int channel, const std::string& name, bool) override {
        sounds.push_back(std::to_string(channel) + ":" + name);
    }
    void stopSound(int) override {}
    // The map holds just the timers now running, so a count of 0 for an id means it was killed.
    void startTimer(int id, int ms) override { timers[id] = ms; }
    void killTimer(int id) override { timers.erase(id); }
    void playClip(const std::string& name, bool) override { clips.push_back(name); }
    void animateArrow(Square) override {}
    void animateHand(Square) override {}
    void moveHand(Square, Square) override {}
    void animatePiece(int, Square, Square) override { ++animations; }
    void frameSquares(Square, Square) override {}
    void pointCoordinates(bool) override {}
    int choosePromotion(bool) override { return promotionChoice; }
    // The interpreter is still inside the list when it calls this, so it must not touch a command
    // node afterwards.
    void leaveLesson() override {
        ++left;
        DeleteLecons(); // as the window does: the list is gone at once
    }

    int boardPaints = 0, animations = 0, left = 0, promotionChoice = 3;
    std::vector<std::string> boxes, sounds, clips;
    std::map<int, int> timers;
};

class Interpreter : public ::testing::Test {
protected:
    // The player is built on the table before its texts are filled in, and still shows them later,
    // so it must refer to this object and not to a copy. That is also why player is declared after
    // the members it uses.
    Interpreter() : texts(19), player(host, texts, comments) {
        auto parsed = pm::TextTable::parse("5\t\t\t\t\t\t\tBad \n18\t\t\t\t\t\t\tUnknown:\n", 19);
        texts = *parsed;
        player.infosLecons = &progress;
    }
    ~Interpreter() override { DeleteLecons(); }

    // The added first line becomes the title, which is never run as a command. Clean() has to come
    // before the new list starts, since an earlier script may still be waiting in the pile.
    void run(const std::string& script) {
        DeleteLecons();
        VerifieSyntaxe(crlf("Lesson\n" + script));
        player.Clean();
        player.ExecuteCommande(Lecon().head);
    }

    FakeHost host;
    pm::TextTable texts;
    BaseCommentaire comments;
    std::array<uint8_t, 180> progress{};
    LessonInterpreter player;
};

TEST_F(Interpreter, PauseResumesOnTimerAndIsCutWithoutEffects) {
    run("(Attendre 2000\n\"after\"\n");
    ASSERT_EQ(player.pile().size(), 1u);
    EXPECT_EQ(player.pile()[0].type, 15);
    EXPECT_EQ(host.timers[3], 2000);
    EXPECT_EQ(player.LessonText, "");
    player.EvTimer(3);
    EXPECT_EQ(player.LessonText, "after");
    EXPECT_TRUE(player.pile().empty());

    player.options.useSound = false;
    run("(Wait 5000\n");
    // With sound off the pause is halved: 5000 becomes 2500.
    EXPECT_EQ(host.timers[3], 2500);
    player.options.useSound = true;
    run("(Wait 5000\n");
    EXPECT_EQ(host.timers[3], 5000);
}

TEST_F(Interpreter, ClickBlockMatchesKeysInOrderAndWaitsAgain) {
    run("(DebutClick\nE4:\n\"e4\"\nXX:\n\"other\"\n(FinClick\n\"done\"\n");
    ASSERT_EQ(player.pile().size(), 1u);
    EXPECT_EQ(host.timers.count(4), 1u);
    // Squares are file and rank from 0, so {4, 3} is E4 and matches the first key. {0, 0} is A1,
    // which no key names, and falls to XX.
    player.pressBoard({4, 3});
    EXPECT_EQ(player.LessonText, "e4");
    player.pressBoard({0, 0});
    EXPECT_EQ(player.LessonText, "other");
    EXPECT_EQ(player.pile().size(), 1u) << "without (Sort the block keeps waiting";
    EXPECT_EQ(host.timers.count(4), 1u);

    run("(BeginClick\nB2:\n\"b2\"\n(Exit\n(EndClick\n\"done\"\n");
    player.pressBoard({1, 1});
    EXPECT_EQ(player.LessonText, "done");
    EXPECT_TRUE(player.pile().empty());
    EXPECT_EQ(host.timers.count(4), 0u);
}

TEST_F(Interpreter, PlainClickWaitEndsOnClickZoneOrBoard) {
    run("(Click\n\"one\"\n(Click\n\"two\"\n");
    EXPECT_EQ(player.pile()[0].type, 8);
    player.pressClickZone();
    EXPECT_EQ(player.LessonText, "one");
    player.pressBoard({2, 2});
    EXPECT_EQ(player.LessonText, "two");
    EXPECT_TRUE(player.pile().empty());
}

TEST_F(Interpreter, MoveBlockAndExit) {
    run("{8/8/8/8/8/8/4P3/8}\n(DebutDeplacement\nE2E4:\n\"good\"\n(Sort\nXXXX:\n\"try again\"\n(UnMove\n"
        "(FinDeplacement\n\"next\"\n");
    EXPECT_EQ(player.PupilMayMove, 1);
    // E2E3 misses the first key and lands in XXXX, where (UnMove puts the pawn back and the block
    // waits on. E2E4 then matches, and its (Sort leads on to the text after the block.
    player.pressBoard({4, 1});
    player.dropPiece({4, 1}, {4, 2});
    EXPECT_EQ(player.LessonText, "try again");
    EXPECT_EQ(player.board.piece({4, 1}), 1) << "taken back";
    EXPECT_EQ(player.PupilMayMove, 1);
    player.pressBoard({4, 1});
    player.dropPiece({4, 1}, {4, 3});
    EXPECT_EQ(player.LessonText, "next");
    EXPECT_EQ(player.board.piece({4, 3}), 1);
    EXPECT_EQ(player.PupilMayMove, 0);
}

TEST_F(Interpreter, OwnColourCaptureIsTakenBack) {
    run("{8/8/8/8/8/8/8/R5N1}\n(AllowMove\n(BeginMove\nXXXX:\n\"moved\"\n(EndMove\n");
    // The rook on A1 (4) is dropped on its own knight on G1 (2). Both must stay, and even the
    // catch-all key XXXX must not run.
    player.pressBoard({0, 0});
    player.dropPiece({0, 0}, {6, 0});
    EXPECT_EQ(player.board.piece({0, 0}), 4);
    EXPECT_EQ(player.board.piece({6, 0}), 2);
    EXPECT_EQ(player.LessonText, "");
    // A drop on the square it came from is no move: nothing is judged.
    player.dropPiece({0, 0}, {0, 0});
    EXPECT_EQ(player.LessonText, "");
    EXPECT_EQ(player.answers(), 0);
}

TEST_F(Interpreter, SquareNames) {
    player.LastClickSquare = {4, 3}; // E4
    player.MoveFromSquare = {6, 0};  // G1
    player.MoveToSquare = {5, 2};    // F3
    // The same letters depend on their place: XX alone is the last click, E4, but as the second
    // half of a move it is the target, F3, so XXXX gives E4F3. A single X borrows only the file,
    // turning X8 into E8. Anything past four characters is cut.
    const std::pair<std::string, std::string> cases[] = {
        {"DC", "E4"},     {"DD", "G1"}, {"AA", "F3"},     {"XX", "E4"},          {"A1DC", "A1E4"},
        {"XXXX", "E4F3"}, {"X8", "E8"}, {"B2XX", "B2F3"}, {"H8H1extra", "H8H1"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(player.GetCoordonnees(in), out) << in;
    player.LastClickSquare = {};
    run("(Croix DC\n");
    EXPECT_FALSE(player.board.cross({-1, -1}));
}

TEST_F(Interpreter, PieceCommands) {
    // Text after the closing brace is ignored. The letter x names no piece, so (ShowPiece empties
    // A1, where a rook stood. E3 is empty, so that move brings up the one message box, and the
    // script goes on: only G1F3 is animated.
    run("{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR} extra\n(MontrePiece Q D4\n(ShowPiece x A1\n"
        "(DeplacePiece E3E5\n(MovePiece G1F3\n(EffaceCase H8\n(Croix F3\n");
    EXPECT_EQ(player.board.piece({4, 7}), 22);
    EXPECT_EQ(player.board.piece({3, 3}), 5);
    EXPECT_EQ(player.board.piece({0, 0}), 0);
    EXPECT_EQ(player.board.piece({5, 2}), 2);
    EXPECT_EQ(player.board.piece({6, 0}), 0);
    EXPECT_EQ(player.board.piece({7, 7}), 0);
    EXPECT_TRUE(player.board.cross({5, 2}));
    EXPECT_EQ(host.animations, 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].substr(0, 14), "(DeplacePiece|");
}

TEST_F(Interpreter, EndOfLessonInsideNestedListsMarksProgress) {
    player.LessonIndex = 2;
    player.SubLessonIndex = 4;
    // The lesson ends inside a branch, yet the outer list must stop too, so the text after the
    // block never shows.
    run("(DebutPromotion B\nQ:\n(FinDeLecon\n(FinPromotion\n\"never\"\n");
    EXPECT_EQ(host.left, 1);
    EXPECT_EQ(progress[34], 1);
    EXPECT_EQ(player.LessonText, "");
    EXPECT_TRUE(player.stopped());

    run("(DebutPromotion W\nQ:\n\"q\"\n(FinPromotion\n");
    ASSERT_FALSE(host.boxes.empty());
}

TEST_F(Interpreter, CommentsSpeechAndSounds) {
    comments.parse("[0]\nzero\n[1]\none\n");
    // A comment shows its slot's text and plays its number on channel 1. (Son 0 names its channel;
    // with no number the sound goes to channel 3.
    run("(Commentaire 0001\n(Son 0 boite2\n(Sound boite2\n");
    EXPECT_EQ(player.LessonText, "one\n");
    const std::vector<std::string> expected = {"1:0001", "0:boite2", "3:boite2"};
    EXPECT_EQ(std::vector<std::string>(host.sounds.end() - 3, host.sounds.end()), expected);

    EXPECT_EQ(SoundPath(pm::LANG_POLISH, "0123"), "pl\\01a\\0123.wav");
    EXPECT_EQ(SoundPath(pm::LANG_POLISH, "0150"), "pl\\01b\\0150.wav");
    EXPECT_EQ(SoundPath(pm::LANG_POLISH, "0150", true), "uk\\01b\\0150.wav");
    EXPECT_EQ(SoundPath(pm::LANG_POLISH, "boite2"), "wav\\boite2.wav");
}

TEST_F(Interpreter, UnknownCodeShowsABoxAndGoesOn) {
    // A list built by hand, since the default node already serves as its end. The message is
    // passed as the caption with an empty text, hence the bar at the end of the expected string.
    TCommande end, odd;
    odd.code = 31;
    odd.next = &end;
    player.ExecuteCommande(&odd);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "Unknown:31|");
}

// Only a king on its home square dropped on its own rook of that rank castles.
TEST(LessonBoardModel, CastlingDrops) {
    struct Case {
        const char* fen;
        const char* drop;
        const char* lands;
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R", "E1H1", "G1"}, {"r3k2r/8/8/8/8/8/8/R3K2R", "E1A1", "C1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "E8H8", "G8"}, {"r3k2r/8/8/8/8/8/8/R3K2R", "E8A8", "C8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R", "E1F1", "F1"}, // a plain king's move
        {"4k3/8/8/8/8/8/8/4K2r", "E1H1", "H1"},    // the rook is the other side's
        {"4k3/8/8/8/8/8/8/3K3R", "D1H1", "H1"},    // the king has left home
        {"4k3/8/8/8/8/8/8/R3K1NR", "E1G1", "G1"},  // dropped on a knight
        {"4k3/8/8/8/8/8/8/4R2K", "E1H1", "H1"},    // a rook is no king
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.drop);
        LessonBoard b;
        b.SetEchiquierFromFEN(c.fen);
        // The result is the square the king lands on; a drop that is not castling gives back its
        // own target.
        EXPECT_EQ(b.castlingDrop(squareFromText(c.drop, 0), squareFromText(c.drop, 2)),
                  squareFromText(c.lands));
    }
}

TEST(LessonBoardModel, Placement) {
    LessonBoard b;
    b.SetEchiquierFromFEN("{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR}K");
    EXPECT_EQ(b.piece({4, 0}), 6);
    EXPECT_EQ(b.piece({3, 7}), 21);
    EXPECT_EQ(b.piece({0, 6}), 17);
    EXPECT_EQ(b.piece({4, 4}), 0);
    // A placement that breaks off is read as far as it goes, and the rest of the board is cleared:
    // the rook set on A1 above is gone.
    b.SetEchiquierFromFEN("{4k3/8");
    EXPECT_EQ(b.piece({4, 7}), 22);
    EXPECT_EQ(b.piece({0, 0}), 0);
    // The same square is taken 64 times without being merged, and the next call is refused.
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE(b.Clignote(0, 0));
    EXPECT_FALSE(b.Clignote(1, 1));
}

} // namespace
