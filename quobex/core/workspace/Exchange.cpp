/*
 * Exports the workspace's alerts with their value filters, the price watches, the notification
 * settings and the channel addresses as one JSON document, and reads such a document back into the
 * workspace. For export, collect gathers a Document from an AlertWorkspace and write turns it into
 * indented JSON. For import, read checks the size, format tag and version, then parses each
 * section through a Reader that keeps only the first fault. After that, merge applies the Document
 * to the workspace and the settings in effect. Faults while reading end with no document. Failures
 * while merging are gathered into the Merged result instead of being thrown.
 */
#include "quobex/core/workspace/Exchange.h"

#include "platform/CodePage.h"
#include "quobex/core/notify/ChannelAddress.h"
#include "quobex/core/stores/Stores.h"
#include "quobex/core/workspace/AlertWorkspace.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace quobex::Exchange {

namespace {

// The format tag that write puts in every export; read turns away any file whose "format" is
// anything else.
const QString kFormat = QStringLiteral("quobex-export");

// JSON numbers are doubles: whole numbers beyond this lose their last digits.
constexpr double kMaxWholeNumber = 9007199254740991.0;

// Writes the key only when the value is set, so an absent key means unset; Reader::number reads an
// absent or null key back as unset.
void putOptional(QJsonObject& object, const char* key, const std::optional<qint64>& value)
{
    if (value)
        object.insert(QLatin1String(key), double(*value));
}

// Writes only the parts of the filter that are set; write calls it only for a filter that is not
// empty, so an export never holds an empty "filter" object.
QJsonObject filterObject(const ValueFilter& filter)
{
    QJsonObject object;
    putOptional(object, "maxPrice", filter.maxPrice);
    if (filter.minSavingPercent)
        object.insert(QStringLiteral("minSavingPercent"), *filter.minSavingPercent);
    if (filter.minRatingTenths)
        object.insert(QStringLiteral("minRatingTenths"), *filter.minRatingTenths);
    return object;
}

// The one table of LowestSpan words used both for writing and for reading, so the two stay in
// step; LowestSpan::None has no word and is written by leaving the key out.
const QList<std::pair<LowestSpan, QString>>& lowestWords()
{
    static const QList<std::pair<LowestSpan, QString>> words{{LowestSpan::SinceWatch, QStringLiteral("sinceWatch")},
                                                             {LowestSpan::Days90, QStringLiteral("90days")},
                                                             {LowestSpan::Ever, QStringLiteral("ever")}};
    return words;
}

// Gives an empty text for a span the table lacks; watchObject never asks for None, since it skips
// that case first.
QString lowestWord(LowestSpan span)
{
    for (const auto& [known, word] : lowestWords()) {
        if (known == span)
            return word;
    }
    return {};
}

// Store and ASIN are always written. Every other field is written only when it is set, backInStock
// only when true, and the start time as a UTC ISO date. readWatch takes each missing key as unset
// or false, so a watch read back equals the one written.
QJsonObject watchObject(const PriceWatch& watch)
{
    QJsonObject object{{QStringLiteral("store"), watch.store}, {QStringLiteral("asin"), watch.asin}};
    if (watch.started.isValid())
        object.insert(QStringLiteral("started"), watch.started.toUTC().toString(Qt::ISODate));
    putOptional(object, "startPrice", watch.startPrice);
    if (!watch.currency.isEmpty())
        object.insert(QStringLiteral("currency"), watch.currency);
    putOptional(object, "targetPrice", watch.targetPrice);
    if (watch.dropPercent)
        object.insert(QStringLiteral("dropPercent"), *watch.dropPercent);
    if (watch.backInStock)
        object.insert(QStringLiteral("backInStock"), true);
    if (watch.lowest != LowestSpan::None)
        object.insert(QStringLiteral("lowest"), lowestWord(watch.lowest));
    if (watch.belowAveragePercent)
        object.insert(QStringLiteral("belowAveragePercent"), *watch.belowAveragePercent);
    return object;
}

// The keys "showBalloon" and "showWindow" differ from the fields they carry; readSettings reads
// the same keys, so only these words are part of the format.
QJsonObject settingsObject(const NotificationValues& values)
{
    return {{QStringLiteral("playSound"), values.playSound},
            {QStringLiteral("showBalloon"), values.showBaloon},
            {QStringLiteral("showWindow"), values.showBrowser},
            {QStringLiteral("refreshIntervalHours"), values.refreshInterval},
            {QStringLiteral("keepArticles"), values.keepArticles}};
}

// Reads one element; the first fault ends the reading with its words.
class Reader {
public:
    // Empty while the reading has no fault; the section loops in read stop as soon as it is set.
    QString fault;

