/*
 * Tests the encryption helpers: EncryptToStream and DecryptFromStream for bytes, EncryptStr and
 * DecryptStr for text, the CFB-8 routines in ka::detail, and TransformKey. Both formats start with
 * an 8-unit salt and two id units stored relative to salt units, then an IV whose length depends
 * on the cipher, then the body. The AES tests rebuild the body independently with Crypto++ to pin
 * the formats down. Every cipher and hash pair must round trip, a fresh salt makes repeated
 * encryptions differ, malformed input decrypts to empty, and unknown ids throw on encryption.
 */
#include "storage/KaCipherModes.h"
#include "storage/KaCrypUtils.h"

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringEncoder>

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Block size in bytes by cipher id; RC4 has no IV.
constexpr int BlockSizes[ka::CipherCount] = {8, 8, 16, 8, 8, 16, 0, 16, 8};
// Cipher id 5 is the entry with a 16-byte block in BlockSizes; the AES rebuilds below use it.
constexpr std::uint8_t Aes = 5;
// Hash id whose key derivation the rebuilds reproduce with SHA-256.
constexpr std::uint8_t Sha256 = 3;

// The key mixes Latin-1, CJK and punctuation characters, so every round trip uses key characters
// wider than one byte.
const QString NonAsciiKey = u"Schl\u00fcssel \u9375 \u2014 k"_s;

QByteArray Pattern(qsizetype Size)
{
    QByteArray bytes(Size, Qt::Uninitialized);
    for (qsizetype i = 0; i < Size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

QByteArray Utf16Le(const QString& S)
{
    // The rebuilds hash keys and salts as UTF-16LE, two bytes per QString unit.
    return QStringEncoder(QStringEncoder::Utf16LE)(S);
}

std::span<std::uint8_t> Bytes(QByteArray& Data)
{
    // A view of the array's own storage, so the CFB-8 routines change it in place; the non-const
    // data() detaches a shared array first.
    return {reinterpret_cast<std::uint8_t*>(Data.data()), std::size_t(Data.size())};
}

const CryptoPP::byte* Raw(const QByteArray& Data)
{
    return reinterpret_cast<const CryptoPP::byte*>(Data.constData());
}

QByteArray Sha256Digest(const QByteArray& Data)
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()), Raw(Data),
                                       std::size_t(Data.size()));
    return digest;
}

int StoredCipherId(const QString& S)
{
    // EncryptStr stores the cipher id as salt character 3 minus character 8, so subtracting reads
    // it back; e.g. 'z' (122) at 3 and 'u' (117) at 8 give id 5.
    return S[3].unicode() - S[8].unicode();
}

int StoredHashId(const QString& S)
{
    // The hash id is read the same way, from characters 4 and 9.
    return S[4].unicode() - S[9].unicode();
}

} // namespace

// --- encrypted stream ----------------------------------------------------------

TEST(EncryptedStream, EveryCipherAndHashRoundTrips)
{
    // 8193 bytes cross the 8192-byte chunk boundary with a partial block left.
    const qsizetype sizes[] = {0, 1, 17, 8193};
    for (std::uint8_t cipher = 0; cipher < ka::CipherCount; ++cipher)
        for (std::uint8_t hash = 0; hash < ka::HashCount; ++hash)
            for (const qsizetype size : sizes) {
                SCOPED_TRACE(testing::Message() << "cipher " << int(cipher) << ", hash " << int(hash) << ", size " << size);
                const QByteArray data = Pattern(size);
                const QByteArray stream = ka::EncryptToStream(data, NonAsciiKey, cipher, hash);
                // The stream is 10 header bytes (8 salt, cipher id, hash id), then the cipher's
                // IV, then exactly as many bytes as the data, with no padding; 8193 bytes under
                // AES give 10 + 16 + 8193 = 8219.
                ASSERT_EQ(stream.size(), 10 + BlockSizes[cipher] + size);
                EXPECT_EQ(ka::DecryptFromStream(stream, NonAsciiKey), data);
                // For 0 bytes every key gives the same empty result, and for 1 byte a wrong key
                // can hit the right byte by chance, so the wrong-key check starts at 2.
                if (size > 1) {
                    EXPECT_NE(ka::DecryptFromStream(stream, u"other"_s), data);
                }
            }
}

