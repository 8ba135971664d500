/*
 * Runs short lesson texts through the exercise walker and the judge, and compares the findings
 * with what each text should provoke. The fixture compiles a text with a small comment base,
 * gathers the walker's problems and then the judge's findings as strings, and keeps the walk so
 * that a test can look at the exercises afterwards. One lesson without findings serves as the
 * base, and single edits of it must each bring out a certain message. The engine connection is
 * tested apart with a scripted program, and a build that names the bench program also judges a
 * capture with a real search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tutorial/crlf.h"
#include "tools/lessonaudit/exercisejudge.h"
#include "tools/lessonaudit/lessonexercises.h"
#include "tools/lessonaudit/uciengine.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"

namespace {

// Ra8 mates; every other legal move is keyed as wrong, and each piece's
// other drags as impossible with its rule.
const char* const kMateInOne =
    "Zadanie: mat w 1.\n"
    "{7k/8/6K1/8/8/8/8/R7}\n"
    "(DebutDeplacement\n"
    "A1A8:\n"
    "(Commentaire 0001\n"
    "(Sort\n"
    "A1A2,A1A3,A1A4,A1A5,A1A6,A1A7,A1B1,A1C1,A1D1,A1E1,A1F1,A1G1,A1H1,G6F5,G6G5,G6H5,G6F6,G6H6,G6F7:\n"
    "\"To nie mat.\"\n"
    "(Reprendre\n"
    "A1XX:\n"
    "\"Ten ruch jest niemożliwy: wieża chodzi prosto.\"\n"
    "(Reprendre\n"
    "G6XX:\n"
    "(Commentaire 0002\n"
    "(Reprendre\n"
    "XXXX:\n"
    "\"Ten ruch jest niemożliwy: to bierka przeciwnika.\"\n"
    "(Reprendre\n"
    "(FinDeplacement\n"
    "(FinDeLecon\n";

// Holds the comment base, the last walk and the counts. gtest makes a new object for each test, so
// counts start afresh there, but they add up over several calls of findings within one test.
class Audit : public ::testing::Test {
protected:
    Audit() {
        // The lessons refer to these texts by number: 0001 praises the mate, 0002 names the rule
        // of the king. The judge looks for such a rule in the answers to impossible moves, so
        // rewording 0002 can create findings in the base lesson.
        comments.parse(crlf("[0000]\n[0001]\nMat!\n[0002]\nTen ruch jest niemożliwy: król chodzi o jedno pole.\n"));
    }
    ~Audit() override { DeleteLecons(); }

    std::vector<std::string> findings(const std::string& body, UciEngine* engine = nullptr, int depth = 18) {
        walk = WalkLessonExercises(crlf("Title\n" + body), comments);
        std::vector<std::string> out;
        for (const WalkProblem& p : walk.problems)
            out.push_back(std::to_string(p.line) + ": " + p.message);
        JudgeOptions options;
        options.engine = engine;
        options.depth = depth;
        for (const Exercise& e : walk.exercises)
            for (const AuditFinding& f : JudgeExercise(e, options, counts))
                out.push_back(std::to_string(f.line) + ": " + f.message);
        return out;
    }

    // Changes the first occurrence alone. A text that is not found fails the test and comes back
    // unchanged, so an edit that no longer fits the base lesson cannot pass unnoticed.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    BaseCommentaire comments;
    LessonWalk walk;
    JudgeCounts counts;
};

TEST_F(Audit, AFullyAnsweredMateHasNoFinding) {
    for (const std::string& f : findings(kMateInOne))
        ADD_FAILURE() << f;
    ASSERT_EQ(walk.exercises.size(), 1u);
    const Exercise& e = walk.exercises[0];
    EXPECT_EQ(e.line, 4);
    EXPECT_EQ(e.task, TaskKind::Mate);
    EXPECT_EQ(e.mateIn, 1);
    EXPECT_EQ(e.side, 0);
    // On a8 the rook holds the whole eighth rank, while the king on g6 covers g7 and h7, so a1a8
    // is the one mate.
    const std::vector<MateMove> mates = MatingMoves(e);
    ASSERT_EQ(mates.size(), 1u);
    EXPECT_EQ(mates[0].move, "a1a8");
    EXPECT_TRUE(mates[0].accepted);
}

// Each changed lesson holds one fault, which the audit names.
TEST_F(Audit, EachFaultIsFound) {
    // A changed lesson and a part of the message it must bring out. Other findings may appear
    // beside it, since one edit can have several effects.
    struct Case {
        std::string lesson;
        const char* says;
    };
    const std::string m = kMateInOne;
    // A move without its own key falls to a wider one: with A1H1 gone, a1h1 matches A1XX and gets
    // the answer for impossible moves. The Black king on h8 has 63 other squares to be dragged to,
    // four listed and 59 more. Under the check task a1h1 qualifies because it attacks along the
    // h-file. Under mate in 2 a1a2 qualifies, since Kg8 is forced and a2a8 then mates.
    const Case cases[] = {
        {replaced(m, "A1A8:\n(Commentaire 0001\n(Sort\n", ""), "a1a8 does what the task asks (mat w 1) but gets the impossible"},
        {replaced(m, "A1H1,", ""), "the legal move a1h1 gets the impossible-move answer (key A1XX)"},
        {replaced(m, "G6XX:\n(Commentaire 0002\n(Reprendre\n", ""), "answer of key XXXX does not name the rule of the piece moved (g6a2, g6a3"},
        {replaced(m, "\"Ten ruch jest niemożliwy: wieża chodzi prosto.\"", "\"Ten ruch jest niemożliwy.\""),
         "the impossible-move answer of key A1XX does not name the rule of the piece moved (a1b2"},
        {replaced(m, "\"Ten ruch jest niemożliwy: to bierka przeciwnika.\"", "\"Spróbuj jeszcze raz.\""),
         "moves that cannot be made (h8a1, h8a2, h8a3, h8a4 and 59 more) get a wrong move's answer (key XXXX)"},
        {replaced(m, "(Reprendre\nA1XX", "A1XX"), "the legal move a1a2 gets an answer that leaves the piece there"},
        {replaced(m, "Zadanie: mat w 1.", "Zadanie: szach."),
         "a1h1 does what the task asks (szach) but gets a wrong move's answer"},
        {replaced(m, "Zadanie: mat w 1.", "Zadanie: mat w 2."),
         "a1a2 does what the task asks (mat w 2) but gets a wrong move's answer"},
        {replaced(m, "Zadanie: mat w 1.", ""), "the exercise has no task note"},
        {replaced(m, "Zadanie: mat w 1.", "Zadanie: mat w jednym."), "the note \"Zadanie: mat w jednym.\" is not understood"},
        {replaced(m, "A1A8:\n", "A1A8,A1A7:\n"), "the lesson accepts a1a7, which does not do what the task asks (mat w 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        bool named = false;
        std::string all;
        for (const std::string& f : findings(c.lesson)) {
            named = named || f.find(c.says) != std::string::npos;
            all += f + "\n";
        }
        // The findings that did turn up are printed with the missing one, which shows whether the
        // wording or the judgement changed.
        EXPECT_TRUE(named) << "not found: " << c.says << "\nfound:\n" << all;
    }
}

// A task note holds for the blocks of its board; a mate in 2 asks for mate
// in 1 at its second block. A move the lesson accepts besides its own is
// followed: a shown move that its position does not allow is reported.
TEST_F(Audit, TasksCountDownAndAcceptedMovesAreFollowed) {
    // The first board has two blocks under one note, the second has its own note, and the empty
    // third board has none. The shown move e4e5 fits the lesson's own e2e4, but after the accepted
    // d2d4 there is nothing on e4 to move.
    const std::string lesson =
        "Zadanie: mat w 2.\n"
        "{6k1/5ppp/8/8/8/8/5PPP/3RR1K1}\n"
        "(DebutDeplacement\nE1E8:\n(Sort\nXXXX:\n(Reprendre\n(FinDeplacement\n"
        "(DebutDeplacement\nD1D8:\n(Sort\nXXXX:\n(Reprendre\n(FinDeplacement\n"
        "Zadanie: ruch.\n"
        "{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR}\n"
        "(DebutDeplacement\nE2E4:\n(Sort\nD2D4:\n(Sort\nXXXX:\n(Reprendre\n(FinDeplacement\n"
        "(DeplacePiece E4E5\n"
        "{8/8/8/8/8/8/8/8}\n"
        "(DebutDeplacement\nA1A2:\n(Sort\n(FinDeplacement\n"
        "(FinDeLecon\n";
    const std::vector<std::string> found = findings(lesson);
    // At least four exercises must exist before the fixed indexes below are read.
    ASSERT_GE(walk.exercises.size(), 4u);
    EXPECT_EQ(walk.exercises[0].mateIn, 2);
    EXPECT_EQ(walk.exercises[1].mateIn, 1);
    EXPECT_EQ(walk.exercises[2].task, TaskKind::Move);
    // The note of the earlier board does not carry over to a new one.
    EXPECT_FALSE(walk.exercises[3].hasTask);
    bool followed = false;
    for (const std::string& f : found)
        followed = followed || f.find("after d2d4, which the lesson accepts, the shown move e4e5 is not legal") !=
                                   std::string::npos;
    EXPECT_TRUE(followed);
}

TEST_F(Audit, KeysAreTriedInTheLessonsOrder) {
    // Called for the walk it leaves behind; the findings themselves are not looked at.
    findings("Zadanie: ruch.\n{4k3/8/8/8/8/8/4P3/4K3}\n(DebutDeplacement\nE2E4:\n(Sort\nXXE4,E1XX:\n(Reprendre\n"
             "XXXX:\n(Reprendre\n(FinDeplacement\n(FinDeLecon\n");
    ASSERT_EQ(walk.exercises.size(), 1u);
    const Exercise& e = walk.exercises[0];
    // The keys of one line are stored last first.
    ASSERT_EQ(e.keys.size(), 4u);
    // Squares are file and rank counted from 0, so {4, 1} to {4, 3} is e2e4. The stored order is
    // E2E4, E1XX, XXE4, XXXX, and the first match wins: e2e4 also fits XXE4 and XXXX but gets
    // index 0. The moves below it, e1d2, e8e4 and e8d8, reach the other three keys in turn.
    EXPECT_EQ(KeyForMove(e, {4, 1}, {4, 3}), 0);
    EXPECT_EQ(e.keys[static_cast<size_t>(KeyForMove(e, {4, 0}, {3, 1}))].key, "E1XX");
    EXPECT_EQ(e.keys[static_cast<size_t>(KeyForMove(e, {4, 7}, {4, 3}))].key, "XXE4");
    EXPECT_EQ(e.keys[static_cast<size_t>(KeyForMove(e, {4, 7}, {3, 7}))].key, "XXXX");
}

// The deepest finished depth's lines count and bounds are passed over.
TEST(UciEngineTest, ScoresEveryMoveFromTheDeepestLines) {
    UciEngine engine;
    ASSERT_TRUE(engine.start(std::string(PM_TEST_DATA) + "/fakeengine.sh", 1, 16)) << engine.error();
    // The scores are keyed by move, and the size is asserted first because at() throws on a
    // missing one. The value is read together with the mate flag: 3 for d2d4 counts moves to mate,
    // while 50 for e2e4 is an ordinary score.
    const auto scores = engine.scoreMoves("4k3/8/8/8/8/8/3PP3/4K3 w - - 0 1", {"e2e4", "d2d4"}, 2);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores.at("d2d4").mate);
    EXPECT_EQ(scores.at("d2d4").value, 3);
    EXPECT_FALSE(scores.at("e2e4").mate);
    EXPECT_EQ(scores.at("e2e4").value, 50);
    EXPECT_EQ(engine.name(), "fake");
}

TEST(UciEngineTest, AProgramThatIsNoEngineIsRefused) {
    UciEngine engine;
    // This program exits at once without answering, and the path below does not exist. Both must
    // make start return false, the second on an object whose first start has already failed.
    EXPECT_FALSE(engine.start("/bin/true", 1, 16));
    EXPECT_FALSE(engine.start(std::string(PM_TEST_DATA) + "/no-such-engine", 1, 16));
}

#ifdef PM_BENCH_PROGRAM
// Our own engine judges a capture task: both captures of the queen are as
// good, so the one the lesson does not accept is reported.
TEST_F(Audit, OurEngineJudgesACaptureTask) {
    UciEngine engine;
    // The command carries an argument, so start must accept more than a bare program path.
    ASSERT_TRUE(engine.start(std::string(PM_BENCH_PROGRAM) + " uci", 1, 16)) << engine.error();
    const std::vector<std::string> found =
        findings("Zadanie: bicie.\n{4k3/8/8/8/8/8/3q4/3QK3}\n(DebutDeplacement\nD1D2:\n(Sort\nXXXX:\n(Reprendre\n"
                 "(FinDeplacement\n(FinDeLecon\n",
                 &engine, 4);
    // The one exercise was decided by comparing the engine's scores. Either capture on d2 leaves
    // White with a queen against a bare king.
    EXPECT_EQ(counts.judgedByValue, 1);
    bool named = false;
    for (const std::string& f : found) {
        named = named || f.find("e1d2 does what the task asks (bicie") != std::string::npos;
        // d1d2 is the lesson's own move and a good capture, so neither complaint may name it.
        EXPECT_EQ(f.find("d1d2 does"), std::string::npos) << f;
        EXPECT_EQ(f.find("the lesson accepts d1d2"), std::string::npos) << f;
    }
    EXPECT_TRUE(named);
}
#endif

} // namespace
