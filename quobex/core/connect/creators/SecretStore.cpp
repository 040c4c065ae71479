/*
 * Implements two secret stores besides the keychain: an in-memory array indexed by region, and a
 * text file of "<code>=<secret>" lines. File reads go through readChecked, which on POSIX opens
 * without following a link, checks type, owner and mode on the open descriptor, and reads at most
 * 64 KiB. readAll parses those bytes for all regions, read picks one region out, and write reads
 * all, replaces one and then rewrites or deletes the whole file. refusal runs the same checks by
 * path, so callers can explain beforehand why a file will not be read.
 */
#include "quobex/core/connect/creators/SecretStore.h"

#include "platform/Errors.h"
#include "platform/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quobex::connect {

namespace {

// Upper bound on how much of the secrets file is read; bytes past it are never looked at.
constexpr qint64 kMaxSecretFileBytes = 64 * 1024;

} // namespace

SecretResult MemorySecretStore::read(Region region)
{
    // The region is the index; an empty slot reads as Missing, so write with an empty secret is
    // the removal.
    const QByteArray& secret = m_secrets[size_t(region)];
    if (secret.isEmpty())
        return SecretResult::failure(SecretResult::Kind::Missing, {});
    return SecretResult::done(secret);
}

SecretResult MemorySecretStore::write(Region region, const QByteArray& secret)
{
    m_secrets[size_t(region)] = secret;
    return SecretResult::done();
}

std::optional<QString> SecretFile::refusal() const
{
    const QFileInfo info(m_path);
    // A dangling symbolic link reports exists() as false, so isSymLink is asked as well; only a
    // path with nothing at it counts as absent.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (info.isSymLink() || !info.isFile())
        return QCoreApplication::translate("SecretStore", "%1 is not a plain file: its secrets are not read.")
            .arg(m_path);
#ifndef Q_OS_WIN
    // On Windows only the plain-file test applies; owner and mode are checked on other systems
    // alone.
    if (info.ownerId() != uint(::getuid()))
        return QCoreApplication::translate("SecretStore", "%1 belongs to another user: its secrets are not read.")
            .arg(m_path);
    // Any group or other bit, execute included, refuses the file, so only modes such as 0600 or
    // 0700 pass.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & others)
        return QCoreApplication::translate("SecretStore",
                                           "%1 can be read or written by others: its secrets are not read.")
            .arg(m_path);
#endif
    return std::nullopt;
}

namespace {

// The file's bytes, read through one descriptor that was opened without
// following a symbolic link and then checked (a plain file of the user's
// that nobody else may read or write): what is checked is what is read,
// with no window between a check by name and the open.
SecretResult readChecked(const QString& path, QByteArray& bytes)
{
#ifdef Q_OS_WIN
    QFile file(path);
    if (!file.exists())
        return SecretResult::failure(SecretResult::Kind::Missing, {});
    if (!file.open(QIODevice::ReadOnly))
        return SecretResult::failure(
            SecretResult::Kind::Failed,
            QCoreApplication::translate("SecretStore", "%1 cannot be read: %2").arg(path, file.errorString()));
    bytes = file.read(kMaxSecretFileBytes);
    return SecretResult::done();
#else
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes a link in the last component fail with ELOOP instead of being opened;
    // O_NONBLOCK keeps a FIFO from blocking the open, and the fstat test below then refuses it as
    // not regular.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return SecretResult::failure(SecretResult::Kind::Missing, {});
        if (error == ELOOP)
            return SecretResult::failure(
                SecretResult::Kind::Failed,
                QCoreApplication::translate("SecretStore", "%1 is not a plain file: its secrets are not read.")
                    .arg(path));
        return SecretResult::failure(SecretResult::Kind::Failed,
                                     QCoreApplication::translate("SecretStore", "%1 cannot be read: %2")
                                         .arg(path, QString::fromLocal8Bit(strerror(error))));
    }
    // Every refusal after the open goes through this so the descriptor is closed on each early
    // return.
    const auto refuse = [fd](const QString& why) {
        ::close(fd);
        return SecretResult::failure(SecretResult::Kind::Failed, why);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(
            QCoreApplication::translate("SecretStore", "%1 is not a plain file: its secrets are not read.").arg(path));
    if (info.st_uid != ::getuid())
        return refuse(
            QCoreApplication::translate("SecretStore", "%1 belongs to another user: its secrets are not read.")
                .arg(path));
    // 077 covers the group and other bits, the same set as the Permissions mask in refusal.
    if (info.st_mode & 077)
        return refuse(
            QCoreApplication::translate("SecretStore", "%1 can be read or written by others: its secrets are not read.")
                .arg(path));
    // A single read may return fewer bytes than asked, so the loop reads into the buffer until end
    // of file or the cap, retrying on EINTR.
    bytes.resize(kMaxSecretFileBytes);
    qint64 total = 0;
    while (total < kMaxSecretFileBytes) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(kMaxSecretFileBytes - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return refuse(QCoreApplication::translate("SecretStore", "%1 cannot be read: %2")
                              .arg(path, QString::fromLocal8Bit(strerror(error))));
        }
        if (got == 0)
            break;
        total += got;
    }
    // Shrinks the buffer to what was read: a 40-byte file leaves 40 bytes.
    bytes.resize(total);
    ::close(fd);
    return SecretResult::done();
#endif
}

} // namespace

