/*
 * Compiles short lesson scripts held in strings and checks the command list, the recorded faults
 * and the file checks that result. The compiler keeps one lesson in global state: compile() clears
 * it, parses the text and hands back the head of the new list, so a pointer from one call is dead
 * after the next. Commands are linked through next, and a block carries keys with subLists at the
 * same indexes. The last test parses a comment base, which needs no lesson.
 */
#include <gtest/gtest.h>

#include "tests/tutorial/crlf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tutorial/commentbase.h"
#include "tutorial/lessoncompiler.h"

namespace {

// The crlf() step shapes the expected strings: arguments and fault positions below count two
// characters for each line end.
TCommande* compile(const std::string& text) {
    DeleteLecons();
    VerifieSyntaxe(crlf(text));
    return Lecon().head;
}

// Counts up to the closing node, whose code is -1 and which even a lesson with a title alone has;
// a null list counts as 0.
int length(const TCommande* c) {
    int n = 0;
    for (; c && c->code != -1; c = c->next)
        ++n;
    return n;
}

class LessonCompiler : public ::testing::Test {
protected:
    void TearDown() override { DeleteLecons(); }
};

TEST_F(LessonCompiler, TitleLineIsNeverACommand) {
    TCommande* head = compile("(Croix E4 \"not a text\"\n");
    EXPECT_EQ(Lecon().title, "(Croix E4 \"not a text\"");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->code, -1);
    EXPECT_EQ(head->next, nullptr);

    compile(std::string(120, 'T') + "\n\"hello\"\n");
    EXPECT_EQ(Lecon().title.size(), 79u);
    EXPECT_EQ(length(Lecon().head), 1);
}

