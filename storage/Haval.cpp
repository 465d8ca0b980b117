#include "storage/Haval.h"

#include <algorithm>
#include <bit>

namespace ka {
namespace {

using Word = std::uint32_t;

constexpr int Passes = 5;
constexpr int StepsPerPass = 32;
constexpr int DigestBits = 256;
constexpr int Version = 1;

// The hexadecimal fraction of pi: its first 8 words start the chaining
// state, the next 128 are the step constants of passes 2 to 5.
constexpr std::array<Word, 8> InitialState = {
    0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344, 0xA4093822, 0x299F31D0, 0x082EFA98, 0xEC4E6C89,
};

constexpr std::array<std::array<Word, StepsPerPass>, Passes> StepConstants = {{
    {}, // pass 1 adds none
    {{
        0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C, 0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917,
        0x9216D5D9, 0x8979FB1B, 0xD1310BA6, 0x98DFB5AC, 0x2FFD72DB, 0xD01ADFB7, 0xB8E1AFED, 0x6A267E96,
        0xBA7C9045, 0xF12C7F99, 0x24A19947, 0xB3916CF7, 0x0801F2E2, 0x858EFC16, 0x636920D8, 0x71574E69,
        0xA458FEA3, 0xF4933D7E, 0x0D95748F, 0x728EB658, 0x718BCD58, 0x82154AEE, 0x7B54A41D, 0xC25A59B5,
    }},
    {{
        0x9C30D539, 0x2AF26013, 0xC5D1B023, 0x286085F0, 0xCA417918, 0xB8DB38EF, 0x8E79DCB0, 0x603A180E,
        0x6C9E0E8B, 0xB01E8A3E, 0xD71577C1, 0xBD314B27, 0x78AF2FDA, 0x55605C60, 0xE65525F3, 0xAA55AB94,
        0x57489862, 0x63E81440, 0x55CA396A, 0x2AAB10B6, 0xB4CC5C34, 0x1141E8CE, 0xA15486AF, 0x7C72E993,
        0xB3EE1411, 0x636FBC2A, 0x2BA9C55D, 0x741831F6, 0xCE5C3E16, 0x9B87931E, 0xAFD6BA33, 0x6C24CF5C,
    }},
    {{
        0x7A325381, 0x28958677, 0x3B8F4898, 0x6B4BB9AF, 0xC4BFE81B, 0x66282193, 0x61D809CC, 0xFB21A991,
        0x487CAC60, 0x5DEC8032, 0xEF845D5D, 0xE98575B1, 0xDC262302, 0xEB651B88, 0x23893E81, 0xD396ACC5,
        0x0F6D6FF3, 0x83F44239, 0x2E0B4482, 0xA4842004, 0x69C8F04A, 0x9E1F9B5E, 0x21C66842, 0xF6E96C9A,
        0x670C9C61, 0xABD388F0, 0x6A51A0D2, 0xD8542F68, 0x960FA728, 0xAB5133A3, 0x6EEF0B6C, 0x137A3BE4,
    }},
    {{
        0xBA3BF050, 0x7EFB2A98, 0xA1F1651D, 0x39AF0176, 0x66CA593E, 0x82430E88, 0x8CEE8619, 0x456F9FB4,
        0x7D84A5C3, 0x3B8B5EBE, 0xE06F75D8, 0x85C12073, 0x401A449F, 0x56C16AA6, 0x4ED3AA62, 0x363F7706,
        0x1BFEDF72, 0x429B023D, 0x37D0D724, 0xD00A1248, 0xDB0FEAD3, 0x49F1C09B, 0x075372C9, 0x80991B7B,
        0x25D479D8, 0xF6E8DEF7, 0xE3FE501A, 0xB6794C3B, 0x976CE0BD, 0x04C006BA, 0xC1A94FB6, 0x409F60C4,
    }},
}};

// The order in which each pass reads the 32 message words.
constexpr std::array<std::array<std::uint8_t, StepsPerPass>, Passes> WordOrder = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {5, 14, 26, 18, 11, 28, 7, 16, 0, 23, 20, 22, 1, 10, 4, 8,
     30, 3, 21, 9, 17, 24, 29, 6, 19, 12, 15, 13, 2, 25, 31, 27},
    {19, 9, 4, 20, 28, 17, 8, 22, 29, 14, 25, 12, 24, 30, 16, 26,
     31, 15, 7, 3, 1, 0, 18, 27, 13, 6, 21, 10, 23, 11, 5, 2},
    {24, 4, 0, 14, 2, 7, 28, 23, 26, 6, 30, 20, 18, 25, 19, 3,
     22, 11, 31, 21, 8, 27, 12, 9, 1, 29, 5, 15, 17, 10, 16, 13},
    {27, 3, 21, 26, 17, 11, 20, 29, 19, 0, 12, 7, 13, 8, 31, 10,
     5, 9, 14, 30, 18, 6, 28, 24, 2, 23, 16, 22, 4, 1, 25, 15},
}};

// The boolean functions of the five passes, arguments named x6..x0 as in
// the paper; a juxtaposition there is an AND here, a sum an XOR.
Word F1(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x1 & (x4 ^ x0)) ^ (x2 & x5) ^ (x3 & x6) ^ x0;
}

