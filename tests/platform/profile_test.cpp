/*
 * Checks the settings store from the bottom up: INI text parsed and edited in memory, conversion
 * of numbers and structs to text, then the profile functions that read and rewrite files. Writes
 * can be delayed in two ways, by handing them to a background worker or by gathering them in a
 * batch, and in both cases reads must see the new values before the disk does. To observe that
 * state, the fixture can stall the worker on a named pipe until a test reads from it.
 */
#include "platform/core/atomicfile.h"
#include "platform/profile/inidocument.h"
#include "platform/profile/profilefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

namespace {

using pm::IniDocument;

// Packs the awkward cases into one text: a repeated key, spaces around keys and values, a quoted
// value, an empty value, a number with a trailing letter, and a second section that differs from
// the first only in case.
const char* kWindowsStyle =
    "; settings written by hand\r\n"
    "[Design]\r\n"
    "Notation = 2 \r\n"
    "Default 2D pieces=pro\r\n"
    "Notation=3\r\n"
    "  numeric clock  =  1\r\n"
    "Title=\"  quoted  \"\r\n"
    "\r\n"
    "[ENGINE]\r\n"
    "NodesToDo=-5x\r\n"
    "Hash Table=\r\n"
    "[design]\r\n"
    "Notation=9\r\n";

// Lookup stops at the first match, so Notation gives 2, neither the 3 further down nor the 9 in
// the second [design].
TEST(IniDocument, ReadsWindowsStyleText) {
    IniDocument doc(kWindowsStyle);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // nullptr: absent
    } cases[] = {
        {"Design", "Notation", "2"},             // first duplicate wins, value trimmed
        {"DESIGN", "notation", "2"},             // sections and keys without case
        {"Design", "default 2d pieces", "pro"},  // inner spaces belong to the key
        {"Design", "Numeric Clock", "1"},        // key trimmed, matched without case
        {"Design", "Title", "  quoted  "},       // one pair of quotes stripped
        {"Engine", "NodesToDo", "-5x"},
        {"Engine", "Hash Table", ""},            // present but empty
        {"Engine", "Missing", nullptr},
        {"Nowhere", "Notation", nullptr},        // missing section
        {"Design", "; settings written by hand", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        auto v = doc.get(c.section, c.key);
        // A null expectation means the key must be absent, which is not the same as present with
        // an empty value.
        if (c.expected) {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(*v, c.expected);
        } else {
            EXPECT_FALSE(v.has_value());
        }
    }
}

TEST(IniDocument, EditsKeepOtherLines) {
    IniDocument doc(kWindowsStyle);
    // Changing a value rewrites its line without the spaces around the equals sign, while the key
    // keeps the spelling of the file, not that of the caller.
    doc.set("design", "NUMERIC CLOCK", "0");
    doc.set("Design", "Sound", "1");
    // The section does not exist yet, so set has to create it along with the key.
    doc.set("Path", "Access", "/opt/pm");
    std::string text = doc.text();
    EXPECT_NE(text.find("; settings written by hand\r\n"), std::string::npos);
    EXPECT_NE(text.find("numeric clock=0\r\n"), std::string::npos); // key keeps its spelling
    // The new key lands after the last key of the section, before the blank line.
    EXPECT_NE(text.find("Title=\"  quoted  \"\r\nSound=1\r\n\r\n[ENGINE]"), std::string::npos);
    EXPECT_NE(text.find("[Path]\r\nAccess=/opt/pm\r\n"), std::string::npos);
    // Parsing the edited text anew shows that the edits survive being written out and read back.
    IniDocument again(text);
    EXPECT_EQ(again.get("DESIGN", "Numeric Clock").value(), "0");
    EXPECT_EQ(again.get("design", "Notation").value(), "2");
    EXPECT_TRUE(again.removeKey("Design", "Sound"));
    EXPECT_FALSE(again.get("Design", "Sound"));
    EXPECT_TRUE(again.removeSection("engine"));
    EXPECT_FALSE(again.get("Engine", "NodesToDo"));
    EXPECT_EQ(again.get("Path", "Access").value(), "/opt/pm");
}

// Leading blanks and a sign are accepted, reading stops at the first character that is not a
// digit, and text without a leading number gives 0. A number too large for an int comes back as
// the largest int.
TEST(ProfileAtoi, ConvertsAsTheCLibrary) {
    struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"  -7", -7}, {"+3x", 3}, {"x3", 0}, {"", 0}, {"-5", -5}, {"99999999999", 2147483647}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pm::profileAtoi(c.text), c.value);
    }
}

