#pragma once

#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/prices/PriceWatch.h"
#include "quobex/core/workspace/SettingsInEffect.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quobex {

class AlertWorkspace;

// Everything the user made, as one versioned JSON document to export and
// import: the alerts with their value filters, the price watches and the
// settings. Found products and the price history stay where they are.
namespace Exchange {

inline constexpr int kVersion = 1;
inline constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;

struct Alert {
    QString keyword;
    QString itemType;
    QString localization; // as the definition files keep it: "U.S.A.", "Germany" ...
    ValueFilter filter;
    bool operator==(const Alert&) const = default;
};

struct Document {
    QList<Alert> alerts;
    QList<PriceWatch> watches;
    std::optional<NotificationValues> settings;
    // The notification channels' addresses; redacted (no tokens, no
    // passwords) unless the user asked for the secrets.
    QStringList channels;
    bool channelsWithSecrets = false;
};

// What the workspace, the settings in effect and the channels hold now;
// the channels redacted unless `withSecrets`.
Document collect(const AlertWorkspace& workspace, const NotificationValues& settings, const QStringList& channels = {},
                 bool withSecrets = false);

QByteArray write(const Document& document);

// The document, or why it cannot be read (for people; names the element).
struct Reading {
    std::optional<Document> document;
    QString refusal;
};
Reading read(const QByteArray& bytes);

// What an import came to.
struct Merged {
    int alertsAdded = 0;
    int alertsKept = 0; // there already
    int filtersSet = 0; // an alert there without a filter took the document's
    int watchesAdded = 0;
    int watchesKept = 0;
    bool settingsApplied = false;
    // The document's channels the caller lacks, to be kept with the others;
    // none when the document holds them redacted (channelsRedacted).
    QStringList channelsToAdd;
    int channelsRedacted = 0;
    QStringList failures; // what could not be stored, for people
};

// Adds what the workspace lacks: an alert or a watch it has already is
// kept as it is (its filter too, unless it has none), nothing is added
// twice. The document's settings become the ones in effect and are saved.
// `channels`: the addresses the caller keeps now.
Merged merge(const Document& document, AlertWorkspace& workspace, SettingsInEffect& settings,
             const QStringList& channels = {});

} // namespace Exchange
} // namespace quobex
