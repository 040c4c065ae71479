#pragma once

#include <QByteArray>
#include <QString>

#include <sodium.h>

#include <array>
#include <optional>

class QIODevice;

// Installers are signed by the maker with minisign. These read the public
// key and the detached signature and check a file against them.
namespace updater::Minisign {

inline constexpr int kKeyIdBytes = 8;
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSignatureBytes = 64;
// No signature file of ours comes near this; a larger one is refused unread.
inline constexpr qsizetype kMaxSignatureFileBytes = 16 * 1024;

struct PublicKey {
    std::array<unsigned char, kKeyIdBytes> keyId{};
    std::array<unsigned char, kPublicKeyBytes> key{};
};

// The file's BLAKE2b-512, which a prehashed ("ED") signature signs.
using Digest = std::array<unsigned char, 64>;

// Hashes a file piece by piece as it arrives, so checking its signature
// needs no second pass over it.
class FileHash {
public:
    FileHash();
    void add(const char* data, qint64 size);
    Digest digest() const; // of everything added so far

private:
    crypto_generichash_state m_state;
};

struct Signature {
    std::array<unsigned char, kKeyIdBytes> keyId{};
    std::array<unsigned char, kSignatureBytes> signature{};
    QByteArray trustedComment; // the text after "trusted comment: "
    std::array<unsigned char, kSignatureBytes> globalSignature{};
};

// The public key from the base64 line of a minisign public-key file.
std::optional<PublicKey> ReadPublicKey(const QByteArray& base64Line, QString* why = nullptr);

// A minisign signature file: an untrusted comment line, the base64 of the
// algorithm, key ID and signature, a trusted comment line and the base64 of
// the global signature. Any other shape is refused with its reason, and so
// is every algorithm but the prehashed "ED": the two algorithm bytes are
// covered by neither signature, so a reader that took the legacy "Ed" too
// would let them be swapped.
std::optional<Signature> ReadSignature(const QByteArray& fileText, QString* why = nullptr);

// True when `signature` was made by `key` over the file whose hash is
// `digest` and its trusted comment is the signer's.
bool Verify(const PublicKey& key, const Signature& signature, const Digest& digest, QString* why = nullptr);
// The same over the bytes of `file`, read from its start to its end.
bool Verify(const PublicKey& key, const Signature& signature, QIODevice& file, QString* why = nullptr);

// The version a trusted comment names: its word "version:<dotted version>"
// (words are separated by white space), as in the maker's
// `minisign -S ... -t "version:1.0.8.50"`. Nothing when it names none.
std::optional<QByteArray> SignedVersion(const QByteArray& trustedComment);

} // namespace updater::Minisign
