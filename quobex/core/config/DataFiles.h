#pragma once

#include <QString>

// The names of the program's files. All but the settings file live in the
// data folder; the settings file lives beside that folder.
namespace quobex::DataFiles {

inline const QString kFolderName = QStringLiteral("Quobex");
inline const QString kVersionMarker = QStringLiteral("quobex_version.dat");
inline const QString kKeywords = QStringLiteral("quobex_keyword_config.dat");
inline const QString kItemTypes = QStringLiteral("quobex_itemtype_config.dat");
inline const QString kLocalizations = QStringLiteral("quobex_localization_config.dat");
inline const QString kItems = QStringLiteral("quobex_amazon_items.dat");
inline const QString kLatestAlertIndex = QStringLiteral("quobex_latest_alert_index.dat");
// The program's own bookkeeping: the products each alert has brought, and
// how each alert's checks went.
inline const QString kSeenItems = QStringLiteral("quobex_seen_items.dat");
inline const QString kAlertChecks = QStringLiteral("quobex_alert_checks.dat");
// What each keyword alert asks of a product's price, saving and rating.
inline const QString kAlertFilters = QStringLiteral("quobex_alert_filters.dat");
// The price history: an SQLite database.
inline const QString kPrices = QStringLiteral("quobex_prices.sqlite");
// The secrets of the store's current API, only where the user chose a file
// over the desktop's secret store.
inline const QString kCreatorsSecrets = QStringLiteral("quobex_creators_secrets.dat");
// Messages to the notification channels not yet delivered, and each
// channel's last delivery; what the quiet hours hold for their digest.
inline const QString kNotifyOutbox = QStringLiteral("quobex_notify_outbox.json");
inline const QString kNotifyDigest = QStringLiteral("quobex_notify_digest.json");
// The channel addresses, only where the user chose a file over the
// desktop's secret store.
inline const QString kNotifyChannels = QStringLiteral("quobex_notify_channels.dat");
inline const QString kSettings = QStringLiteral("QuobexSettings.xml");

} // namespace quobex::DataFiles