TEST(EncryptedStream, SameDataEncryptsDifferentlyEachTime)
{
    const QByteArray data = Pattern(40);
    // Cipher 6 has an IV size of 0, so the two streams can only differ through the salt; AES is
    // checked beside it.
    for (const std::uint8_t cipher : {std::uint8_t(6), Aes})
        EXPECT_NE(ka::EncryptToStream(data, u"k"_s, cipher, 1), ka::EncryptToStream(data, u"k"_s, cipher, 1));
}

// Rebuilds the ciphertext from the stream's own salt and IV with plain AES
// blocks: CBC for the whole blocks, then the encrypted last chaining value
// XOR-ed over the partial tail.
TEST(EncryptedStream, AesCiphertextIsCbcWithEncryptedChainOverTheTail)
{
    const QString key = u"p\u00e4ss"_s;
    for (const qsizetype size : {qsizetype(15), qsizetype(20), qsizetype(8192 + 20)}) {
        SCOPED_TRACE(size);
        const QByteArray plain = Pattern(size);
        const QByteArray stream = ka::EncryptToStream(plain, key, Aes, Sha256);
        const QByteArray salt = stream.first(8);
        // The ids sit in bytes 8 and 9 as the id plus salt bytes 4 and 5, wrapping modulo 256.
        EXPECT_EQ(std::uint8_t(stream[8]), std::uint8_t(Aes + std::uint8_t(salt[4])));
        EXPECT_EQ(std::uint8_t(stream[9]), std::uint8_t(Sha256 + std::uint8_t(salt[5])));

        // The AES key is SHA-256 of the 8 raw salt bytes followed by the UTF-16LE key, giving 32
        // bytes and so AES-256.
        const QByteArray aesKey = Sha256Digest(salt + Utf16Le(key));
        const CryptoPP::AES::Encryption aes(Raw(aesKey), std::size_t(aesKey.size()));
        // The 16 bytes after the header are the IV and start the chain.
        QByteArray chain = stream.sliced(10, 16);
        QByteArray expected = plain;
        qsizetype at = 0;
        // Each whole block is XOR-ed with the chain and encrypted, and the result becomes the next
        // chain value.
        for (; at + 16 <= size; at += 16) {
            for (int i = 0; i < 16; ++i)
                expected[at + i] = char(expected[at + i] ^ chain[i]);
            aes.ProcessBlock(reinterpret_cast<CryptoPP::byte*>(expected.data() + at));
            chain = expected.sliced(at, 16);
        }
        // The last chain value is encrypted once more and XOR-ed over the tail. For 20 bytes that
        // is one whole block and a 4-byte tail; for 15 bytes there is no whole block, so the IV
        // itself is encrypted.
        aes.ProcessBlock(reinterpret_cast<CryptoPP::byte*>(chain.data()));
        for (qsizetype i = at; i < size; ++i)
            expected[i] = char(expected[i] ^ chain[i - at]);

        // The body starts after the 10 header bytes and the 16 IV bytes.
        EXPECT_EQ(stream.sliced(26).toHex(), expected.toHex());
    }
}

TEST(EncryptedStream, OnlyTheLowSevenBitsOfAnIdCount)
{
    const QByteArray data = Pattern(33);
    QByteArray stream = ka::EncryptToStream(data, u"k"_s, Aes, Sha256);
    // Setting bit 7 of both id bytes must leave the result unchanged, since only the low seven
    // bits are read.
    stream[8] = char(stream[8] ^ 0x80);
    stream[9] = char(stream[9] ^ 0x80);
    EXPECT_EQ(ka::DecryptFromStream(stream, u"k"_s), data);
}

