// libFuzzer entry: the bytes as a lesson script and as a comment file. The
// script is compiled, walked by the lesson checker, and played by the
// interpreter against a pupil who clicks, moves and waits for every timer,
// with a window that frees the lesson the moment it is left, as ours does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/fuzzentry.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonchecker.h"
#include "tutorial/lessoncompiler.h"
#include "tutorial/lessoninterpreter.h"

namespace {

// The overrides do nothing, so no timer, clip or animation reports back by itself; the loop in
// LLVMFuzzerTestOneInput has to send the player's timer events. What remains is the promotion
// choice and the leaving of a lesson.
class Window : public LessonHost {
public:
    void boardChanged() override {}
    void textChanged() override {}
    void messageBox(const std::string&, const std::string&) override {}
    void playSound(int, const std::string&, bool) override {}
    void stopSound(int) override {}
    void startTimer(int, int) override {}
    void killTimer(int) override {}
    void playClip(const std::string&, bool) override {}
    void animateArrow(Square) override {}
    void animateHand(Square) override {}
    void moveHand(Square, Square) override {}
    void animatePiece(int, Square, Square) override {}
    void frameSquares(Square, Square) override {}
    void pointCoordinates(bool) override {}
    int choosePromotion(bool white) override { return white ? 3 : 0; }
    // Stopping comes first because DeleteLecons frees the commands the player walks. The loop
    // below then sees stopped() and sends no further step.
    void leaveLesson() override {
        player->stop();
        DeleteLecons();
    }
    // The window must exist before the player that is built on it, so this is filled in
    // afterwards. It has to be set before any command runs, since leaveLesson uses it without a
    // test.
    LessonInterpreter* player = nullptr;
};

pm::fuzz::Seeds seeds() {
    const std::string lessons = std::string(PM_SOURCE_DIR) + "/data/tutorial/lecons/";
    std::string comments = pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/data/tutorial/pl/comment.d/page1.txt");
    // The min only lets the text shrink: resize on a page shorter than 600 bytes would otherwise
    // pad it with zero bytes.
    comments.resize(std::min<size_t>(comments.size(), 600));
    return {
        {"lec1a.lec", pm::fuzz::fileBytes(lessons + "lec1a.lec")},
        {"lec1b.lec", pm::fuzz::fileBytes(lessons + "lec1b.lec")},
        {"lec5a.lec", pm::fuzz::fileBytes(lessons + "lec5a.lec")},
        {"lec6d.lec", pm::fuzz::fileBytes(lessons + "lec6d.lec")},
        {"faulty.lec", pm::fuzz::fileBytes(std::string(PM_SOURCE_DIR) + "/tests/tutorial/data/faulty.lec")},
        {"promotion.lec", "Promotion\r\n{8/4P3/8/8/8/8/8/k6K}\r\n(DeplacementPossible\r\n(DebutDeplacement\r\n"
                          "E7E8:\r\n(DebutPromotion\r\nD:\r\n\"queen\"\r\n(Sort\r\nXX:\r\n\"other\"\r\n(FinPromotion\r\n"
                          "(Sort\r\nXXXX:\r\n(UnMove\r\n(FinDeplacement\r\n(Clignote E8\r\n(Attendre 300\r\n(FinDeLecon\r\n"},
        {"comments.txt", comments},
    };
}

// The last square lies off the board, so presses and drops outside it are tried too.
const Square kSquares[] = {{4, 1}, {4, 3}, {6, 0}, {5, 2}, {4, 6}, {4, 7}, {0, 0}, {7, 7}, {3, 3}, {-1, 9}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static BaseCommentaire comments;
    comments.parse(bytes);
    static const pm::TextTable texts(120);
    // No disk is asked: a file name of even length counts as present and an odd one as missing, so
    // the result depends on the input alone.
    LessonChecker checker(comments, [](const std::string& name) { return name.size() % 2 == 0; }, texts);
    checker.checkText(bytes);

    // These objects outlive one input. The lesson list is therefore emptied and the player cleaned
    // before each run, and the player is stopped and the list freed again at its end.
    static Window window;
    static LessonInterpreter player(window, texts, comments);
    static std::array<uint8_t, 180> progress{};
    window.player = &player;
    player.infosLecons = &progress;
    DeleteLecons();
    VerifieSyntaxe(bytes);
    player.Clean();
    player.ExecuteCommande(Lecon().head);
    // The limit of 60 ends lessons that would wait for the pupil for ever. The test for an empty
    // pile must come before back() is called in the body.
    for (int step = 0; step < 60 && !player.stopped() && !player.pile().empty(); ++step) {
        // Step 0 gives kSquares[0] and [1], e2 to e4; step 1 gives [1] and [4], e4 to e7. The two
        // indexes differ by 2 * step + 1, which is odd, so a piece is never dropped on the square
        // it came from.
        const Square a = kSquares[step % 10], b = kSquares[(step * 3 + 1) % 10];
        // The innermost waiting command decides what the pupil does, so that the answer is of the
        // kind it waits for.
        switch (player.pile().back().type) {
        case 15: player.EvTimer(3); break;
        case 16:
            player.pressBoard(a);
            player.dropPiece(a, b);
            break;
        case 2: player.pressBoard(a); break;
        default: player.pressClickZone(); break;
        }
        // Sent whether or not the lesson started these timers. The action above may already have
        // left the lesson, so they can also reach a stopped player.
        player.EvTimer(1);
        player.EvTimer(4);
    }
    player.stop();
    DeleteLecons();
    return 0;
}
