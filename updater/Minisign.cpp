/*
 * Reads a minisign public-key line and a four-line signature file into fixed-size arrays, and
 * checks two Ed25519 detached signatures with libsodium: one over the file's 64-byte BLAKE2b
 * digest, and one over that signature followed by the trusted comment. The readers return nothing
 * and set the optional reason on their first failure. The stream Verify hashes the device through
 * FileHash and then hands the digest to the digest Verify. Both FileHash's constructor and Verify
 * call initSodium first. SignedVersion reads the trusted comment, which means something only after
 * Verify succeeds.
 */
#include "updater/Minisign.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>

#include <sodium.h>

#include <cstring>

namespace updater::Minisign {

namespace {

// Bytes asked for per read while hashing a device (256 * 1024 = 262144), so memory use stays the
// same whatever the installer's size.
constexpr qsizetype kReadPiece = 256 * 1024;
constexpr char kUntrustedPrefix[] = "untrusted comment: ";
// Callers skip these prefixes with sizeof minus one, which leaves out the terminating NUL: the 17
// characters of "trusted comment: ".
constexpr char kTrustedPrefix[] = "trusted comment: ";

// The reason is optional: a null pointer means the caller wants only the result.
void setWhy(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

// Strict base64: the standard alphabet with padding, nothing else.
std::optional<QByteArray> decodeBase64(const QByteArray& text)
{
    // With the abort flag, a stray character or bad padding makes the whole line fail instead of
    // being skipped while decoding.
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

bool initSodium()
{
    // A function-local static, so sodium_init runs once and its result is kept; a negative return
    // means libsodium cannot be used.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

FileHash::FileHash()
{
    initSodium();
    // No key, and 64 output bytes, the size of Digest.
    crypto_generichash_init(&m_state, nullptr, 0, Digest().size());
}

void FileHash::add(const char* data, qint64 size)
{
    crypto_generichash_update(&m_state, reinterpret_cast<const unsigned char*>(data), quint64(size));
}

Digest FileHash::digest() const
{
    // Finishing consumes the state: finish a copy.
    crypto_generichash_state copy = m_state;
    Digest digest;
    crypto_generichash_final(&copy, digest.data(), digest.size());
    return digest;
}

std::optional<PublicKey> ReadPublicKey(const QByteArray& base64Line, QString* why)
{
    // The decoded line must be 2 + 8 + 32 = 42 bytes: the algorithm "Ed", then the key ID at
    // offset 2, then the key at offset 10.
    const std::optional<QByteArray> bytes = decodeBase64(base64Line.trimmed());
    if (!bytes || bytes->size() != 2 + kKeyIdBytes + kPublicKeyBytes || !bytes->startsWith("Ed")) {
        setWhy(why, QCoreApplication::translate("Minisign", "The updater's public key is not a minisign key."));
        return std::nullopt;
    }
    PublicKey key;
    std::memcpy(key.keyId.data(), bytes->constData() + 2, kKeyIdBytes);
    std::memcpy(key.key.data(), bytes->constData() + 2 + kKeyIdBytes, kPublicKeyBytes);
    return key;
}

std::optional<Signature> ReadSignature(const QByteArray& fileText, QString* why)
{
    // Refused before splitting, so an oversized file costs no further work.
    if (fileText.size() > kMaxSignatureFileBytes) {
        setWhy(why, QCoreApplication::translate("Minisign", "The installer's signature file is malformed (too long)."));
        return std::nullopt;
    }
    QList<QByteArray> lines = fileText.split('\n');
    // One line break after the last line is usual; anything after it is not.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // For example, "a\nb\nc\nd\n" splits into five pieces, the empty last one is dropped, and four
    // remain; a second trailing newline leaves an empty fifth line, which is refused.
    if (lines.size() != 4) {
        setWhy(why, QCoreApplication::translate(
                        "Minisign", "The installer's signature file is malformed (it must have four lines)."));
        return std::nullopt;
    }
    // Files with CRLF line ends are accepted: the carriage return is cut after splitting on LF.
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (!lines[0].startsWith(kUntrustedPrefix)) {
        setWhy(why, QCoreApplication::translate("Minisign",
                                                "The installer's signature file is malformed (no untrusted comment)."));
        return std::nullopt;
    }
    const std::optional<QByteArray> sig = decodeBase64(lines[1]);
    // The decoded line must be 2 + 8 + 64 = 74 bytes.
    if (!sig || sig->size() != 2 + kKeyIdBytes + kSignatureBytes) {
        setWhy(why, QCoreApplication::translate("Minisign",
                                                "The installer's signature file is malformed (the signature line)."));
        return std::nullopt;
    }
    Signature s;
    // The test is case-sensitive, so "Ed" and "ED" are told apart.
    if (sig->startsWith("Ed")) {
        setWhy(why, QCoreApplication::translate(
                        "Minisign", "The installer's signature is of the legacy kind, which is not accepted "
                                    "(sign with a current minisign, without -l)."));
        return std::nullopt;
    }
    if (!sig->startsWith("ED")) {
        setWhy(why, QCoreApplication::translate("Minisign", "The installer's signature uses an unknown algorithm."));
        return std::nullopt;
    }
    std::memcpy(s.keyId.data(), sig->constData() + 2, kKeyIdBytes);
    std::memcpy(s.signature.data(), sig->constData() + 2 + kKeyIdBytes, kSignatureBytes);
    if (!lines[2].startsWith(kTrustedPrefix)) {
        setWhy(why, QCoreApplication::translate("Minisign",
                                                "The installer's signature file is malformed (no trusted comment)."));
        return std::nullopt;
    }
    // Everything after the prefix is kept byte for byte, trailing spaces included, because the
    // global signature is checked over exactly these bytes.
    s.trustedComment = lines[2].mid(qsizetype(sizeof(kTrustedPrefix) - 1));
    const std::optional<QByteArray> global = decodeBase64(lines[3]);
    // The global signature line holds only the 64 signature bytes.
    if (!global || global->size() != kSignatureBytes) {
        setWhy(why, QCoreApplication::translate(
                        "Minisign", "The installer's signature file is malformed (the global signature line)."));
        return std::nullopt;
    }
    std::memcpy(s.globalSignature.data(), global->constData(), kSignatureBytes);
    return s;
}

bool Verify(const PublicKey& key, const Signature& signature, const Digest& digest, QString* why)
{
    // Checked here too, because a digest can reach Verify without a FileHash having been built.
    if (!initSodium()) {
        setWhy(why, QCoreApplication::translate("Minisign", "The signature check could not start."));
        return false;
    }
    // Comparing the arrays compares all 8 ID bytes, so a file signed with another key is turned
    // away before any signature check.
    if (key.keyId != signature.keyId) {
        setWhy(why, QCoreApplication::translate("Minisign", "The installer was signed with another key."));
        return false;
    }
    // The signed message is the 64-byte digest, not the file's bytes.
    if (crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data()) != 0) {
        setWhy(why, QCoreApplication::translate("Minisign", "The installer's signature does not match it."));
        return false;
    }
    // The message is the first signature's 64 bytes followed by the comment, which ties the
    // comment to this one signature.
    QByteArray global(reinterpret_cast<const char*>(signature.signature.data()), kSignatureBytes);
    global += signature.trustedComment;
    if (crypto_sign_verify_detached(signature.globalSignature.data(),
                                    reinterpret_cast<const unsigned char*>(global.constData()), quint64(global.size()),
                                    key.key.data()) != 0) {
        setWhy(why, QCoreApplication::translate("Minisign", "The installer's signature comment has been altered."));
        return false;
    }
    return true;
}

bool Verify(const PublicKey& key, const Signature& signature, QIODevice& file, QString* why)
{
    // The device is read again from offset 0, so bytes already read from it are hashed too.
    if (!file.seek(0)) {
        setWhy(why, QCoreApplication::translate("Minisign", "The downloaded installer cannot be read."));
        return false;
    }
    FileHash hash;
    QByteArray piece;
    // An empty read ends the loop, at the end of the file or on a read error.
    while (!(piece = file.read(kReadPiece)).isEmpty())
        hash.add(piece.constData(), piece.size());
    return Verify(key, signature, hash.digest(), why);
}

std::optional<QByteArray> SignedVersion(const QByteArray& trustedComment)
{
    static constexpr char kVersionWord[] = "version:";
    for (const QByteArray& word : trustedComment.simplified().split(' ')) {
        if (word.startsWith(kVersionWord) && word.size() > qsizetype(sizeof(kVersionWord) - 1))
            return word.mid(qsizetype(sizeof(kVersionWord) - 1));
    }
    return std::nullopt;
}

} // namespace updater::Minisign
