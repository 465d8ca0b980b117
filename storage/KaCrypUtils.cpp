#include "storage/KaCrypUtils.h"

#include "common/KaStrUtils.h"
#include "storage/Haval.h"
#include "storage/KaCipherModes.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/aes.h>
#include <cryptopp/arc4.h>
#include <cryptopp/blowfish.h>
#include <cryptopp/cast.h>
#include <cryptopp/des.h>
#include <cryptopp/idea.h>
#include <cryptopp/md5.h>
#include <cryptopp/sha.h>
#include <cryptopp/twofish.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ka {

using TBytes = std::span<std::uint8_t>;
using TConstBytes = std::span<const std::uint8_t>;

namespace {

enum class TDirection { Encrypt, Decrypt };

constexpr int MaxBlockSize = 16;
using TBlock = std::array<std::uint8_t, MaxBlockSize>;

void XorInto(TBytes Target, TConstBytes Mask)
{
    for (std::size_t i = 0; i < Target.size(); ++i)
        Target[i] ^= Mask[i];
}

void Cfb8(const CryptoPP::BlockTransformation& Encryptor, TBytes Register, TBytes Data, TDirection Direction)
{
    TBlock keyStream;
    for (std::uint8_t& byte : Data) {
        Encryptor.ProcessBlock(Register.data(), keyStream.data());
        const std::uint8_t cipherByte = Direction == TDirection::Encrypt ? byte ^ keyStream[0] : byte;
        byte ^= keyStream[0];
        std::shift_left(Register.begin(), Register.end(), 1);
        Register.back() = cipherByte;
    }
}

} // namespace

namespace detail {

void Cfb8Encrypt(const CryptoPP::BlockTransformation& Encryptor, TBytes Register, TBytes Data)
{
    Cfb8(Encryptor, Register, Data, TDirection::Encrypt);
}

void Cfb8Decrypt(const CryptoPP::BlockTransformation& Encryptor, TBytes Register, TBytes Data)
{
    Cfb8(Encryptor, Register, Data, TDirection::Decrypt);
}

} // namespace detail

namespace {

// --- algorithms ----------------------------------------------------------------

using TBlockCipherPtr = std::unique_ptr<CryptoPP::BlockTransformation>;
using TBlockCipherFactory = TBlockCipherPtr (*)(QByteArray Key, CryptoPP::CipherDir Direction);

struct TCipherInfo {
    int BlockSize;                      // bytes; 0 for the stream cipher
    int MaxKeySize;                     // bytes
    TBlockCipherFactory MakeBlockCipher; // null for the stream cipher
};

template <class TCipher>
TBlockCipherPtr MakeBlockCipher(QByteArray Key, CryptoPP::CipherDir Direction)
{
    // A key of a length the cipher does not take is zero-padded to the next
    // one it does: AES with a 160-bit SHA-1 key runs with 192 bits.
    Key.resize(qsizetype(TCipher::StaticGetValidKeyLength(std::size_t(Key.size()))), '\0');
    const auto* key = reinterpret_cast<const CryptoPP::byte*>(Key.constData());
    if (Direction == CryptoPP::ENCRYPTION)
        return std::make_unique<typename TCipher::Encryption>(key, std::size_t(Key.size()));
    return std::make_unique<typename TCipher::Decryption>(key, std::size_t(Key.size()));
}

// A 128-bit key (from MD5) is two-key triple DES, K3 = K1; longer keys are
// three-key, zero-padded to 192 bits.
TBlockCipherPtr MakeTripleDes(QByteArray Key, CryptoPP::CipherDir Direction)
{
    if (Key.size() == CryptoPP::DES_EDE2::KEYLENGTH)
        return MakeBlockCipher<CryptoPP::DES_EDE2>(std::move(Key), Direction);
    return MakeBlockCipher<CryptoPP::DES_EDE3>(std::move(Key), Direction);
}

template <class TCipher>
constexpr TCipherInfo BlockCipher(int MaxKeyBits, TBlockCipherFactory Make = &MakeBlockCipher<TCipher>)
{
    return {int(TCipher::BLOCKSIZE), MaxKeyBits / 8, Make};
}

// Indexed by cipher id.
constexpr std::array<TCipherInfo, CipherCount> Ciphers = {{
    BlockCipher<CryptoPP::Blowfish>(448),
    BlockCipher<CryptoPP::CAST128>(128),
    BlockCipher<CryptoPP::CAST256>(256),
    BlockCipher<CryptoPP::DES>(64),
    BlockCipher<CryptoPP::DES_EDE3>(192, &MakeTripleDes),
    BlockCipher<CryptoPP::AES>(256),
    {0, 2048 / 8, nullptr}, // RC4
    BlockCipher<CryptoPP::Twofish>(256),
    BlockCipher<CryptoPP::IDEA>(128),
}};
constexpr std::uint8_t TwofishId = 7;

using TDigestFunction = QByteArray (*)(QByteArrayView Data);

template <class THash>
QByteArray Digest(QByteArrayView Data)
{
    QByteArray digest(THash::DIGESTSIZE, Qt::Uninitialized);
    THash().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                            reinterpret_cast<const CryptoPP::byte*>(Data.data()), std::size_t(Data.size()));
    return digest;
}