TEST_F(LessonCompiler, CommandsAndTheirArguments) {
    struct Case {
        const char* line;
        int code;
        std::string argument;
    };
    // French and English words share codes, as (Main and (Hand do. The number of squares picks the
    // code: one gives 17 or 26, two give 18 or 27. The one-square argument keeps its line end,
    // which makes it four characters long, like A1H8.
    const Case cases[] = {
        {"(Commentaire 0012", 32, "0012"},
        {"(Comment 0040", 32, "0040"},
        {"(Main A1", 17, "A1\r\n"},
        {"(Main A1H8", 18, "A1H8"},
        {"(Hand C3D4", 18, "C3D4"},
        {"(Box A1", 26, "A1\r\n"},
        {"(Encadre A1H8", 27, "A1H8"},
        {"(Sound boite2", 6, "boite2"},
        {"(Son 3 boite2", 6, "3 boite2"},
        {"(Croix E4", 4, "E4"},
        {"(Round DC", 5, "DC"},
        {"(MontrePiece Q D1", 13, "Q D1"},
        {"(DeplacePiece E2E4", 14, "E2E4"},
        {"(Attendre 2000", 15, "2000"},
        {"(StopSound 0", 29, "0"},
        {"(Corvane Content", 7, "Content"},
        {"(FinDeLecon", 30, ""},
        {"(CoordonneesVisibles", 19, ""},
        {"(SansBords", 22, ""},
        {"(UnMove", 23, ""},
        {"(UpdateChessBoard", 25, ""},
        {"(VCoordinate", 34, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TCommande* head = compile(std::string("Lesson\n") + c.line + "\n");
        ASSERT_EQ(length(head), 1);
        EXPECT_EQ(head->code, c.code);
        EXPECT_EQ(head->argument, c.argument);
        EXPECT_TRUE(CompileFaults().empty());
    }
}

TEST_F(LessonCompiler, TextsAndBoardLines) {
    TCommande* head =
        compile("T\n\"Say \"\"hi\"\"\nnow\"\n{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR}\n\"\"\n");
    ASSERT_EQ(length(head), 3);
    EXPECT_EQ(head->code, 1);
    EXPECT_EQ(head->argument, "Say \"\"hi\"\"\r\nnow");
    EXPECT_EQ(head->next->code, 0);
    EXPECT_EQ(head->next->argument, "{rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR}");
    EXPECT_EQ(head->next->next->code, 1);
    EXPECT_EQ(head->next->next->argument, "");

    // A doubled quote cannot end a text: it runs on to the next lone quote.
    head = compile("T\n\"ab\"\"\"\n(Croix E4\n\"c\"\n");
    // The text swallows the (Croix line and closes at the quote meant to open the next text; the
    // rest of that line, c and a quote, adds no command.
    ASSERT_EQ(length(head), 1);
    EXPECT_EQ(head->argument, "ab\"\"\"\r\n(Croix E4\r\n");
}

TEST_F(LessonCompiler, ClickBlockKeysShareTheirList) {
    TCommande* head = compile(
        "T\n(DebutClick\nnote\nE4:\n\"e4\"\n(Sort\nA1,B2,C3:\n\"abc\"\nXX:\n\"any\"\n(FinClick\n\"after\"\n");
    ASSERT_EQ(length(head), 2);
    ASSERT_EQ(head->code, 2);
    ASSERT_EQ(head->keys.size(), 5u);
    EXPECT_EQ(head->keys[0], "E4");
    // Keys of one line are stored last first: A1,B2,C3 becomes C3, B2, A1 at indexes 1 to 3.
    EXPECT_EQ(head->keys[1], "C3");
    EXPECT_EQ(head->keys[2], "B2");
    EXPECT_EQ(head->keys[3], "A1");
    EXPECT_EQ(head->keys[4], "XX");
    // The keys of one line point to the same list, so code that frees or edits a branch must
    // reckon with the sharing.
    EXPECT_EQ(head->subLists[1], head->subLists[3]);
    EXPECT_EQ(length(head->subLists[0]), 2);
    EXPECT_EQ(head->subLists[0]->next->code, 3);
    EXPECT_EQ(head->subLists[1]->argument, "abc");
    EXPECT_EQ(head->subLists[4]->argument, "any");
    EXPECT_EQ(head->next->argument, "after");
}

TEST_F(LessonCompiler, NestedAndPromotionBlocks) {
    TCommande* head =
        compile("T\n(BeginMove\nE2E4:\n(BeginClick\nE4:\n(Exit\n(EndClick\nXXXX:\n(UnMove\n(EndMove\n"
                "(DebutPromotion N\nQ:\n\"queen\"\nN:\n\"knight\"\n(FinPromotion\n");
    ASSERT_EQ(length(head), 2);
    EXPECT_EQ(head->code, 16);
    ASSERT_EQ(head->keys.size(), 2u);
    EXPECT_EQ(head->keys[0], "E2E4");
    EXPECT_EQ(head->keys[1], "XXXX");
    // The inner (EndClick closes the inner block alone, so XXXX is again a key of the move block.
    EXPECT_EQ(head->subLists[0]->code, 2);
    EXPECT_EQ(head->subLists[0]->keys[0], "E4");
    EXPECT_EQ(head->subLists[1]->code, 23);
    const TCommande* promo = head->next;
    EXPECT_EQ(promo->code, 28);
    EXPECT_EQ(promo->argument, "N");
    ASSERT_EQ(promo->keys.size(), 2u);
    EXPECT_EQ(promo->keys[0], "Q");
    EXPECT_EQ(promo->keys[1], "N");
    EXPECT_EQ(promo->subLists[1]->argument, "knight");
}

// A text whose line ends with a colon stands inside a key's branch as text:
// it is no key line, so the branch keeps its (Sort and the block its keys.
TEST_F(LessonCompiler, TextLinesEndingInAColonAreNoKeys) {
    TCommande* head =
        compile("T\n(DebutClick\nE4:\n\"Remember:\nthe centre\"\n(Sort\n\"He said \"\"go\"\":\nnow\"\n"
                "XX:\n\"Look again:\"\n(FinClick\n\"after\"\n");
    ASSERT_EQ(head->code, 2);
    ASSERT_EQ(head->keys.size(), 2u);
    EXPECT_EQ(head->keys[0], "E4");
    EXPECT_EQ(head->keys[1], "XX");
    const TCommande* e4 = head->subLists[0];
    EXPECT_EQ(e4->argument, "Remember:\r\nthe centre");
    EXPECT_EQ(e4->next->code, 3);
    EXPECT_EQ(e4->next->next->argument, "He said \"\"go\"\":\r\nnow");
    EXPECT_EQ(head->subLists[1]->argument, "Look again:");
    EXPECT_EQ(head->next->argument, "after");
}

TEST_F(LessonCompiler, MalformedScriptsAreReportedNotFatal) {
    // An unknown word and a block without its end keyword are reported by position.
    TCommande* head = compile("T\n(Bogus\n(DebutClick\nE4:\n\"x\"\n");
    ASSERT_EQ(CompileFaults().size(), 2u);
    EXPECT_EQ(CompileFaults()[0].kind, CompileFault::UnknownWord);
    // The position is a zero-based offset into the CRLF text: T, CR and LF take 0 to 2, so (Bogus
    // starts at 3.
    EXPECT_EQ(CompileFaults()[0].position, 3);
    EXPECT_EQ(length(head), 1);
    EXPECT_EQ(head->argument, "x");

    // Blocks nested without end compile within a bound.
    std::string deep = "T\n";
    // Even levels open click blocks and odd levels move blocks; the second loop closes all 200 in
    // reverse, so the nesting is well formed and only its depth is at fault.
    for (int i = 0; i < 200; ++i)
        deep += i % 2 ? "(BeginMove\nA1A2:\n" : "(BeginClick\nA1:\n";
    for (int i = 199; i >= 0; --i)
        deep += i % 2 ? "(EndMove\n" : "(EndClick\n";
    compile(deep);
    EXPECT_TRUE(std::any_of(CompileFaults().begin(), CompileFaults().end(),
                            [](const CompileFault& f) { return f.kind == CompileFault::TooDeep; }));
}

TEST_F(LessonCompiler, EveryPrefixAndRandomBytesCompileSafely) {
    const std::string script =
        crlf("T\n{8/8/8/4P3/8/8/8/8}\n\"Text \"\"q\"\"\"\n(DebutClick\nA1,B2:\n(Croix XX\n(Sort\n(FinClick\n"
             "(BeginMove\nE2E4:\n(Main A1\n(EndMove\n(BeginPromotion B\nQ:\n(Exit\n(EndPromotion\n");
    // Cuts the script at each length from 0 to full, so it also ends inside words, quotes and line
    // ends. Nothing is compared: the check is that each call returns.
    for (size_t n = 0; n <= script.size(); ++n) {
        DeleteLecons();
        VerifieSyntaxe(script.substr(0, n));
    }
    // A fixed seed with a plain modulo gives the same bytes on each run, so a failure can be
    // repeated. Characters are drawn singly; the keywords only make their letters more frequent.
    std::mt19937 gen(7);
    const std::string alphabet = "(\"{:,\r\nEAX1(DebutClick(FinClick(BeginMove(EndMove";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = 0; i < 80; ++i)
            bytes += alphabet[gen() % alphabet.size()];
        DeleteLecons();
        VerifieSyntaxe(bytes);
        EXPECT_TRUE(Lecon().loaded);
    }
}

