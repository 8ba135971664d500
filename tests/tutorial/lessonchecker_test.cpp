#include <gtest/gtest.h>

#include "tests/tutorial/crlf.h"

#include <set>
#include <sstream>
#include <string>

#include "platform/fs/datafilesearch.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonchecker.h"
#include "tutorial/movelegality.h"

namespace {

const char* const kStart = "{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR}\n";

class Checker : public ::testing::Test {
protected:
    Checker()
        : texts(shippedTexts()),
          checker(
              comments, [this](const std::string& name) { return files.count(name) != 0; }, texts) {
        comments.parse(crlf("[0000]\nHello\n[0001]\n[0002]\nGood\n"));
    }

    // The checker speaks the tutorial's Polish, from the table the program ships.
    static pm::TextTable shippedTexts() {
        auto table = pm::TextTable::load(std::string(PM_SHARE_DIR) + "/texts-tutorial.tsv", 400);
        EXPECT_TRUE(table.ok());
        return table.ok() ? *table : pm::TextTable(400);
    }

    // The problems of a lesson made of a title, the lines given and its end.
    std::vector<LessonProblem> check(const std::string& body, bool ends = true) {
        return checker.checkText(crlf("Title\n" + body + (ends ? "(FinDeLecon\n" : "")));
    }

    pm::TextTable texts;
    BaseCommentaire comments;
    std::set<std::string> files = {"wav\\boite2.wav", "corvane\\content.avi", "corvane\\genial.avi"};
    LessonChecker checker;
};

TEST_F(Checker, ACleanLessonHasNoProblem) {
    const auto problems =
        check(std::string(kStart) +
              "(Commentaire 0002\n(Son 3 boite2\n(Corvane Content\n(DeplacePiece E2E4\n"
              "(BeginMove\nE7E5:\n(Sort\nXXXX:\n(UnMove\n(EndMove\n"
              "(DebutClick\nG1,F3:\n\"The knight:\nwell seen\"\n(Sort\nXX:\n(Croix XX\n(FinClick\n"
              "(DeplacePiece G1F3\n");
    for (const auto& p : problems)
        ADD_FAILURE() << p.line << ": " << p.message;
}

// Each script holds one fault; the checker names it on its line and finds
// nothing wrong elsewhere.
TEST_F(Checker, EachFaultIsReportedOnItsLine) {
    struct Case {
        std::string body;
        int line;
        const char* says;
    };
    const std::string start = kStart;
    const Case cases[] = {
        {start + "(DeplacePiece E2E5\n", 3, "pokazany ruch E2E5 jest tu niedozwolony"},
        {start + "(DeplacePiece E4E5\n", 3, "na polu E4 nie ma bierki"},
        {start + "(BeginMove\nE2E4:\n(Sort\nE2E5:\n(Sort\n(EndMove\n", 3,
         "oczekiwany ruch E2E5 jest tu niedozwolony"},
        {start + "(BeginMove\nE2E4:\n(EndMove\n", 3, "klucz „E2E4” nie ma gałęzi"},
        {start + "(BeginMove\nE2E4:\n\"good\"\n(EndMove\n", 3,
         "żaden klucz nie wychodzi z bloku (DebutDeplacement"},
        {"(DebutClick\nnotes only\n(FinClick\n", 2, "blok (DebutClick nie ma żadnego klucza"},
        {"(DebutClick\nE9:\n(Sort\n(FinClick\n", 2, "klucz „E9” nie pasuje do bloku (DebutClick"},
        {"(DebutPromotion B\nK:\n(Exit\n(FinPromotion\n", 2, "nie jest literą N, B, R ani Q"},
        {"(DebutPromotion W\nQ:\n\"queen\"\n(FinPromotion\n", 2, "musi być B lub N, a nie „W”"},
        {"\"x\"\n(Commentaire 0001\n", 3, "komentarza 1 nie ma w pliku komentarzy"},
        {"(Commentaire 0109\n", 2, "komentarza 21 nie ma"},
        {"(Commentaire 12a4\n", 2, "numer komentarza „12a4” nie jest liczbą"},
        {"(Son 2 ../../etc/passwd\n", 2, "nazwa dźwięku „../../etc/passwd” jest odrzucona"},
        {"(Son sub\\boite2\n", 2, "jest odrzucona"},
        {"(Son ding\n", 2, "pliku wav\\ding.wav nie ma w danych kursu"},
        {"(Son 0005\n", 2, "komentarza 0005 nie ma"},
        {"(Corvane Triste\n", 2, "pliku corvane\\Triste.avi nie ma w danych kursu"},
        {"(Corvane Content \n", 2, "nie jest nastrojem maskotki"},
        {"(Croix I2\n", 2, "„I2” nie jest polem szachownicy"},
        {"(Reprendre\n", 2, "nie ma ruchu ucznia do cofnięcia"},
        {"(Bogus\n", 2, "nieznane polecenie w znaku"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        bool named = false;
        for (const LessonProblem& p : check(c.body)) {
            EXPECT_EQ(p.line, c.line) << p.message;
            named = named || p.message.find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(named);
    }
}

TEST_F(Checker, EveryBranchIsWalkedAndALessonMustEnd) {
    // The wrong answer's branch is checked too, on the board after its move.
    auto problems = check(std::string(kStart) +
                          "(BeginMove\nE2E4:\n(Sort\nD2D4:\n(DeplacePiece D4D6\n(UnMove\n(EndMove\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 7);

    // A lesson that only ends in a branch ends; one that never ends is reported.
    EXPECT_TRUE(check("(DebutClick\nA1:\n(FinDeLecon\n(FinClick\n", false).empty());
    problems = check("\"no end\"\n", false);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("nigdy nie dochodzi do końca"), std::string::npos);
}

// A castling king moves alone on the lesson board, so its rook follows as a
// shown move of its own; and a wrong try that the lesson answers and takes
// back may be one the rules forbid. Neither is a fault, while the same moves
// out of those settings are.
TEST_F(Checker, CastlingRooksAndAnsweredWrongTries) {
    struct Case {
        std::string body;
        int faultLine; // 0: none
    };
    const std::string castle = "{r3k2r/8/8/8/8/8/8/R3K2R}\n";
    const std::string bishop = "{4k3/8/8/8/8/8/8/2B1K3}\n";
    const Case cases[] = {
        {castle + "(DeplacePiece E1G1\n(DeplacePiece H1F1\n", 0},
        {castle + "(DeplacePiece E8C8\n(DeplacePiece A8D8\n", 0},
        {castle + "(BeginMove\nE1G1:\n(DeplacePiece H1F1\n(Sort\nXXXX:\n(UnMove\n(EndMove\n", 0},
        {castle + "(DeplacePiece E1G1\n(DeplacePiece E8D8\n(DeplacePiece H1F1\n", 5},
        {castle + "(DeplacePiece E1F1\n(DeplacePiece H1E1\n", 4},
        {bishop + "(BeginMove\nC1E3:\n(Sort\nC1C4:\n\"straight\"\n(Reprendre\n(EndMove\n", 0},
        {bishop + "(BeginMove\nC1F4:\n(Sort\nC1C4:\n\"straight\"\n(Attendre 500\n(Reprendre\n(EndMove\n", 0},
        {bishop + "(BeginMove\nC1F4:\n(Sort\nC1C4:\n(DeplacePiece E8E7\n(Reprendre\n(EndMove\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto problems = check(c.body);
        if (c.faultLine == 0) {
            for (const auto& p : problems)
                ADD_FAILURE() << p.line << ": " << p.message;
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].line, c.faultLine) << problems[0].message;
            EXPECT_NE(problems[0].message.find("niedozwolony"), std::string::npos) << problems[0].message;
        }
    }
}

// A click taken up inside a move block's branch leaves the pupil's moving
// switched off; when the block then goes on waiting, no piece can be moved.
TEST_F(Checker, AClickInAMoveBranchThatWaitsOnIsReported) {
    struct Case {
        std::string branch;
        bool fault;
    };
    const Case cases[] = {
        {"\"no\"\n(Click\n(UnMove\n", true},
        {"(DebutClick\nE2:\n(Sort\n(FinClick\n(UnMove\n", true},
        {"\"no\"\n(Attendre 500\n(UnMove\n", false},
        {"\"no\"\n(Click\n(Sort\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        const auto problems =
            check(std::string(kStart) + "(BeginMove\nE2E4:\n(Sort\nXXXX:\n" + c.branch + "(EndMove\n");
        if (!c.fault) {
            for (const auto& p : problems)
                ADD_FAILURE() << p.line << ": " << p.message;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 7);
        EXPECT_NE(problems[0].message.find("nie może już przesunąć bierki"), std::string::npos)
            << problems[0].message;
    }
}

TEST_F(Checker, ReportsTheLessonCountAndProblemsLast) {
    pm::dataRoots().install = std::string(PM_TEST_DATA);
    std::ostringstream out;
    const int problems =
        CheckLessons({std::string(PM_TEST_DATA) + "/lecons/lec1a.lec", "/nonexistent/x.lec"}, texts, out);
    EXPECT_EQ(problems, 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("/nonexistent/x.lec: nie można odczytać pliku albo jest on pusty\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "sprawdzone lekcje: 2, problemy: 1\n");
}

// The rules applied to lesson positions: a real position is judged by the
// engine, a lone piece by how it moves.
TEST(LessonMoves, LegalityFollowsTheRules) {
    struct Case {
        const char* fen;
        const char* move;
        bool legal;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "G1F3", true},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "F1C4", false},
        {"4k3/8/8/8/8/8/8/4K2R", "E1G1", true},     // rights from the home squares
        {"4k3/8/8/8/8/8/5r2/4K2R", "E1G1", false},  // through an attacked square
        {"4k3/4r3/8/8/8/8/4B3/4K3", "E2D3", false}, // the bishop is pinned
        {"4k3/P7/8/8/8/8/8/4K3", "A7A8", true},     // promotion
        {"8/8/8/8/3R4/8/8/8", "D4D8", true},        // a lone rook
        {"8/8/8/8/3R4/8/8/8", "D4E5", false},
        {"8/8/8/3p4/3R4/8/8/8", "D4D8", false}, // its way is blocked
        {"8/8/8/8/8/8/4P3/8", "E2E4", true},    // a lone pawn's double step
        {"8/8/8/8/8/8/4P3/8", "E2D3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        LessonBoard board;
        board.SetEchiquierFromFEN(c.fen);
        const LessonRights rights = LessonRights::fromHomeSquares(board);
        EXPECT_EQ(IsLessonMoveLegal(board, rights, squareFromText(c.move, 0), squareFromText(c.move, 2)),
                  c.legal);
    }
}

TEST(LessonMoves, EnPassantAndCastlingFollowTheMovesMade) {
    LessonBoard board;
    board.SetEchiquierFromFEN("4k3/3p4/8/4P3/8/8/8/R3K3");
    LessonRights rights = LessonRights::fromHomeSquares(board);
    EXPECT_FALSE(IsLessonMoveLegal(board, rights, {4, 4}, {3, 5})) << "no double step yet";
    rights.afterMove(board, {3, 6}, {3, 4});
    board.PlayerMove({3, 6}, {3, 4}, 0);
    EXPECT_TRUE(IsLessonMoveLegal(board, rights, {4, 4}, {3, 5})) << "e5 takes d6 in passing";
    EXPECT_TRUE(IsLessonMoveLegal(board, rights, {4, 0}, {2, 0}));
    rights.afterMove(board, {0, 0}, {0, 1});
    board.PlayerMove({0, 0}, {0, 1}, 0);
    rights.afterMove(board, {0, 1}, {0, 0});
    board.PlayerMove({0, 1}, {0, 0}, 0);
    EXPECT_FALSE(IsLessonMoveLegal(board, rights, {4, 0}, {2, 0})) << "the rook has moved";
}

} // namespace