// Indexed by hash id.
constexpr std::array<TDigestFunction, HashCount> Hashes = {
    &Haval256,
    &Digest<CryptoPP::Weak::MD5>,
    &Digest<CryptoPP::SHA1>,
    &Digest<CryptoPP::SHA256>,
    &Digest<CryptoPP::SHA512>,
};

const TCipherInfo& CipherFor(std::uint8_t Id)
{
    if (Id >= CipherCount)
        throw std::invalid_argument("unknown cipher id " + std::to_string(Id));
    return Ciphers[Id];
}

TDigestFunction HashFor(std::uint8_t Id)
{
    if (Id >= HashCount)
        throw std::invalid_argument("unknown hash id " + std::to_string(Id));
    return Hashes[Id];
}

// --- modes -------------------------------------------------------------------

// One keyed cipher in a format's mode. It works in place and carries its
// state from call to call, so data may come in pieces as long as every
// piece but the last is a whole number of blocks.
class TByteCipher {
public:
    virtual ~TByteCipher() = default;
    virtual void Encrypt(TBytes Data) = 0;
    virtual void Decrypt(TBytes Data) = 0;
};

class TRc4 final : public TByteCipher {
public:
    explicit TRc4(const QByteArray& Key)
        : FRc4(reinterpret_cast<const CryptoPP::byte*>(Key.constData()), std::size_t(Key.size()))
    {
    }
    void Encrypt(TBytes Data) override { FRc4.ProcessString(Data.data(), Data.size()); }
    void Decrypt(TBytes Data) override { Encrypt(Data); }

private:
    CryptoPP::Weak::ARC4 FRc4;
};

class TCfb8 final : public TByteCipher {
public:
    TCfb8(TBlockCipherPtr Encryptor, const QByteArray& Iv)
        : FEncryptor(std::move(Encryptor)), FRegister(Iv.begin(), Iv.end())
    {
    }
    void Encrypt(TBytes Data) override { detail::Cfb8Encrypt(*FEncryptor, FRegister, Data); }
    void Decrypt(TBytes Data) override { detail::Cfb8Decrypt(*FEncryptor, FRegister, Data); }

private:
    TBlockCipherPtr FEncryptor;
    std::vector<std::uint8_t> FRegister;
};

// CBC from the IV. A final partial block of r bytes is XOR-ed with the first
// r bytes of the encrypted last chaining value, so there is no padding and
// the length never changes.
class TCbc final : public TByteCipher {
public:
    TCbc(TBlockCipherPtr Encryptor, TBlockCipherPtr Decryptor, const QByteArray& Iv)
        : FEncryptor(std::move(Encryptor)), FDecryptor(std::move(Decryptor)), FChain(Iv.begin(), Iv.end())
    {
    }