    // Keeps the first fault only, so the message names where reading first went wrong. Returning
    // false lets flag hand the failure back as its value.
    bool fail(const QString& where, const QString& what)
    {
        if (fault.isEmpty())
            fault = where + QStringLiteral(": ") + what;
        return false;
    }

    // A key that is not required may be absent, giving an empty text. A present one must be a
    // string. A required one must also hold more than spaces: "keyword": "  " is a fault, while an
    // optional "currency": "" is taken as empty.
    QString text(const QJsonObject& object, const char* key, const QString& where, bool required = true)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() && !required)
            return {};
        if (!value.isString() || (required && value.toString().trimmed().isEmpty())) {
            fail(where, QCoreApplication::translate("Exchange", "\"%1\" must be a text").arg(QLatin1String(key)));
            return {};
        }
        return value.toString();
    }

    // An absent or null key gives no value and no fault. A value that is not a number, has a
    // fraction or lies outside min..max is a fault: with 1 to 99, 12.5 and 100 both fail, while 12
    // is taken.
    std::optional<qint64> number(const QJsonObject& object, const char* key, const QString& where, qint64 min,
                                 qint64 max)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        const double d = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || d != qint64(d) || d < double(min) || d > double(max)) {
            fail(where, QCoreApplication::translate("Exchange", "\"%1\" must be a whole number from %2 to %3")
                            .arg(QLatin1String(key))
                            .arg(min)
                            .arg(max));
            return std::nullopt;
        }
        return qint64(d);
    }

    // An absent key gives `otherwise`; a value that is not a boolean is a fault and reads as
    // false.
    bool flag(const QJsonObject& object, const char* key, const QString& where, bool otherwise)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return otherwise;
        if (!value.isBool())
            return fail(
                where, QCoreApplication::translate("Exchange", "\"%1\" must be true or false").arg(QLatin1String(key)));
        return value.toBool();
    }

    // Narrows to int only after number has kept the value within min and max, which are ints
    // themselves.
    std::optional<int> small(const QJsonObject& object, const char* key, const QString& where, int min, int max)
    {
        const std::optional<qint64> n = number(object, key, where, min, max);
        return n ? std::optional<int>(int(*n)) : std::nullopt;
    }
};

