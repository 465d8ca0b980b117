#pragma once
// The cipher-feedback core shared by every block cipher of the encrypted
// strings; public so that it can be held to the published test vectors.

#include <cryptopp/cryptlib.h>

#include <cstdint>
#include <span>

namespace ka::detail {

// CFB-8 (NIST SP 800-38A): each byte is XOR-ed with the first byte of the
// encrypted shift register, which then shifts in the ciphertext byte.
// Register is one block long and carries the state to the next call.
void Cfb8Encrypt(const CryptoPP::BlockTransformation& Encryptor, std::span<std::uint8_t> Register,
                 std::span<std::uint8_t> Data);
void Cfb8Decrypt(const CryptoPP::BlockTransformation& Encryptor, std::span<std::uint8_t> Register,
                 std::span<std::uint8_t> Data);

} // namespace ka::detail