    void Encrypt(TBytes Data) override
    {
        const std::size_t whole = WholeBlocksSize(Data);
        for (std::size_t at = 0; at < whole; at += FChain.size()) {
            const TBytes block = Data.subspan(at, FChain.size());
            XorInto(block, FChain);
            FEncryptor->ProcessBlock(block.data());
            std::ranges::copy(block, FChain.begin());
        }
        XorPartialBlock(Data.subspan(whole));
    }

    void Decrypt(TBytes Data) override
    {
        const std::size_t whole = WholeBlocksSize(Data);
        TBlock cipherBlock;
        for (std::size_t at = 0; at < whole; at += FChain.size()) {
            const TBytes block = Data.subspan(at, FChain.size());
            std::ranges::copy(block, cipherBlock.begin());
            FDecryptor->ProcessBlock(block.data());
            XorInto(block, FChain);
            std::copy_n(cipherBlock.begin(), FChain.size(), FChain.begin());
        }
        XorPartialBlock(Data.subspan(whole));
    }

private:
    std::size_t WholeBlocksSize(TBytes Data) const { return Data.size() - Data.size() % FChain.size(); }

    void XorPartialBlock(TBytes Tail) const
    {
        if (Tail.empty())
            return;
        TBlock keyStream;
        FEncryptor->ProcessBlock(FChain.data(), keyStream.data());
        XorInto(Tail, keyStream);
    }

    TBlockCipherPtr FEncryptor;
    TBlockCipherPtr FDecryptor;
    std::vector<std::uint8_t> FChain;
};

enum class TBlockMode { Cbc, Cfb8 };

std::unique_ptr<TByteCipher> MakeByteCipher(const TCipherInfo& Cipher, const QByteArray& Key, const QByteArray& Iv,
                                            TBlockMode Mode)
{
    if (!Cipher.MakeBlockCipher)
        return std::make_unique<TRc4>(Key);
    TBlockCipherPtr encryptor = Cipher.MakeBlockCipher(Key, CryptoPP::ENCRYPTION);
    if (Mode == TBlockMode::Cfb8)
        return std::make_unique<TCfb8>(std::move(encryptor), Iv);
    return std::make_unique<TCbc>(std::move(encryptor), Cipher.MakeBlockCipher(Key, CryptoPP::DECRYPTION), Iv);
}

// --- shared by both formats ----------------------------------------------------

constexpr int SaltSize = 8;
constexpr int HeaderSize = SaltSize + 2; // salt, cipher id, hash id