// All three text fields are read before any check, so a missing keyword is named as the fault
// rather than a later field. The filter's numbers then follow; a fault anywhere returns no alert.
std::optional<Alert> readAlert(Reader& r, const QJsonValue& value, const QString& where)
{
    if (!value.isObject()) {
        r.fail(where, QCoreApplication::translate("Exchange", "must be an object"));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    Alert alert;
    alert.keyword = r.text(object, "keyword", where);
    alert.itemType = r.text(object, "itemType", where);
    alert.localization = r.text(object, "store", where);
    // What the definition files cannot hold is not taken.
    for (const QString* field : {&alert.keyword, &alert.itemType, &alert.localization}) {
        if (field->contains(QLatin1Char('\r')) || field->contains(QLatin1Char('\n')) ||
            platform::CodePage::toUnicode(platform::CodePage::fromUnicode(*field)) != *field) {
            r.fail(where,
                   QCoreApplication::translate("Exchange", "\"%1\" cannot be kept in the alert files").arg(*field));
            return std::nullopt;
        }
    }
    // The filter is optional; each of its numbers may be missing and is then unset, so {} gives an
    // empty filter.
    const QJsonValue filter = object.value(QStringLiteral("filter"));
    if (!filter.isUndefined()) {
        if (!filter.isObject()) {
            r.fail(where, QCoreApplication::translate("Exchange", "\"filter\" must be an object"));
            return std::nullopt;
        }
        const QJsonObject f = filter.toObject();
        alert.filter.maxPrice = r.number(f, "maxPrice", where, 0, qint64(kMaxWholeNumber));
        alert.filter.minSavingPercent = r.small(f, "minSavingPercent", where, 1, 99);
        alert.filter.minRatingTenths = r.small(f, "minRatingTenths", where, 1, 50);
    }
    // Faults recorded by text or number above do not return on their own; this is where they end
    // the alert.
    if (!r.fault.isEmpty())
        return std::nullopt;
    return alert;
}

// The store must be one StoreOfHistoryCode knows; it is checked only when the store text itself
// was read, so a missing store is told as such. Start time, start price and currency are optional.
// A watch must wait for at least one thing.
std::optional<PriceWatch> readWatch(Reader& r, const QJsonValue& value, const QString& where)
{
    if (!value.isObject()) {
        r.fail(where, QCoreApplication::translate("Exchange", "must be an object"));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    PriceWatch watch;
    watch.store = r.text(object, "store", where);
    if (r.fault.isEmpty() && !StoreOfHistoryCode(watch.store)) {
        r.fail(where, QCoreApplication::translate("Exchange", "\"%1\" is no store Quobex knows").arg(watch.store));
        return std::nullopt;
    }
    watch.asin = r.text(object, "asin", where);
    const QString started = r.text(object, "started", where, false);
    // A start time that is given is parsed as ISO and kept in UTC; an unparsable one is a fault.
    if (!started.isEmpty()) {
        watch.started = QDateTime::fromString(started, Qt::ISODate);
        if (!watch.started.isValid())
            r.fail(where, QCoreApplication::translate("Exchange", "\"started\" must be a date and time"));
        watch.started = watch.started.toUTC();
    }
    watch.startPrice = r.number(object, "startPrice", where, 0, qint64(kMaxWholeNumber));
    watch.currency = r.text(object, "currency", where, false);
    watch.targetPrice = r.number(object, "targetPrice", where, 0, qint64(kMaxWholeNumber));
    watch.dropPercent = r.small(object, "dropPercent", where, 1, 99);
    watch.backInStock = r.flag(object, "backInStock", where, false);
    const QString lowest = r.text(object, "lowest", where, false);
    // An empty or unknown word leaves LowestSpan::None; the check below tells the two apart, so
    // "lowest": "weekly" is a fault while a missing key is not.
    for (const auto& [span, word] : lowestWords()) {
        if (lowest == word)
            watch.lowest = span;
    }
    if (!lowest.isEmpty() && watch.lowest == LowestSpan::None)
        r.fail(where, QCoreApplication::translate("Exchange", "\"lowest\" must be sinceWatch, 90days or ever"));
    watch.belowAveragePercent = r.small(object, "belowAveragePercent", where, 1, 99);
    // Checked only when the fields themselves read without fault, so this message never hides an
    // earlier one.
    if (r.fault.isEmpty() && !watch.targetPrice && !watch.dropPercent && !watch.backInStock &&
        watch.lowest == LowestSpan::None && !watch.belowAveragePercent)
        r.fail(where, QCoreApplication::translate("Exchange", "waits for nothing"));
    if (!r.fault.isEmpty())
        return std::nullopt;
    return watch;
}

// Starts from a default NotificationValues, so each missing key keeps its default; the two numbers
// must lie within NotificationValues' own limits.
std::optional<NotificationValues> readSettings(Reader& r, const QJsonValue& value)
{
    const QString where = QStringLiteral("settings");
    if (!value.isObject()) {
        r.fail(where, QCoreApplication::translate("Exchange", "must be an object"));
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    NotificationValues values;
    values.playSound = r.flag(object, "playSound", where, values.playSound);
    values.showBaloon = r.flag(object, "showBalloon", where, values.showBaloon);
    values.showBrowser = r.flag(object, "showWindow", where, values.showBrowser);
    values.refreshInterval = r.small(object, "refreshIntervalHours", where, NotificationValues::kMinRefreshInterval,
                                     NotificationValues::kMaxRefreshInterval)
                                 .value_or(values.refreshInterval);
    values.keepArticles = r.small(object, "keepArticles", where, NotificationValues::kMinKeepArticles,
                                  NotificationValues::kMaxKeepArticles)
                              .value_or(values.keepArticles);
    if (!r.fault.isEmpty())
        return std::nullopt;
    return values;
}

} // namespace

// The definitions are three parallel lists, one index per alert, held as single-byte text and
// decoded here. Each filter is looked up under the decoded key in the order item type, keyword,
// store. Channels are redacted unless `withSecrets`, and the document records which was done.
Document collect(const AlertWorkspace& workspace, const NotificationValues& settings, const QStringList& channels,
                 bool withSecrets)
{
    namespace CodePage = platform::CodePage;
    Document document;
    const AlertDefinitions& definitions = workspace.definitions();
    for (qsizetype i = 0; i < definitions.count(); ++i) {
        Alert alert{CodePage::toUnicode(definitions.KeywordList.at(i)),
                    CodePage::toUnicode(definitions.ItemTypeList.at(i)),
                    CodePage::toUnicode(definitions.LocalizationList.at(i)),
                    {}};
        alert.filter = workspace.filters().filterFor({alert.itemType, alert.keyword, alert.localization});
        document.alerts.append(alert);
    }
    document.watches = workspace.watches();
    document.settings = settings;
    document.channelsWithSecrets = withSecrets;
    for (const QString& channel : channels)
        document.channels.append(withSecrets ? channel : RedactedChannel(channel));
    return document;
}

// Format, version, alerts and watches are always written. Settings are written only when present.
// The channels and their secrets flag are written only when there are channels.
QByteArray write(const Document& document)
{
    QJsonArray alerts;
    for (const Alert& alert : document.alerts) {
        QJsonObject object{{QStringLiteral("keyword"), alert.keyword},
                           {QStringLiteral("itemType"), alert.itemType},
                           {QStringLiteral("store"), alert.localization}};
        if (!alert.filter.isEmpty())
            object.insert(QStringLiteral("filter"), filterObject(alert.filter));
        alerts.append(object);
    }
    QJsonArray watches;
    for (const PriceWatch& watch : document.watches)
        watches.append(watchObject(watch));
    QJsonObject root{{QStringLiteral("format"), kFormat},
                     {QStringLiteral("version"), kVersion},
                     {QStringLiteral("alerts"), alerts},
                     {QStringLiteral("watches"), watches}};
    if (document.settings)
        root.insert(QStringLiteral("settings"), settingsObject(*document.settings));
    if (!document.channels.isEmpty()) {
        root.insert(QStringLiteral("channels"), QJsonArray::fromStringList(document.channels));
        root.insert(QStringLiteral("channelsWithSecrets"), document.channelsWithSecrets);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The size is checked before any parsing. The file must then be a JSON object with the format tag
// and a whole version from 1 to kVersion: 0, 2.5 and a text are refused, and a larger version is
// told as made by a newer program. The sections are read in order, and the first fault ends the
// whole reading.
Reading read(const QByteArray& bytes)
{
    if (bytes.size() > kMaxDocumentBytes)
        return {std::nullopt,
                QCoreApplication::translate("Exchange", "The file is larger than an export of Quobex can be.")};
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return {std::nullopt, QCoreApplication::translate(
                                  "Exchange", "The file is not an export of Quobex (it is not a JSON object).")};
    const QJsonObject root = json.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        return {std::nullopt, QCoreApplication::translate("Exchange", "The file is not an export of Quobex.")};
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != int(version.toDouble()))
        return {std::nullopt, QCoreApplication::translate("Exchange", "The export names no version Quobex can read.")};
    if (version.toInt() > kVersion)
        return {std::nullopt,
                QCoreApplication::translate(
                    "Exchange", "The export was made by a newer Quobex (version %1 of the format; this one reads %2).")
                    .arg(version.toInt())
                    .arg(kVersion)};

    Reader r;
    Document document;
    // A missing list reads as empty. A value that is present but not a list is a fault, and an
    // empty list is still returned, so the loops below do nothing.
    const auto list = [&](const char* key) {
        const QJsonValue value = root.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isArray())
            r.fail(QLatin1String(key), QCoreApplication::translate("Exchange", "must be a list"));
        return value.toArray();
    };
    const QJsonArray alerts = list("alerts");
    for (qsizetype i = 0; i < alerts.size() && r.fault.isEmpty(); ++i) {
        if (const std::optional<Alert> alert =
                readAlert(r, alerts.at(i), QCoreApplication::translate("Exchange", "alert %1").arg(i + 1)))
            document.alerts.append(*alert);
    }
    const QJsonArray watches = list("watches");
    for (qsizetype i = 0; i < watches.size() && r.fault.isEmpty(); ++i) {
        if (const std::optional<PriceWatch> watch =
                readWatch(r, watches.at(i), QCoreApplication::translate("Exchange", "watch %1").arg(i + 1)))
            document.watches.append(*watch);
    }
    const QJsonValue settings = root.value(QStringLiteral("settings"));
    // Read only while there is no fault; a missing section leaves settings unset, and merge then
    // leaves the settings in effect alone.
    if (r.fault.isEmpty() && !settings.isUndefined())
        document.settings = readSettings(r, settings);
    const QJsonArray channels = list("channels");
    for (qsizetype i = 0; i < channels.size() && r.fault.isEmpty(); ++i) {
        // A channel must be a text that is more than spaces; it is kept trimmed.
        if (!channels.at(i).isString() || channels.at(i).toString().trimmed().isEmpty())
            r.fail(QCoreApplication::translate("Exchange", "channel %1").arg(i + 1),
                   QCoreApplication::translate("Exchange", "must be an address"));
        else
            document.channels.append(channels.at(i).toString().trimmed());
    }
    // Read even after an earlier fault, but fail keeps that first fault. Its own fault is named
    // under "channels".
    document.channelsWithSecrets = r.flag(root, "channelsWithSecrets", QStringLiteral("channels"), false);
    if (!r.fault.isEmpty())
        return {std::nullopt, QCoreApplication::translate("Exchange", "The export cannot be read: %1.").arg(r.fault)};
    return {document, {}};
}

// Channels are added only when the export holds their secrets, skipping those already known and
// repeats within the document. An alert already defined keeps its own filter and takes the
// imported one only if it has none. Watches already held stay as they are.
Merged merge(const Document& document, AlertWorkspace& workspace, SettingsInEffect& settings,
             const QStringList& channels)
{
    Merged merged;
    // Redacted addresses cannot be sent to; they only say which there were.
    if (document.channelsWithSecrets) {
        for (const QString& channel : document.channels) {
            if (!channels.contains(channel) && !merged.channelsToAdd.contains(channel))
                merged.channelsToAdd.append(channel);
        }
    } else {
        merged.channelsRedacted = int(document.channels.size());
    }
    for (const Alert& alert : document.alerts) {
        const AlertKey key{alert.itemType, alert.keyword, alert.localization};
        if (workspace.hasAlert(key)) {
            ++merged.alertsKept;
            // A failure to store the filter is listed. The header says setAlertFilter then still
            // holds the filter for this run.
            if (workspace.filters().filterFor(key).isEmpty() && !alert.filter.isEmpty()) {
                try {
                    workspace.setAlertFilter(key, alert.filter);
                    ++merged.filtersSet;
                } catch (const std::exception& e) {
                    merged.failures.append(QString::fromLocal8Bit(e.what()));
                }
            }
            continue;
        }
        // Counted as added even when not saved, since addAlert keeps the alert for this run; its
        // error is listed.
        const AlertAdding adding = workspace.addAlert(alert.keyword, alert.itemType, alert.localization, alert.filter);
        ++merged.alertsAdded;
        if (adding.result != AlertAdding::Result::Added)
            merged.failures.append(adding.error);
    }
    for (const PriceWatch& watch : document.watches) {
        if (workspace.adoptWatch(watch))
            ++merged.watchesAdded;
        else
            ++merged.watchesKept;
    }
    if (document.settings) {
        // The settings take effect before they are saved, so a failed save leaves them in effect
        // for this run and only lists the error.
        settings.set(*document.settings);
        try {
            settings.save();
            merged.settingsApplied = true;
        } catch (const std::exception& e) {
            merged.failures.append(QString::fromLocal8Bit(e.what()));
        }
    }
    return merged;
}

} // namespace quobex::Exchange