SecretResult SecretFile::readAll(std::array<QByteArray, kRegionCount>& secrets) const
{
    QByteArray bytes;
    const SecretResult opened = readChecked(m_path, bytes);
    if (!opened.ok())
        return opened;
    // Lines without '=' are skipped, and the part before it must equal a region code whole. A
    // later line for the same region overwrites an earlier one. Trimming also drops a trailing
    // '\r', so "<code>= abc \r" gives "abc"; "<code>=" gives an empty secret, which read reports
    // as Missing.
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray code = line.left(eq);
        for (int r = 0; r < kRegionCount; ++r) {
            if (code == RegionCode(Region(r)))
                secrets[size_t(r)] = line.mid(eq + 1).trimmed();
        }
    }
    return SecretResult::done();
}

SecretResult SecretFile::read(Region region)
{
    std::array<QByteArray, kRegionCount> secrets;
    SecretResult all = readAll(secrets);
    if (!all.ok())
        return all;
    if (secrets[size_t(region)].isEmpty())
        return SecretResult::failure(SecretResult::Kind::Missing, {});
    return SecretResult::done(secrets[size_t(region)]);
}

SecretResult SecretFile::write(Region region, const QByteArray& secret)
{
    std::array<QByteArray, kRegionCount> secrets;
    const SecretResult all = readAll(secrets);
    // A missing file is no obstacle to writing: the secrets start all empty.
    if (!all.ok() && all.kind != SecretResult::Kind::Missing)
        return all;
    // A secret with a line break would become two lines; the account's
    // checks refuse such a secret before it gets here.
    if (secret.contains('\n') || secret.contains('\r'))
        return SecretResult::failure(SecretResult::Kind::Failed,
                                     QCoreApplication::translate("SecretStore", "The secret holds a line break."));
    // An empty secret clears the slot. Only non-empty slots are written back, in region order, so
    // lines the parser did not recognize are dropped; when no slot is left the file is deleted
    // rather than written empty.
    secrets[size_t(region)] = secret;
    QByteArray bytes;
    for (int r = 0; r < kRegionCount; ++r) {
        if (!secrets[size_t(r)].isEmpty())
            bytes += RegionCode(Region(r)) + '=' + secrets[size_t(r)] + '\n';
    }
    try {
        if (bytes.isEmpty())
            QFile::remove(m_path);
        else
            platform::SaveFile::write(m_path, bytes); // readable and writable by the user alone
    } catch (const platform::IoError& e) {
        // An IoError from SaveFile becomes Failed, carrying its text as the message.
        return SecretResult::failure(SecretResult::Kind::Failed, QString::fromLocal8Bit(e.what()));
    }
    return SecretResult::done();
}

} // namespace quobex::connect
