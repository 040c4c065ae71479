#pragma once

#include "quobex/core/connect/creators/CreatorsAccount.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace quobex::connect {

// What a secret store did with one region's secret. The kind is what callers
// branch on; the message is for people and never holds the secret.
struct SecretResult {
    enum class Kind {
        Done,      // read (secret set), written or removed
        Missing,   // nothing stored for the region
        NoService, // no store answered, or not in time
        Failed,    // the store answered with an error
    };
    Kind kind = Kind::Done;
    QByteArray secret;
    QString message;

    bool ok() const { return kind == Kind::Done; }
    static SecretResult done(QByteArray secret = {}) { return {Kind::Done, std::move(secret), {}}; }
    static SecretResult failure(Kind kind, QString message) { return {kind, {}, std::move(message)}; }
};

// Where the secret of each region's credential is kept. Calls come from the
// main thread and return within a bounded time.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretResult read(Region region) = 0;
    // An empty secret removes the region's entry.
    virtual SecretResult write(Region region, const QByteArray& secret) = 0;
};

// Secrets kept only while the program runs.
class MemorySecretStore : public SecretStore {
public:
    SecretResult read(Region region) override;
    SecretResult write(Region region, const QByteArray& secret) override;

private:
    std::array<QByteArray, kRegionCount> m_secrets;
};

// Secrets in a file readable and writable by the user alone, one line
// "<region code>=<secret>" each, as the user may choose where no secret store
// answers. A file that is not a plain file of the user's, or that others may
// read or write, is not read.
class SecretFile : public SecretStore {
public:
    explicit SecretFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    SecretResult read(Region region) override;
    SecretResult write(Region region, const QByteArray& secret) override;

    // Why the file must not be read, or nothing when it may (or is absent).
    std::optional<QString> refusal() const;

private:
    SecretResult readAll(std::array<QByteArray, kRegionCount>& secrets) const;

    QString m_path;
};

} // namespace quobex::connect
