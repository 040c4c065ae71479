#include "quobex/core/connect/creators/SecretStore.h"

#include "platform/Errors.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace quobex::connect {

namespace {

constexpr qint64 kMaxSecretFileBytes = 64 * 1024;

} // namespace

SecretResult MemorySecretStore::read(Region region)
{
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
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (info.isSymLink() || !info.isFile())
        return QStringLiteral("%1 is not a plain file: its secrets are not read.").arg(m_path);
#ifndef Q_OS_WIN
    if (info.ownerId() != uint(::getuid()))
        return QStringLiteral("%1 belongs to another user: its secrets are not read.").arg(m_path);
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & others)
        return QStringLiteral("%1 can be read or written by others: its secrets are not read.").arg(m_path);
#endif
    return std::nullopt;
}

SecretResult SecretFile::readAll(std::array<QByteArray, kRegionCount>& secrets) const
{
    if (const std::optional<QString> refused = refusal())
        return SecretResult::failure(SecretResult::Kind::Failed, *refused);
    QFile file(m_path);
    if (!file.exists())
        return SecretResult::failure(SecretResult::Kind::Missing, {});
    if (!file.open(QIODevice::ReadOnly))
        return SecretResult::failure(SecretResult::Kind::Failed,
                                     QStringLiteral("%1 cannot be read: %2").arg(m_path, file.errorString()));
    const QByteArray bytes = file.read(kMaxSecretFileBytes);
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
    if (!all.ok() && all.kind != SecretResult::Kind::Missing)
        return all;
    // A secret with a line break would become two lines; the account's
    // checks refuse such a secret before it gets here.
    if (secret.contains('\n') || secret.contains('\r'))
        return SecretResult::failure(SecretResult::Kind::Failed, QStringLiteral("The secret holds a line break."));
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
        return SecretResult::failure(SecretResult::Kind::Failed, QString::fromLocal8Bit(e.what()));
    }
    return SecretResult::done();
}

} // namespace quobex::connect
