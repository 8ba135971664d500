/*
 * Checks two renderings of a game's move tree: the two-column table of BuildNotationListing and
 * the formatted pane of RenderMoveList. The tests parse movetext into the fixture's game through
 * one helper and compare the result down to blanks, tabs and line breaks. The current move is
 * state they share: the table comes out whole wherever it stands, while the pane turns it into the
 * selection.
 */
#include "gamefiles/movelisting.h"

#include "gamefiles/pgnmovetextreader.h"
#include "gamefiles/pgnwriter.h"
#include "tests/gamefiles/filesfixture.h"

namespace {

class MoveListing : public FilesTest {
protected:
    // The position is set before the moves are read, since they start from it. The default empty
    // FEN also clears one left by an earlier call in the same test, and unknown tokens do not stop
    // the reading.
    void read(const std::string& text, const char* fen = "") {
        SetPgnField(game().header.FEN, fen);
        ReadMoveText(game(), text, [](const std::string&) { return true; });
    }
    std::string listing(int notation) {
        std::string out;
        BuildNotationListing(game(), out, notation);
        return out;
    }
    std::string selected(const StyledText& t) {
        return t.text().substr(t.selectionStart(), t.selectionEnd() - t.selectionStart());
    }
};

TEST_F(MoveListing, NotationListing) {
    read("1. e4 e5 2. Nf3");
    EXPECT_EQ(listing(1), "  1. e4   \te5\r\n  2. Nf3   \t");
    // From the middle of the main line the listing still runs to its end, without variations.
    read("1. e4 e5 (1... c5) 2. Nf3! Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O "
         "9. h3 Nb8 10. d4 exd4");
    game().GoToPly(3, 0);
    std::string all = listing(1);
    // 34 characters are exactly the first two rows, 15 and 19 with their line breaks.
    EXPECT_EQ(all.substr(0, 34), "  1. e4   \te5\r\n  2. Nf3!    \tNc6\r\n");
    EXPECT_NE(all.find("\r\n 10. d4   \texd4\r\n"), std::string::npos);
    EXPECT_EQ(all.find("c5"), std::string::npos);
    EXPECT_EQ(listing(0).substr(0, 18), "  1. e2-e4\te7-e5\r\n"); // ten characters: no padding
    EXPECT_NE(listing(0).find("e5xd4"), std::string::npos);
    read("1... Kd7 2. Ra7+", "4k3/8/8/8/8/8/8/R3K3 b - -");
    EXPECT_EQ(listing(1), "  1...   \tKd7\r\n  2. Ra7+   \t");
    read("");
    EXPECT_EQ(listing(1), "");
}

TEST_F(MoveListing, ColouredMoveList) {
    read("{intro} 1. e4 e5 {main} (1... c5 2. Nf3) 2. Nf3!? $14");
    game().SetSourceText("\"f.pgn\", 3\r\n");
    game().header.result = PGN_WHITE_WINS;
    // An Event of "?" counts as unknown, so its tag must be missing from the pane.
    SetPgnField(game().header.Event, "?");
    SetPgnField(game().header.White, "W");
    StyledText pane;
    RenderMoveList(1, &game().header, pane, true);
    const std::string& t = pane.text();
    EXPECT_EQ(t.substr(0, 13), "\"f.pgn\", 3\r\n[");
    EXPECT_EQ(t.find("[Event"), std::string::npos);
    EXPECT_NE(t.find("[White \"W\"]\r\n"), std::string::npos);
    EXPECT_NE(t.find("[Result \"1-0\"]\r\n\r\nintro\r\n"), std::string::npos);
    size_t moves = t.find("1. e4");
    ASSERT_NE(moves, std::string::npos);
    EXPECT_EQ(t.substr(moves), "1. e4 e5  {main} ( 1... c5 2. Nf3 ) 2. Nf3!?  += ");
    EXPECT_EQ(pane.formatAt(0), movelist::kTags);
    EXPECT_EQ(pane.formatAt(t.find("intro")), movelist::kComment);
    EXPECT_EQ(pane.formatAt(moves), movelist::kMainLine);
    EXPECT_EQ(pane.formatAt(t.find("c5")), movelist::kVariation);
    // The search lands on the dots, so this checks the move number, which has a plainer format
    // than the variation's move itself.
    EXPECT_EQ(pane.formatAt(t.find("... c5")), movelist::kVariationPlain);
    EXPECT_EQ(pane.formatAt(t.find("2. Nf3!?")), movelist::kMainLine);
    // Reading leaves the last main move current; its selection takes in the number and the sign
    // written for $14, but not the blank after it.
    EXPECT_EQ(selected(pane), "2. Nf3!?  +=");
    game().GoToPly(1, 0);
    // Without a header the tags go but the source line stays; the three false options drop
    // comments, variations and signs.
    RenderMoveList(1, nullptr, pane, true, {false, false, false});
    EXPECT_EQ(pane.text(), "\"f.pgn\", 3\r\n1. e4 e5 2. Nf3 ");
    EXPECT_EQ(selected(pane), "1. e4");
    game().GoToStart(0, 0);
    RenderMoveList(1, nullptr, pane, true);
    EXPECT_EQ(selected(pane), "");
    read("");
    RenderMoveList(1, &game().header, pane, true);
    EXPECT_EQ(pane.text(), "");
}

TEST_F(MoveListing, BlackFirstKeepsItsFirstMove) {
    read("1... Kd7! {c} (1... Kf7) 2. Ra7+", "4k3/8/8/8/8/8/8/R3K3 b - -");
    StyledText pane;
    game().SetSourceText("");
    RenderMoveList(1, nullptr, pane, true);
    EXPECT_EQ(pane.text(), "1... Kd7!   {c} ( 1... Kf7 ) 2. Ra7+ ");
}

} // namespace