TEST(EncryptedStream, ShortOrUnknownStreamsDecodeToNothing)
{
    // Cipher 0 has an 8-byte IV, so its stream can be cut inside the IV at a different point than
    // the AES one.
    const QByteArray aes = ka::EncryptToStream(Pattern(40), u"k"_s, Aes, 0);
    const QByteArray blowfish = ka::EncryptToStream(Pattern(40), u"k"_s, 0, 0);
    QByteArray unknownCipher = aes;
    unknownCipher[8] = char(std::uint8_t(aes[4]) + ka::CipherCount);
    QByteArray unknownHash = aes;
    unknownHash[9] = char(std::uint8_t(aes[5]) + ka::HashCount);

    // The cases are empty input, a cut inside the header (9), the header alone (10), an IV cut
    // short (25 of 26 for AES, 17 of 18 for cipher 0), and id bytes that decode to exactly
    // CipherCount or HashCount.
    for (const QByteArray& stream : {QByteArray(), aes.first(9), aes.first(10), aes.first(25), blowfish.first(17),
                                     unknownCipher, unknownHash})
        EXPECT_TRUE(ka::DecryptFromStream(stream, u"k"_s).isEmpty()) << stream.toHex().constData();
}

TEST(EncryptedStream, UnknownIdsAreRefused)
{
    // Encryption with an out-of-range id throws std::invalid_argument rather than producing
    // output.
    EXPECT_THROW(ka::EncryptToStream("x", u"k"_s, ka::CipherCount, 0), std::invalid_argument);
    EXPECT_THROW(ka::EncryptToStream("x", u"k"_s, 0, ka::HashCount), std::invalid_argument);
}

// --- CFB-8 core ------------------------------------------------------------------

// NIST SP 800-38A F.3.7 and F.3.8 (CFB8-AES128), also fed in two pieces so the
// shift register has to carry over between calls.
TEST(Cfb8, MatchesNistAes128Vectors)
{
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d");
    const QByteArray cipher = QByteArray::fromHex("3b79424c9c0dd436bace9e0ed4586a4f32b9");
    const CryptoPP::AES::Encryption aes(Raw(key), std::size_t(key.size()));

    // Each vector is run as one call and as a 5-byte piece followed by the rest. The register
    // carries the last 16 bytes from call to call, so the split must not change the output.
    for (const qsizetype firstPiece : {qsizetype(18), qsizetype(5)}) {
        SCOPED_TRACE(firstPiece);
        QByteArray data = plain;
        QByteArray reg = iv;
        ka::detail::Cfb8Encrypt(aes, Bytes(reg), Bytes(data).first(firstPiece));
        ka::detail::Cfb8Encrypt(aes, Bytes(reg), Bytes(data).subspan(firstPiece));
        EXPECT_EQ(data.toHex(), cipher.toHex());

        // Decryption restarts from the IV with the same encrypting key schedule, since CFB uses
        // the block cipher's forward direction both ways.
        reg = iv;
        ka::detail::Cfb8Decrypt(aes, Bytes(reg), Bytes(data).first(firstPiece));
        ka::detail::Cfb8Decrypt(aes, Bytes(reg), Bytes(data).subspan(firstPiece));
        EXPECT_EQ(data.toHex(), plain.toHex());
    }
}

// --- encrypted string ----------------------------------------------------------

