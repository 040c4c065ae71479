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
};

// What the workspace and the settings in effect hold now.
Document collect(const AlertWorkspace& workspace, const NotificationValues& settings);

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
    QStringList failures; // what could not be stored, for people
};

// Adds what the workspace lacks: an alert or a watch it has already is
// kept as it is (its filter too, unless it has none), nothing is added
// twice. The document's settings become the ones in effect and are saved.
Merged merge(const Document& document, AlertWorkspace& workspace, SettingsInEffect& settings);

} // namespace Exchange
} // namespace quobex
