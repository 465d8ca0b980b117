#pragma once
// HAVAL with 5 passes and a 256-bit digest (Y. Zheng, J. Pieprzyk,
// J. Seberry, "HAVAL - a one-way hashing algorithm with variable length of
// output", AUSCRYPT '92). The encrypted formats derive keys with it, and no
// packaged library offers the 5-pass variant.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <array>
#include <cstdint>

namespace ka {

class THaval256 {
public:
    static constexpr int DigestSize = 32;

    THaval256();

    void Update(QByteArrayView Data);
    // The digest of everything passed to Update; the object then starts over.
    QByteArray Final();

private:
    static constexpr int BlockSize = 128;

    void Reset();
    void Compress(const std::uint8_t* Block);

    std::array<std::uint32_t, 8> FState;
    std::array<std::uint8_t, BlockSize> FPending;
    int FPendingSize;
    std::uint64_t FBitCount;
};

// One-shot digest of Data.
QByteArray Haval256(QByteArrayView Data);

} // namespace ka
