#pragma once
// Salted encryption of strings and byte streams, used by table files,
// document files, pack files and a few settings.
//
// Both formats name their cipher and hash in a header, so any file or
// string can be read back without knowing how it was written.
//
// Cipher ids: 0 Blowfish, 1 CAST-128, 2 CAST-256, 3 DES, 4 triple DES (EDE),
//             5 AES (Rijndael, 128-bit blocks), 6 RC4, 7 Twofish, 8 IDEA.
// Hash ids:   0 HAVAL (5 passes, 256 bits), 1 MD5, 2 SHA-1, 3 SHA-256, 4 SHA-512.
//
// Key: digest = hash(salt bytes, then the UTF-16LE bytes of the key string);
// the cipher key is the first min(largest key of the cipher, digest size)
// bits of the digest.
//
// Encrypted stream:  8 salt bytes (0..241), cipher id + salt[4], hash id +
// salt[5], the IV (one block of random bytes; none for RC4), then the
// ciphertext, exactly as long as the plaintext: CBC from the IV, a final
// partial block XOR-ed with the encryption of the last chaining value.
//
// Encrypted string: 8 salt characters [0-9A-Za-z], the character
// (salt[3] - cipher id), the character (salt[4] - hash id), the IV as
// characters of the same alphabet, then Base64 of the CFB-8 ciphertext of
// the string's UTF-16LE bytes.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace ka {

inline constexpr int CipherCount = 9;
inline constexpr int HashCount = 5;

// Encrypted-string form of S. Ids out of range throw std::invalid_argument.
QString EncryptStr(const QString& S, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId);
// As EncryptStr with the salt and IV derived from S itself instead of drawn
// at random, so the same S gives the same text. Only for texts under no key
// (or a key that is no secret), such as the program's own packs, whose
// bytes must come out the same on every build.
QString EncryptStrReproducible(const QString& S, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId);
// As EncryptStr with a cipher drawn from 0..8 and a hash from 0..4.
QString EncryptStrRandom(const QString& S, const QString& Key);
// The plain string, or empty for anything that is not a well-formed
// encrypted string (too short, unknown ids, bad Base64). Never reads
// outside its input.
QString DecryptStr(const QString& S, const QString& Key);

// The encrypted-stream form of Data. Ids out of range throw
// std::invalid_argument.
QByteArray EncryptToStream(const QByteArray& Data, const QString& Key, std::uint8_t CipherId, std::uint8_t HashId);
// The plain bytes, or empty when the stream is shorter than its header or
// names an unknown cipher or hash. Only the low seven bits of a stored id
// count.
QByteArray DecryptFromStream(const QByteArray& Stream, const QString& Key);

// The key actually used for a table key: empty stays empty; anything else
// becomes the Base64 of its Twofish CFB-8 ciphertext under a fixed key and
// IV. That scrambles the key; it does not protect it.
QString TransformKey(const QString& Key);

} // namespace ka