TEST(ProfileStruct, EncodesWithChecksumAndRejectsBadValues) {
    const unsigned char bytes[4] = {0x01, 0xAB, 0xFF, 0x10};
    std::string text = pm::encodeProfileStruct(bytes, 4);
    // Two hex digits per byte, then a checksum that keeps only the low byte of the sum: 1 + 171 +
    // 255 + 16 = 443, and 443 - 256 = 187, which is BB.
    EXPECT_EQ(text, "01ABFF10BB"); // 0x01+0xAB+0xFF+0x10 = 0x1BB
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_TRUE(pm::decodeProfileStruct(text, out, 4));
    EXPECT_EQ(0, std::memcmp(out, bytes, 4));

    // A rejected text must leave the caller's buffer as it was, so defaults placed there
    // beforehand survive.
    unsigned char untouched[4] = {9, 9, 9, 9};
    // In order: a checksum off by one, no checksum, one byte too many, a digit that is not hex,
    // and no text at all.
    const char* bad[] = {"01ABFF10BC", "01ABFF10", "01ABFF10BB00", "01ABFG10BB", ""};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(pm::decodeProfileStruct(b, untouched, 4));
        EXPECT_EQ(untouched[0], 9);
    }
    unsigned char three[3];
    // Three bytes need eight digits with the checksum, and the text has ten.
    EXPECT_FALSE(pm::decodeProfileStruct(text, three, 3)); // struct of the wrong size
    EXPECT_TRUE(pm::decodeProfileStruct("01abff10bb", out, 4)); // lower-case hex reads too
}

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = (std::filesystem::temp_directory_path() /
                ("pm_profile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".env"))
                   .string();
        // Clears what an earlier run may have left; a missing file does no harm here.
        std::remove(file.c_str());
    }
    void TearDown() override {
        // Has to come before the removal, or a write still queued could create a file again after
        // it was deleted.
        pm::waitForFileWrites();
        for (const std::string& f : {file, blocker(), blocker() + ".tmp"}) std::remove(f.c_str());
    }
    // A file whose later write waits for a reader of its pipe, and every later write with it.
    std::string blocker() const { return file + ".blocker"; }
    // An atomic write goes to the ".tmp" name first. With a pipe under that name, opening it for
    // writing blocks until someone opens it for reading, so the worker stops there and whatever is
    // queued behind it waits. Call this before queueing the writes that are to be held.
    void holdLaterWrites() {
        ASSERT_EQ(::mkfifo((blocker() + ".tmp").c_str(), 0600), 0);
        const pm::LaterFileWrites later;
        pm::writeFileAtomically(blocker(), "held");
    }
    // Opening the pipe for reading releases the stalled worker, and reading goes on until the
    // writer closes its end.
    static std::string drain(const std::string& fifo) {
        std::ifstream in(fifo, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Reads the disk directly, past any pending text; a missing file gives an empty string.
    static std::string onDisk(const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string file;
};

// Writes handed to the worker are read back at once, the newest text of a
// file wins, and a write made now afterwards wins over all of them.
TEST_F(ProfileFileTest, LaterWritesAreSeenAtOnceAndANewerWriteWins) {
    namespace p = pm::profile;
    holdLaterWrites();
    {
        const pm::LaterFileWrites later;
        ASSERT_TRUE(p::writeString(file, "Game", "Auto save", "1"));
        // This write has to build on the text still pending from the one before, as the disk has
        // no file yet.
        ASSERT_TRUE(p::writeString(file, "Engine", "NodesToDo", "7"));
        EXPECT_FALSE(std::filesystem::exists(file)) << "the worker is still held";
        EXPECT_EQ(p::getString(file, "Game", "Auto save", ""), "1");
        // The removal takes its place in the same order of changes, so later reads see no file and
        // fall back to their default.
        pm::removeFileAtomically(file);
        EXPECT_FALSE(pm::readFileAsWritten(file));
        EXPECT_EQ(p::getString(file, "Engine", "NodesToDo", "gone"), "gone");
        ASSERT_TRUE(p::writeString(file, "Game", "Auto save", "2"));
    }
    // Leaving the scope does not flush the queue: the value still comes from the pending text.
    EXPECT_EQ(p::getString(file, "Game", "Auto save", ""), "2");
    // A write made now, while the worker is held, waits for it and drops what it still had.
    std::thread now([&] { pm::writeFileAtomically(file, "[Game]\r\nAuto save=now\r\n"); });
    // The immediate write runs on its own thread because it waits for the worker, and the worker
    // waits for this read. On a single thread the two would block each other for good.
    EXPECT_EQ(drain(blocker() + ".tmp"), "held");
    now.join();
    pm::waitForFileWrites();
    // The whole text is replaced, so nothing of the queued version with value 2 may remain.
    EXPECT_EQ(onDisk(file), "[Game]\r\nAuto save=now\r\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

// A program that exits with writes still waiting writes them first.
TEST_F(ProfileFileTest, WritesWaitingAtExitAreWritten) {
    // The child runs the test anew: the file must not depend on the seed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    file = (std::filesystem::temp_directory_path() / "pm_profile_WritesWaitingAtExit.env").string();
    // SetUp cleaned up under the old name, so the new one needs the same treatment.
    for (const std::string& f : {file, blocker(), blocker() + ".tmp"}) std::remove(f.c_str());
    EXPECT_EXIT(
        {
            holdLaterWrites();
            {
                const pm::LaterFileWrites later;
                pm::profile::writeString(file, "Game", "Auto save", "1");
            }
            std::thread([fifo = blocker() + ".tmp"] {
                // The delay gives std::exit time to start while the worker is still held. The pipe
                // is then read from this thread, as the exiting one is busy waiting for the
                // writes. The thread has its own copy of the path because it is detached and
                // outlives the block.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                drain(fifo);
            }).detach();
            std::exit(std::filesystem::exists(file) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // The child's exit code 0 says the file did not exist just before exit, so finding it here
    // means it was written during the exit.
    EXPECT_EQ(onDisk(file), "[Game]\r\nAuto save=1\r\n");
}

TEST_F(ProfileFileTest, RoundTripsThroughDisk) {
    namespace p = pm::profile;
    EXPECT_FALSE(p::fileExists(file));
    EXPECT_EQ(p::getString(file, "Design", "Sound", "def"), "def");
    EXPECT_EQ(p::getInt(file, "Design", "Sound", 7), 7);

    ASSERT_TRUE(p::writeString(file, "Windows opened", "numeric clock", "1"));
    ASSERT_TRUE(p::writeInt(file, "Engine", "NodesToDo", -5));
    struct Rec {
        int32_t a;
        int16_t b;
        uint8_t c[2];
    } rec{123456, -3, {7, 8}}, back{};
    // The fields take 4 + 2 + 2 = 8 bytes with no padding, so no undefined bytes go into the
    // stored text.
    ASSERT_TRUE(p::writeStruct(file, "Game Infos", "Game 1", &rec, sizeof rec));

    EXPECT_EQ(p::getString(file, "windows OPENED", "Numeric Clock", ""), "1");
    EXPECT_EQ(p::getInt(file, "engine", "nodestodo", 0), -5);
    ASSERT_TRUE(p::getStruct(file, "Game Infos", "game 1", &back, sizeof back));
    EXPECT_EQ(back.a, 123456);
    EXPECT_EQ(back.b, -3);
    EXPECT_EQ(back.c[1], 8);
    // Nine bytes against the eight stored: a struct of another size is refused, not partly filled.
    char wrongSize[sizeof rec + 1];
    EXPECT_FALSE(p::getStruct(file, "Game Infos", "Game 1", wrongSize, sizeof wrongSize));

    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("[Windows opened]\r\nnumeric clock=1\r\n"), std::string::npos);
    EXPECT_EQ(all.find("\n\n"), std::string::npos) << "every line ends with CRLF";

    EXPECT_TRUE(p::deleteKey(file, "Engine", "NodesToDo"));
    EXPECT_EQ(p::getInt(file, "Engine", "NodesToDo", 50), 50);
}

// A batch of writes reaches the file once, whole, at its end: until then the
// file on disk is the old one, which a killed program would leave.
TEST_F(ProfileFileTest, ABatchWritesTheFileOnceWhenItEnds) {
    namespace p = pm::profile;
    auto onDisk = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    ASSERT_TRUE(p::writeString(file, "Game", "Auto save", "0"));
    const std::string before = onDisk();
    {
        p::Batch batch(file);
        ASSERT_TRUE(p::writeString(file, "Game", "Auto save", "1"));
        ASSERT_TRUE(p::writeInt(file, "Engine", "NodesToDo", 500));
        EXPECT_EQ(p::getString(file, "Game", "Auto save", ""), "1") << "reads see the batch";
        {
            // The end of a nested batch must not write the file; only the end of the outermost one
            // does.
            p::Batch inner(file);
            ASSERT_TRUE(p::writeInt(file, "Engine", "MaxNodesToDo", 9));
        }
        EXPECT_EQ(onDisk(), before) << "the file waits for the outer batch";
    }
    EXPECT_EQ(p::getString(file, "Game", "Auto save", ""), "1");
    EXPECT_EQ(p::getInt(file, "Engine", "MaxNodesToDo", 0), 9);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    // A batch that changes nothing leaves the file alone.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back instead of reusing the computed time, since the file system may round it. The
    // stamp lies an hour in the past so that a rewrite would be sure to change it.
    const auto stamp = std::filesystem::last_write_time(file);
    {
        p::Batch batch(file);
        // The value is already 500, so the text stays the same and the batch has nothing to write.
        ASSERT_TRUE(p::writeInt(file, "Engine", "NodesToDo", 500));
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

TEST_F(ProfileFileTest, ReadsCp1250Files) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next line reads them. The single byte B3 must come back as the two UTF-8 bytes C5 82.
    std::ofstream(file, std::ios::binary) << "[PGN]\r\nWhite=Pawe\xB3\r\n"; // "ł" in cp1250
    EXPECT_EQ(pm::profile::getString(file, "PGN", "White", ""), "Pawe\xC5\x82");
}

} // namespace