TEST(EncryptedString, EveryCipherAndHashRoundTrips)
{
    // The cases are empty text, one unit, mixed scripts with a surrogate pair (the emoji takes two
    // UTF-16 units), and a 304-unit text spanning many blocks.
    const QString texts[] = {
        QString(),
        u"a"_s,
        u"Gr\u00fc\u00dfe, \u4e16\u754c! \U0001F600 17"_s,
        QString(300, u'\u00e9') + u"tail"_s,
    };
    for (std::uint8_t cipher = 0; cipher < ka::CipherCount; ++cipher)
        for (std::uint8_t hash = 0; hash < ka::HashCount; ++hash)
            for (const QString& text : texts) {
                SCOPED_TRACE(testing::Message() << "cipher " << int(cipher) << ", hash " << int(hash) << ", length "
                                                << text.size());
                const QString encrypted = ka::EncryptStr(text, NonAsciiKey, cipher, hash);
                // The layout is 8 salt and 2 id characters, one IV character per byte, then Base64
                // of the 2n UTF-16 bytes, which takes 4*ceil(2n/3) characters; "a" under AES gives
                // 10 + 16 + 4 = 30.
                ASSERT_EQ(encrypted.size(), 10 + BlockSizes[cipher] + 4 * ((2 * text.size() + 2) / 3));
                EXPECT_EQ(StoredCipherId(encrypted), cipher);
                EXPECT_EQ(StoredHashId(encrypted), hash);
                EXPECT_EQ(ka::DecryptStr(encrypted, NonAsciiKey), text);
                if (text.size() > 1) {
                    EXPECT_NE(ka::DecryptStr(encrypted, u"other"_s), text);
                }
            }
}