QByteArray Utf16LeBytes(QStringView S)
{
    QByteArray bytes;
    bytes.reserve(S.size() * 2);
    for (const QChar c : S) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// An odd trailing byte is dropped.
QString FromUtf16LeBytes(const QByteArray& Bytes)
{
    QString text;
    text.reserve(Bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < Bytes.size(); i += 2)
        text.append(QChar(char16_t(std::uint8_t(Bytes[i]) | std::uint8_t(Bytes[i + 1]) << 8)));
    return text;
}

TBytes BytesOf(QByteArray& Data, qsizetype From = 0)
{
    return {reinterpret_cast<std::uint8_t*>(Data.data()) + From, std::size_t(Data.size() - From)};
}

// digest = hash(salt, then the key's UTF-16LE bytes); the cipher takes the
// first min(its largest key, digest size) bytes.
QByteArray DeriveKey(const TCipherInfo& Cipher, TDigestFunction Hash, const QByteArray& Salt, QStringView Key)
{
    return Hash(Salt + Utf16LeBytes(Key)).left(Cipher.MaxKeySize);
}

// --- encrypted stream ----------------------------------------------------------

// A multiple of every block size, so the chain and the final partial block
// come out exactly as in one pass.
constexpr std::size_t ChunkSize = 8192;

void ProcessInChunks(TByteCipher& Cipher, void (TByteCipher::*Step)(TBytes), TBytes Data)
{
    for (std::size_t at = 0; at < Data.size(); at += ChunkSize)
        (Cipher.*Step)(Data.subspan(at, std::min(ChunkSize, Data.size() - at)));
}

QByteArray RandomBytes(int Count, int Bound)
{
    QByteArray bytes(Count, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(QRandomGenerator::system()->bounded(Bound));
    return bytes;
}

// --- encrypted string ----------------------------------------------------------

// Salt and IV characters: digits and ASCII letters.
QString RandomChars(int Count)
{
    return RandomText(Count, rkDigits | rkCapitals | rkSmall);
}

// Base64 of the CFB-8 ciphertext (RC4: key stream XOR) of Plain's UTF-16LE bytes.
QString EncryptedBody(QStringView Plain, const TCipherInfo& Cipher, const QByteArray& Key, const QByteArray& Iv)
{
    QByteArray data = Utf16LeBytes(Plain);
    MakeByteCipher(Cipher, Key, Iv, TBlockMode::Cfb8)->Encrypt(BytesOf(data));
    return QString::fromLatin1(data.toBase64());
}

bool IsLatin1(QStringView S)
{
    return std::ranges::all_of(S, [](QChar c) { return c.unicode() <= 0xFF; });
}

// --- table keys ------------------------------------------------------------------

// The two fixed values behind TransformKey, kept in the open on purpose:
// they only scramble table keys so that a key is not stored as typed, and
// no table of the program has a key today. QUILLET_KEY_TRANSFORM_SEED, when
// it holds exactly 8 characters, replaces the seed.
struct TKeyTransformValues {
    static constexpr QStringView DefaultSeed = u"QtBlKey8"; // Twofish key = HAVAL of its UTF-16LE bytes
    static constexpr std::uint8_t IvFirstByte = 0x6B;       // the IV counts up from here

    static QString Seed()
    {
        const QString seed = qEnvironmentVariable("QUILLET_KEY_TRANSFORM_SEED");
        if (seed.size() == SaltSize)
            return seed;
        if (!seed.isEmpty())
            qWarning("QUILLET_KEY_TRANSFORM_SEED must have 8 characters; using the built-in seed");
        return DefaultSeed.toString();
    }

    static QByteArray Iv()
    {
        QByteArray iv(Ciphers[TwofishId].BlockSize, Qt::Uninitialized);
        for (qsizetype i = 0; i < iv.size(); ++i)
            iv[i] = char(IvFirstByte + i);
        return iv;
    }
};

// The encrypted-string form with salt and IV characters from Chars(count).
QString EncryptStrWith(const QString& S, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId,
                       const std::function<QString(int)>& Chars)
{
    const TCipherInfo& cipher = CipherFor(CipherId);
    const TDigestFunction hash = HashFor(HashId);
    const QString salt = Chars(SaltSize);
    const QString iv = Chars(cipher.BlockSize);
    const QByteArray key = DeriveKey(cipher, hash, Utf16LeBytes(salt), Key);
    return salt + QChar(char16_t(salt[3].unicode() - CipherId)) + QChar(char16_t(salt[4].unicode() - HashId)) + iv
           + EncryptedBody(S, cipher, key, iv.toLatin1());
}

} // namespace

QString EncryptStr(const QString& S, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId)
{
    return EncryptStrWith(S, Key, CipherId, HashId, RandomChars);
}

QString EncryptStrReproducible(const QString& S, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId)
{
    // Salt and IV characters taken in turn from a digest of S, in the
    // alphabet of the random ones.
    static constexpr char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QByteArray digest = QCryptographicHash::hash(Utf16LeBytes(S), QCryptographicHash::Sha256);
    int next = 0;
    return EncryptStrWith(S, Key, CipherId, HashId, [&](int Count) {
        QString chars;
        for (int i = 0; i < Count; ++i)
            chars += QLatin1Char(Alphabet[quint8(digest[next++ % digest.size()]) % (sizeof(Alphabet) - 1)]);
        return chars;
    });
}

QString EncryptStrRandom(const QString& S, const QString& Key)
{
    QRandomGenerator& random = *QRandomGenerator::system();
    return EncryptStr(S, Key, std::uint8_t(random.bounded(CipherCount)), std::uint8_t(random.bounded(HashCount)));
}

QString DecryptStr(const QString& S, const QString& Key)
{
    if (S.size() <= HeaderSize)
        return {};
    const int cipherId = S[3].unicode() - S[8].unicode();
    const int hashId = S[4].unicode() - S[9].unicode();
    if (cipherId < 0 || cipherId >= CipherCount || hashId < 0 || hashId >= HashCount)
        return {};
    const TCipherInfo& cipher = Ciphers[cipherId];
    if (S.size() < HeaderSize + cipher.BlockSize)
        return {};
    const QStringView text(S);
    const QStringView iv = text.sliced(HeaderSize, cipher.BlockSize);
    const QStringView base64 = text.sliced(HeaderSize + cipher.BlockSize);
    // The Base64 is always padded: a length off a multiple of 4 is damage.
    if (!IsLatin1(iv) || !IsLatin1(base64) || base64.size() % 4 != 0)
        return {};
    auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    const QByteArray key = DeriveKey(cipher, Hashes[hashId], Utf16LeBytes(text.first(SaltSize)), Key);
    MakeByteCipher(cipher, key, iv.toLatin1(), TBlockMode::Cfb8)->Decrypt(BytesOf(decoded.decoded));
    return FromUtf16LeBytes(decoded.decoded);
}

QByteArray EncryptToStream(const QByteArray& Data, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId)
{
    const TCipherInfo& cipher = CipherFor(CipherId);
    const TDigestFunction hash = HashFor(HashId);
    const QByteArray salt = RandomBytes(SaltSize, 242);
    const QByteArray iv = RandomBytes(cipher.BlockSize, 256);

    QByteArray stream;
    stream.reserve(HeaderSize + iv.size() + Data.size());
    stream += salt;
    stream += char(CipherId + std::uint8_t(salt[4]));
    stream += char(HashId + std::uint8_t(salt[5]));
    stream += iv;
    const qsizetype bodyStart = stream.size();
    stream += Data;

    const auto byteCipher = MakeByteCipher(cipher, DeriveKey(cipher, hash, salt, Key), iv, TBlockMode::Cbc);
    ProcessInChunks(*byteCipher, &TByteCipher::Encrypt, BytesOf(stream, bodyStart));
    return stream;
}

QByteArray DecryptFromStream(const QByteArray& Stream, const QString& Key)
{
    if (Stream.size() < HeaderSize)
        return {};
    const QByteArray salt = Stream.first(SaltSize);
    // Only the low seven bits of a stored id count.
    const int cipherId = (std::uint8_t(Stream[8]) - std::uint8_t(salt[4])) & 0x7F;
    const int hashId = (std::uint8_t(Stream[9]) - std::uint8_t(salt[5])) & 0x7F;
    if (cipherId >= CipherCount || hashId >= HashCount)
        return {};
    const TCipherInfo& cipher = Ciphers[cipherId];
    const qsizetype bodyStart = HeaderSize + cipher.BlockSize;
    if (Stream.size() < bodyStart)
        return {};

    QByteArray data = Stream.sliced(bodyStart);
    const auto byteCipher = MakeByteCipher(cipher, DeriveKey(cipher, Hashes[hashId], salt, Key),
                                           Stream.sliced(HeaderSize, cipher.BlockSize), TBlockMode::Cbc);
    ProcessInChunks(*byteCipher, &TByteCipher::Decrypt, BytesOf(data));
    return data;
}

QString TransformKey(const QString& Key)
{
    if (Key.isEmpty())
        return {};
    const TCipherInfo& twofish = Ciphers[TwofishId];
    const QByteArray key = DeriveKey(twofish, &Haval256, {}, TKeyTransformValues::Seed());
    return EncryptedBody(Key, twofish, key, TKeyTransformValues::Iv());
}

} // namespace ka
