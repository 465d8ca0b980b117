#include "storage/Haval.h"

#include <gtest/gtest.h>

namespace {

// Published HAVAL-256/5 vectors; the last message is 320 bytes, so it spans
// several blocks.
struct THavalVector {
    const char* Message;
    const char* Digest;
};

const THavalVector HavalVectors[] = {
    {"", "be417bb4dd5cfb76c7126f4f8eeb1553a449039307b1a3cd451dbfdc0fbbe330"},
    {"a", "de8fd5ee72a5e4265af0a756f4e1a1f65c9b2b2f47cf17ecf0d1b88679a3e22f"},
    {"HAVAL", "153d2c81cd3c24249ab7cd476934287af845af37f53f51f5c7e2be99ba28443f"},
    {"0123456789", "357e2032774abbf5f04d5f1dec665112ea03b23e6e00425d0df75ea155813126"},
    {"abcdefghijklmnopqrstuvwxyz", "c9c7d8afa159fd9e965cb83ff5ee6f58aeda352c0eff005548153a61551c38ee"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "b45cb6e62f2b1320e4f8f1b0b273d45add47c321fd23999dcf403ac37636d963"},
    {"243F6A8885A308D313198A2E03707344A4093822299F31D0082EFA98EC4E6C89"
     "452821E638D01377BE5466CF34E90C6CC0AC29B7C97C50DD3F84D5B5B5470917"
     "9216D5D98979FB1BD1310BA698DFB5AC2FFD72DBD01ADFB7B8E1AFED6A267E96"
     "BA7C9045F12C7F9924A19947B3916CF70801F2E2858EFC16636920D871574E69"
     "A458FEA3F4933D7E0D95748F728EB658718BCD5882154AEE7B54A41DC25A59B5",
     "24658c4ad929b90693014330089dbeedbf1c28141379b8efb83a8f74f9e91c1f"},
};

} // namespace

TEST(Haval, MatchesPublishedVectors)
{
    for (const THavalVector& v : HavalVectors)
        EXPECT_EQ(ka::Haval256(QByteArrayView(v.Message)).toHex(), QByteArray(v.Digest)) << v.Message;
}

// Pieces that straddle block boundaries and the padding position must give
// the same digest as one call, and Final must leave the object ready for
// a new message.
TEST(Haval, PiecewiseUpdatesMatchOneCall)
{
    const QByteArray message = QByteArray(HavalVectors[6].Message);
    ASSERT_EQ(message.size(), 320);
    const QByteArray expected = QByteArray::fromHex(HavalVectors[6].Digest);
    const std::vector<std::vector<int>> splits = {
        {1, 127, 192}, {128, 128, 64}, {117, 1, 1, 201}, {0, 300, 0, 20},
    };
    ka::THaval256 haval;
    for (const auto& split : splits) {
        qsizetype at = 0;
        for (int size : split) {
            haval.Update(QByteArrayView(message).sliced(at, size));
            at += size;
        }
        ASSERT_EQ(at, message.size());
        EXPECT_EQ(haval.Final(), expected) << split.front();
    }
}