TEST_F(LessonCompiler, FilesThatCannotBeRead) {
    EXPECT_EQ(CompileFichier("/nonexistent/lesson.lec"), LessonRead::Unreadable);
    EXPECT_EQ(CompileFichier(std::string(PM_TEST_DATA) + "/empty.lec"), LessonRead::NotText);
    // Bytes no script holds: a picture, a program.
    const std::string binary = (std::filesystem::temp_directory_path() / "pm_binary_lesson.lec").string();
    // The length 16 is needed because the bytes hold zeros: without it the string would end after
    // 8. The temporary stream closes at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(binary, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "(Click\r\n";
    EXPECT_EQ(CompileFichier(binary), LessonRead::NotText);
    std::filesystem::remove(binary);
    EXPECT_TRUE(IsLessonText("T\r\n\t\"Zażółć\"\r\n"));
    EXPECT_FALSE(IsLessonText(std::string("T\0", 2)));
}

// Slots are numbered by the order of the headers, whatever the brackets say: [0001] fills slot 0
// and [whatever] slot 2. Text before the first header is dropped.
TEST(CommentBase, SlotsFollowHeaders) {
    BaseCommentaire base;
    base.parse(crlf("stray line\n[0001]\nFirst\nline two\n[0002]\n[whatever]\nThird\n"));
    // A comment followed by another header loses its final LF but keeps the CR; the last comment
    // keeps both.
    EXPECT_EQ(base.comment(0), "First\r\nline two\r");
    EXPECT_EQ(base.comment(1), "");
    EXPECT_EQ(base.comment(2), "Third\r\n");
    EXPECT_EQ(base.comment(3), "");
    EXPECT_EQ(base.comment(-1), "");
    EXPECT_EQ(base.comment(5000), "");

    base.parse("[a]\n" + std::string(1000, 'x') + "\n");
    EXPECT_EQ(base.comment(0).size(), kCommentSize);
}

} // namespace