// Checks the layout and decrypts the body with Crypto++'s own CFB mode with
// 1-byte feedback, keyed from the salt characters.
TEST(EncryptedString, AesStringIsSaltIdsIvAndBase64OfCfb8)
{
    const QString text = u"Hello, w\u00f6rld"_s;
    const QString key = u"k\u00ebY"_s;
    const QString encrypted = ka::EncryptStr(text, key, Aes, Sha256);

    static const QRegularExpression alphanumeric(u"^[0-9A-Za-z]*$"_s);
    // Salt and IV are alphanumeric, so each character is one Latin-1 byte, which the rebuild
    // relies on when converting them.
    EXPECT_TRUE(alphanumeric.match(encrypted.first(8) + encrypted.sliced(10, 16)).hasMatch()) << encrypted.toStdString();
    const auto body = QByteArray::fromBase64Encoding(encrypted.sliced(26).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(body);
    // There is no padding: the body decodes to exactly the UTF-16 bytes of the text.
    ASSERT_EQ(body.decoded.size(), 2 * text.size());

    // For strings the salt enters the key hash as UTF-16LE characters, whereas the stream format
    // hashes raw salt bytes.
    const QByteArray aesKey = Sha256Digest(Utf16Le(encrypted.first(8)) + Utf16Le(key));
    const QByteArray iv = encrypted.sliced(10, 16).toLatin1();
    // A feedback size of 1 makes Crypto++ CFB shift one byte per step, which is CFB-8.
    CryptoPP::CFB_Mode<CryptoPP::AES>::Decryption cfb8(Raw(aesKey), std::size_t(aesKey.size()), Raw(iv), 1);
    QByteArray plain = body.decoded;
    cfb8.ProcessData(Bytes(plain).data(), Raw(body.decoded), std::size_t(plain.size()));
    EXPECT_EQ(plain, Utf16Le(text));
}

TEST(EncryptedString, SameTextEncryptsDifferentlyEachTime)
{
    EXPECT_NE(ka::EncryptStr(u"same"_s, u"k"_s, Aes, 1), ka::EncryptStr(u"same"_s, u"k"_s, Aes, 1));
}

TEST(EncryptedString, RandomChoiceCoversEveryCipherAndHash)
{
    std::set<int> ciphers, hashes;
    // 300 draws make it very unlikely that any cipher or hash id is never chosen.
    for (int i = 0; i < 300; ++i) {
        const QString encrypted = ka::EncryptStrRandom(u"text"_s, u"k"_s);
        ASSERT_EQ(ka::DecryptStr(encrypted, u"k"_s), u"text"_s);
        ciphers.insert(StoredCipherId(encrypted));
        hashes.insert(StoredHashId(encrypted));
    }
    EXPECT_EQ(ciphers.size(), std::size_t(ka::CipherCount));
    EXPECT_EQ(hashes.size(), std::size_t(ka::HashCount));
}

TEST(EncryptedString, MalformedStringsDecryptToEmpty)
{
    const QString valid = ka::EncryptStr(u"some text"_s, u"k"_s, Aes, 1); // 10 + 16 + 24 characters
    ASSERT_EQ(ka::DecryptStr(valid, u"k"_s), u"some text"_s);
    const auto withChar = [&](qsizetype at, QChar c) {
        QString s = valid;
        s[at] = c;
        return s;
    };
    // These salt characters are the bases the ids are subtracted from, so writing base minus
    // CipherCount at position 8 encodes id CipherCount.
    const char16_t salt4 = valid[3].unicode();
    const char16_t salt5 = valid[4].unicode();

    // Each case breaks one part of the layout. The last keeps the right length but puts '=' at
    // character 46 with data after it.
    const QString cases[] = {
        QString(),
        valid.first(10),
        withChar(8, QChar(char16_t(salt4 - ka::CipherCount))), // cipher id 9
        withChar(8, QChar(char16_t(salt4 + 1))),               // cipher id -1
        withChar(9, QChar(char16_t(salt5 - ka::HashCount))),   // hash id 5
        withChar(9, QChar(char16_t(salt5 + 1))),               // hash id -1
        valid.first(25),                                       // IV cut short
        withChar(12, QChar(u'\u0416')),                        // IV character that is no byte
        valid.chopped(1),                                      // Base64 missing a character
        valid + u"A"_s,                                        // Base64 with one too many
        withChar(30, QChar(u'*')),                             // Base64 with a foreign character
        withChar(30, QChar(u'\u00e9')),
        valid.first(46) + u"=AAA"_s,                           // padding in the middle
    };
    for (const QString& s : cases)
        EXPECT_TRUE(ka::DecryptStr(s, u"k"_s).isEmpty()) << s.toStdString();
}

TEST(EncryptedString, UnknownIdsAreRefused)
{
    EXPECT_THROW(ka::EncryptStr(u"x"_s, u"k"_s, ka::CipherCount, 0), std::invalid_argument);
    EXPECT_THROW(ka::EncryptStr(u"x"_s, u"k"_s, 0, ka::HashCount), std::invalid_argument);
}

// --- table keys ------------------------------------------------------------------

TEST(TransformKey, EmptyStaysEmptyOthersMapStablyAndDistinctly)
{
    // An empty key stays empty instead of being encoded.
    EXPECT_TRUE(ka::TransformKey(QString()).isEmpty());

    const QString a = ka::TransformKey(u"secret"_s);
    EXPECT_EQ(a, ka::TransformKey(u"secret"_s));
    EXPECT_NE(a, ka::TransformKey(u"secreu"_s));
    EXPECT_NE(a, u"secret"_s);
    // Base64 of the 12 UTF-16LE bytes, nothing else.
    EXPECT_EQ(a.size(), 16);
}

TEST(TransformKey, SeedComesFromTheEnvironmentWhenItHasEightCharacters)
{
    const QString builtIn = ka::TransformKey(u"secret"_s);
    // A seed of exactly eight characters replaces the built-in one. "short" has five characters
    // and is ignored, so the result matches the built-in seed.
    qputenv("QUILLET_KEY_TRANSFORM_SEED", "Other8ch");
    const QString overridden = ka::TransformKey(u"secret"_s);
    qputenv("QUILLET_KEY_TRANSFORM_SEED", "short");
    const QString wrongLength = ka::TransformKey(u"secret"_s);
    // The variable is removed so that later tests use the built-in seed again.
    qunsetenv("QUILLET_KEY_TRANSFORM_SEED");

    EXPECT_NE(overridden, builtIn);
    EXPECT_EQ(wrongLength, builtIn);
}