Word F2(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x2 & ((x1 & ~x3) ^ (x4 & x5) ^ x6 ^ x0)) ^ (x4 & (x1 ^ x5)) ^ (x3 & x5) ^ x0;
}

Word F3(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x3 & ((x1 & x2) ^ x6 ^ x0)) ^ (x1 & x4) ^ (x2 & x5) ^ x0;
}

Word F4(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x4 & ((x5 & ~x2) ^ (x3 & ~x6) ^ x1 ^ x6 ^ x0)) ^ (x3 & ((x1 & x2) ^ x5 ^ x6)) ^ (x2 & x6) ^ x0;
}

Word F5(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x0 & ~((x1 & x2 & x3) ^ x5)) ^ (x1 & x4) ^ (x2 & x5) ^ (x3 & x6);
}

using TBooleanFunction = Word (*)(Word, Word, Word, Word, Word, Word, Word);
constexpr std::array<TBooleanFunction, Passes> PassFunction = {F1, F2, F3, F4, F5};

// The permutations phi(5, pass): which of x6..x0 goes to each argument
// (x6 first) of the pass's boolean function.
constexpr std::array<std::array<std::uint8_t, 7>, Passes> Phi = {{
    {3, 4, 1, 0, 5, 2, 6},
    {6, 2, 1, 0, 3, 4, 5},
    {2, 6, 0, 4, 3, 1, 5},
    {1, 5, 3, 2, 0, 4, 6},
    {2, 5, 0, 6, 4, 3, 1},
}};

Word LoadLittleEndian(const std::uint8_t* p)
{
    return Word(p[0]) | Word(p[1]) << 8 | Word(p[2]) << 16 | Word(p[3]) << 24;
}

} // namespace

THaval256::THaval256()
{
    Reset();
}

void THaval256::Reset()
{
    FState = InitialState;
    FPendingSize = 0;
    FBitCount = 0;
}

void THaval256::Compress(const std::uint8_t* Block)
{
    std::array<Word, StepsPerPass> w;
    for (int i = 0; i < StepsPerPass; ++i)
        w[i] = LoadLittleEndian(Block + 4 * i);

    std::array<Word, 8> t = FState;
    for (int pass = 0; pass < Passes; ++pass) {
        const auto& phi = Phi[pass];
        for (int step = 0; step < StepsPerPass; ++step) {
            // Rather than moving the words, the roles rotate: in this step
            // the paper's x_j is t[j - step] (mod 8), and x7 gets the result.
            const auto x = [&](int j) { return t[(j - step) & 7]; };
            const Word f = PassFunction[pass](x(phi[0]), x(phi[1]), x(phi[2]), x(phi[3]),
                                              x(phi[4]), x(phi[5]), x(phi[6]));
            Word& x7 = t[(7 - step) & 7];
            x7 = std::rotr(f, 7) + std::rotr(x7, 11) + w[WordOrder[pass][step]] + StepConstants[pass][step];
        }
    }
    for (int i = 0; i < 8; ++i)
        FState[i] += t[i];
}

void THaval256::Update(QByteArrayView Data)
{
    FBitCount += std::uint64_t(Data.size()) * 8;
    auto next = reinterpret_cast<const std::uint8_t*>(Data.data());
    qsizetype left = Data.size();
    while (left > 0) {
        const int take = int(std::min<qsizetype>(left, BlockSize - FPendingSize));
        std::copy_n(next, take, FPending.begin() + FPendingSize);
        FPendingSize += take;
        next += take;
        left -= take;
        if (FPendingSize == BlockSize) {
            Compress(FPending.data());
            FPendingSize = 0;
        }
    }
}

QByteArray THaval256::Final()
{
    // Padding: one set bit (bits fill bytes from the low end), zeros up to
    // 118 bytes mod 128, then the version, pass count and digest length in
    // two bytes and the message length in bits, 64 bits little-endian.
    const std::uint64_t bitCount = FBitCount;
    std::array<std::uint8_t, BlockSize> padding{};
    padding[0] = 0x01;
    const int paddingSize = FPendingSize < 118 ? 118 - FPendingSize : 246 - FPendingSize;
    Update(QByteArrayView(padding.data(), paddingSize));

    std::array<std::uint8_t, 10> tail;
    tail[0] = std::uint8_t((DigestBits & 3) << 6 | Passes << 3 | Version);
    tail[1] = std::uint8_t(DigestBits >> 2);
    for (int i = 0; i < 8; ++i)
        tail[2 + i] = std::uint8_t(bitCount >> (8 * i));
    Update(QByteArrayView(tail.data(), tail.size()));

    QByteArray digest(DigestSize, Qt::Uninitialized);
    for (int i = 0; i < DigestSize; ++i)
        digest[i] = char(FState[i / 4] >> (8 * (i % 4)));
    Reset();
    return digest;
}

QByteArray Haval256(QByteArrayView Data)
{
    THaval256 haval;
    haval.Update(Data);
    return haval.Final();
}

} // namespace ka
