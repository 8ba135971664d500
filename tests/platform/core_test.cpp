/*
 * Checks the small platform helpers one by one: two random generators, the tick counter with its
 * replaceable clock, frame pacing, the key state provider, and conversion between UTF-8 and code
 * pages. The tests are independent, but the fake clock and the key provider are global
 * replacements, so each is removed again within its own test.
 */
#include "platform/core/framepacing.h"
#include "platform/core/keystate.h"
#include "platform/core/lcgrandom.h"
#include "platform/core/textencoding.h"
#include "platform/core/tickclock.h"

#include <gtest/gtest.h>

namespace {

TEST(LcgRandom, GameSequenceIsTheClassicGenerator) {
    pm::GameRandom r;
    // From seed 1 the first state is 214013 + 2531011 = 2745024, and shifted right by 16 bits that
    // gives 41.
    r.seed(1);
    // state = state * 214013 + 2531011; result = bits 16..30
    EXPECT_EQ(r.next(), 41);
    EXPECT_EQ(r.next(), 18467);
    EXPECT_EQ(r.next(), 6334);
    EXPECT_EQ(r.next(), 26500);
}

TEST(LcgRandom, TutorialSequenceStartsFromOne) {
    pm::TutorialRandom r;
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    uint32_t state = 1;
    for (int i = 0; i < 5; ++i) {
        state = state * 22695477u + 1u;
        EXPECT_EQ(r.next(), static_cast<int>((state >> 16) & 0x7FFF));
    }
}

TEST(TickClock, FakeTicksReplaceTheClockForTheirLifetime) {
    {
        pm::FakeTicks ticks(500);
        EXPECT_EQ(pm::tickCount(), 500u);
        ticks.advance(250);
        EXPECT_EQ(pm::tickCount(), 750u);
    }
    uint32_t a = pm::tickCount();
    EXPECT_NE(a, 750u);
}

TEST(FramePacing, EachStepWaitsTenTicksOrMore) {
    const uint32_t start = pm::tickCount();
    for (int step = 0; step < 3; ++step)
        vsynchro();
    // Three steps of at least 10 ticks make 30. The unsigned difference stays right even if the
    // counter wraps in between.
    EXPECT_GE(pm::tickCount() - start, 30u);
}

TEST(KeyState, ProviderDecides) {
    EXPECT_FALSE(pm::isKeyDown(pm::Key::Shift));
    pm::setKeyStateProvider([](pm::Key k) { return k == pm::Key::Control; });
    EXPECT_TRUE(pm::isKeyDown(pm::Key::Control));
    EXPECT_FALSE(pm::isKeyDown(pm::Key::Shift));
    // An empty function removes the provider, after which no key counts as down here.
    pm::setKeyStateProvider({});
    EXPECT_FALSE(pm::isKeyDown(pm::Key::Control));
}

TEST(TextEncoding, FallsBackToCodePages) {
    EXPECT_TRUE(pm::isValidUtf8("Pawe\xC5\x82"));
    EXPECT_FALSE(pm::isValidUtf8("Pawe\xB3"));
    // These two bytes would encode U+0000, which UTF-8 allows only as a single byte.
    EXPECT_FALSE(pm::isValidUtf8("\xC0\x80"));      // overlong
    EXPECT_FALSE(pm::isValidUtf8("\xE2\x82"));      // cut short
    // Past a run of plain ASCII, in the first eight bytes and beyond them.
    EXPECT_TRUE(pm::isValidUtf8("Kasparow, Garri Paw\xC5\x82owicz"));
    // Seven ASCII letters come first, so the bad byte is the eighth.
    EXPECT_FALSE(pm::isValidUtf8("Kasparo\xB3w, Garri"));  // inside the first eight bytes
    EXPECT_FALSE(pm::isValidUtf8("Kasparow, Garri Pawe\xB3"));
    EXPECT_FALSE(pm::isValidUtf8("Kasparow\xC5"));         // cut short right after them
    EXPECT_TRUE(pm::isValidUtf8("Kasparow, Garri"));
    EXPECT_EQ(pm::toUtf8("Pawe\xB3"), "Pawe\xC5\x82");
    EXPECT_EQ(pm::toUtf8("caf\xE9", pm::CodePage::Cp1252), "caf\xC3\xA9");
    EXPECT_EQ(pm::fromUtf8("Pawe\xC5\x82", pm::CodePage::Cp1250), "Pawe\xB3");
    // The king takes three bytes in UTF-8 but is one character, so it becomes a single question
    // mark.
    EXPECT_EQ(pm::fromUtf8("a\xE2\x99\x94z", pm::CodePage::Cp1250), "a?z"); // no king glyph in cp1250
}

} // namespace
