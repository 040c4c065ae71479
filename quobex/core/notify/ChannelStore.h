#pragma once

#include "quobex/core/files/SettingsFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quobex {

// Where the channel addresses are kept. They carry tokens and passwords, so
// they are kept as the store's secrets are: in the desktop's secret store,
// or, where the user chose it, in a file readable by them alone; where
// neither is to be had, only while the program runs.
class ChannelVault {
public:
    enum class Result { Done, Missing, NoService, Failed };
    struct Outcome {
        Result result = Result::Done;
        QByteArray text;
        QString message; // for people; never holds an address
    };
    virtual ~ChannelVault() = default;
    virtual Outcome read() = 0;
    // Empty text removes the entry.
    virtual Outcome write(const QByteArray& text) = 0;
};

// The desktop's secret store through QtKeychain: one entry for the data
// folder's channels, under the service "Quobex".
class KeychainChannelVault : public ChannelVault {
public:
    explicit KeychainChannelVault(QString dataFolder, int timeoutMs = 5000)
        : m_key(QStringLiteral("notify-channels:") + dataFolder), m_timeoutMs(timeoutMs)
    {
    }
    Outcome read() override;
    Outcome write(const QByteArray& text) override;

private:
    QString m_key;
    int m_timeoutMs;
};

// A file readable and writable by the user alone; one that others may read
// or that is not a plain file of the user's is not read.
class FileChannelVault : public ChannelVault {
public:
    explicit FileChannelVault(QString path) : m_path(std::move(path)) {}
    Outcome read() override;
    Outcome write(const QByteArray& text) override;

private:
    QString m_path;
};

class MemoryChannelVault : public ChannelVault {
public:
    Outcome read() override { return {m_text.isEmpty() ? Result::Missing : Result::Done, m_text, {}}; }
    Outcome write(const QByteArray& text) override
    {
        m_text = text;
        return {};
    }

private:
    QByteArray m_text;
};

// The channel addresses as the user keeps them, with the choice of the file
// in the settings file (`NotifyChannelsInFile`, written once channels have
// been kept).
class ChannelStore {
public:
    ChannelStore(SettingsFile settings, ChannelVault& keychain, ChannelVault& file);

    struct Loaded {
        QStringList addresses;
        bool inFile = false;
        QStringList notes; // what the user should hear of
    };
    Loaded load();
    // Throws platform::IoError when the settings file cannot be written;
    // an address list that cannot be kept where it belongs is a note.
    QStringList save(const QStringList& addresses, bool inFile);

private:
    SettingsFile m_settings;
    ChannelVault& m_keychain;
    ChannelVault& m_file;
    MemoryChannelVault m_session;
    bool m_keychainMissing = false;
};

// The addresses in effect: QUOBEX_NOTIFY_URLS (addresses separated by white
// space) when `environment` sets it, else the stored ones.
QStringList ChannelsInEffect(const QStringList& stored, const std::optional<QString>& environment);
// QUOBEX_NOTIFY_URLS of the process, when set and not empty.
std::optional<QString> NotifyUrlsOfProcess();

} // namespace quobex
