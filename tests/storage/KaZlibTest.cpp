/*
 * Checks that ZlibCompress writes a zlib-wrapped stream and that ZlibExpand returns the data only
 * when it fits the given size limit, is complete, ends exactly and passes its checksum; every
 * other case shown yields std::nullopt, including an empty input compressed and expanded with a
 * limit of 0 returning an empty array.
 */
#include "storage/KaZlib.h"

#include <gtest/gtest.h>

TEST(Zlib, RoundTripAndDamage)
{
    QByteArray data;
    for (int i = 0; i < 200000; ++i)
        data.append(char(i * 7 % 251));
    const QByteArray block = ka::ZlibCompress(data);
    EXPECT_EQ(quint8(block[0]), 0x78); // a zlib header, not a raw deflate stream
    EXPECT_EQ(ka::ZlibExpand(block, data.size()), data);
    EXPECT_EQ(ka::ZlibExpand(ka::ZlibCompress(QByteArray()), 0), QByteArray());

    EXPECT_EQ(ka::ZlibExpand(block, data.size() - 1), std::nullopt);     // larger than allowed
    EXPECT_EQ(ka::ZlibExpand(block.left(block.size() / 2), data.size()), std::nullopt); // truncated
    EXPECT_EQ(ka::ZlibExpand(block + "x", data.size()), std::nullopt);   // bytes after the end
    QByteArray corrupt = block;
    corrupt[corrupt.size() - 1] = char(corrupt[corrupt.size() - 1] ^ 1); // checksum
    EXPECT_EQ(ka::ZlibExpand(corrupt, data.size()), std::nullopt);
    EXPECT_EQ(ka::ZlibExpand(QByteArray("not zlib"), 100), std::nullopt);
}
