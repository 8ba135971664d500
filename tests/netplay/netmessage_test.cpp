/*
 * Pins down the byte form of the network messages: EncodeNetMessage() lays out a NetMessage
 * according to its type, and DecodeNetMessage() returns an equal message or an error. The tests go
 * from round trips and field offsets to texts cut to their fields, and end with valid messages
 * that were damaged on purpose. Lengths and offsets are mostly written as plain numbers, so a
 * layout changed in the encoder and decoder together, which a round trip would not notice, still
 * fails here.
 */
#include "netplay/netmessage.h"

#include <gtest/gtest.h>

namespace {

NetMessage msg(uint8_t type) {
    NetMessage m;
    m.type = type;
    return m;
}

TEST(NetMessage, EachTypeHasItsLengthAndRoundTrips) {
    struct Case {
        NetMessage m;
        size_t length;
    };
    NetMessage chat = msg(NETMSG_CHAT);
    // Lengths count bytes, not letters: the ń takes two in UTF-8, so these 11 characters make the
    // 12 in the table below.
    chat.text = "dzień dobry";
    NetMessage hello = msg(NETMSG_HELLO);
    hello.game = 7;
    hello.text = "Ala";
    NetMessage move = msg(NETMSG_MOVE);
    move.player = 2, move.turn = 1, move.game = 3, move.number = 17;
    NetMessage promo = msg(NETMSG_PROMOTION);
    promo.player = 1, promo.game = 4, promo.piece = 4;
    NetMessage sound = msg(NETMSG_SOUND);
    sound.text = "gong.wav";
    NetMessage newGame = msg(NETMSG_NEW_GAME);
    newGame.turn = 1, newGame.game = 20;
    NetMessage back = msg(NETMSG_TAKE_BACK_ALL);
    back.game = 5;
    NetMessage goTo = msg(NETMSG_GO_TO_MOVE);
    goTo.game = 2, goTo.number = 31;
    NetMessage text = msg(NETMSG_GAME_TEXT);
    text.game = 1, text.turn = 0, text.text = "1. e4 e5 *";
    NetMessage swap = msg(NETMSG_SWAP_SIDES);
    swap.turn = 1, swap.game = 9;
    NetMessage first = msg(NETMSG_FILE_FIRST);
    // The zero inside the data shows that file contents go by their count and do not end at a
    // zero, as texts do.
    first.text = "c:\\dir\\x.txt", first.data = std::string("a\0b", 3);
    NetMessage next = msg(NETMSG_FILE_NEXT);
    next.piece = 44, next.data = std::string(kFileChunk, 'q');
    NetMessage offer = msg(NETMSG_FILE_OFFER);
    offer.text = "x.txt", offer.number = 45000;
    // A length written as a sum grows with the text or data; the others are fixed, so a hello
    // takes 64 bytes however short the name is.
    const Case cases[] = {
        {chat, 9 + 12},          {hello, 64},          {move, 20},           {promo, 16},
        {sound, 101},            {newGame, 64},        {back, 64},           {goTo, 12},
        {text, 13 + 10},         {swap, 20},           {first, 109 + 3},     {next, 9 + kFileChunk},
        {msg(NETMSG_FILE_ACK), 1}, {offer, 108},       {msg(NETMSG_FILE_ABORT), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.m.type));
        std::string bytes = EncodeNetMessage(c.m);
        EXPECT_EQ(bytes.size(), c.length);
        pm::Result<NetMessage> back2 = DecodeNetMessage(bytes);
        ASSERT_TRUE(back2.ok()) << back2.error();
        // Every field is compared, including those the type does not carry; the decoder must leave
        // these at the defaults that msg() left in them.
        EXPECT_EQ(back2->type, c.m.type);
        EXPECT_EQ(back2->player, c.m.player);
        EXPECT_EQ(back2->game, c.m.game);
        EXPECT_EQ(back2->turn, c.m.turn);
        EXPECT_EQ(back2->number, c.m.number);
        EXPECT_EQ(back2->piece, c.m.piece);
        EXPECT_EQ(back2->text, c.m.text);
        EXPECT_EQ(back2->data, c.m.data);
    }
}

TEST(NetMessage, FieldsSitAtTheirOffsets) {
    NetMessage move = msg(NETMSG_MOVE);
    // The bytes of player all differ, so a wrong byte order cannot pass: the lowest byte goes
    // first, and 0x01020304 is sent as 04 03 02 01.
    move.player = 0x01020304, move.turn = 1, move.game = 12, move.number = 0x0A0B;
    std::string b = EncodeNetMessage(move);
    EXPECT_EQ(b.substr(4, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[12], 12);
    EXPECT_EQ(b.substr(16, 4), std::string("\x0B\x0A\0\0", 4));
}

TEST(NetMessage, LongTextsAreCutToTheirFields) {
    NetMessage chat = msg(NETMSG_CHAT);
    // A text that is too long is cut by the encoder, not refused. The closing zero still has to
    // fit, since the decoder turns down a text without one.
    chat.text = std::string(800, 'c');
    EXPECT_EQ(EncodeNetMessage(chat).size(), size_t(9 + kMaxChatText));
    NetMessage hello = msg(NETMSG_HELLO);
    hello.text = std::string(80, 'n');
    auto back = DecodeNetMessage(EncodeNetMessage(hello));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->text.size(), size_t(kMaxNetName));
    NetMessage first = msg(NETMSG_FILE_FIRST);
    first.text = std::string(200, 'p');
    back = DecodeNetMessage(EncodeNetMessage(first));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->text.size(), size_t(kMaxFileName));
    EXPECT_TRUE(EncodeNetMessage(msg(16)).empty()) << "unassigned types are not sent";
}

TEST(NetMessage, MalformedMessagesAreRefused) {
    std::string hello = EncodeNetMessage(msg(NETMSG_HELLO));
    std::string noZero = hello;
    // The name field runs from byte 12 to the end. With no zero left in it, a reader looking for
    // the end of the name would run out of the message.
    for (size_t i = 12; i < noZero.size(); ++i) noZero[i] = 'x';
    std::string chatNoZero = EncodeNetMessage(msg(NETMSG_CHAT));
    chatNoZero.back() = 'x';
    NetMessage first = msg(NETMSG_FILE_FIRST);
    first.data = "abcd";
    std::string bigCount = EncodeNetMessage(first);
    // The chunk's byte count sits at 104 to 107, low byte first: 0x4E21 is 20001, one more than a
    // chunk may hold.
    bigCount[104] = char(0x21), bigCount[105] = char(0x4E); // 20001
    std::string pastEnd = EncodeNetMessage(first);
    // Ten is a permitted count, but only four data bytes follow, so it has to be checked against
    // the message's real length as well.
    pastEnd[104] = 10;
    std::string negative = EncodeNetMessage(first);
    // Sets the sign bit of the count. A check for too large a value alone would let a negative one
    // through.
    negative[107] = char(0x80);
    std::string badPercent = EncodeNetMessage(msg(NETMSG_FILE_NEXT));
    badPercent[1] = char(101);
    std::string badPiece = EncodeNetMessage(msg(NETMSG_PROMOTION));
    std::string negativeCount = EncodeNetMessage(msg(NETMSG_TAKE_BACK_N));
    negativeCount[11] = char(0xFF);
    // The unassigned types come with 64 bytes, a length that valid messages have, so a refusal
    // there rests on the type. Each short message lacks exactly one byte of its fixed length.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"unassigned 1", std::string(64, '\x01')},
        {"unassigned 23", std::string(64, '\x17')},
        {"unassigned 100", std::string(64, 'd')},
        {"short hello", hello.substr(0, 63)},
        {"short move", EncodeNetMessage(msg(NETMSG_MOVE)).substr(0, 19)},
        {"short offer", EncodeNetMessage(msg(NETMSG_FILE_OFFER)).substr(0, 107)},
        {"name without zero", noZero},
        {"chat without zero", chatNoZero},
        {"chunk count above a chunk", bigCount},
        {"chunk past the end", pastEnd},
        {"negative chunk count", negative},
        {"percent above 100", badPercent},
        {"promotion piece 0", badPiece},
        {"negative move count", negativeCount},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeNetMessage(bytes).ok()) << what;
}

} // namespace
