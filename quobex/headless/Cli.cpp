/*
 * Implements quobex-cli. run() picks a Command from the table in commands() by the first argument.
 * It builds a parser from that command's options plus --data, --json and --help, and requires the
 * exact count of positional arguments. Only then does it open a HeadlessSession on the data folder
 * and call the command's function with a Context. Each command works on the session's
 * AlertWorkspace, writes text lines or one compact JSON object to out, writes errors to err, and
 * returns kDone, kFailed or kUsage. check() alone runs an event loop, waiting for the workspace's
 * fetch to end.
 */
#include "quobex/headless/Cli.h"

#include "platform/CodePage.h"
#include "platform/SaveFile.h"
#include "quobex/core/files/AlertChecks.h"
#include "quobex/core/model/AlertKey.h"
#include "quobex/core/stores/Stores.h"
#include "quobex/core/workspace/Exchange.h"
#include "quobex/headless/HeadlessSession.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <functional>

namespace quobex::Cli {

namespace {

// What a command's function gets: the parser has already parsed the line, so options are read from
// it, and the session is open.
struct Context {
    QCommandLineParser& parser;
    QStringList arguments; // the positional ones after the command
    QTextStream& out;
    QTextStream& err;
    bool json = false;
    HeadlessSession* session = nullptr;
};

// One row of the command table; run() refuses the line unless it has exactly `arguments`
// positional ones.
struct Command {
    const char* name;
    const char* usage;   // after the command's name
    const char* summary; // one line
    QList<QCommandLineOption> options;
    int arguments; // how many positional arguments it takes
    bool needsFolder;
    std::function<int(Context&)> run;
};

QString isoTime(const QDateTime& at)
{
    // An invalid time gives an empty string, so JSON shows "" and the CSV column stays empty.
    return at.isValid() ? at.toUTC().toString(Qt::ISODate) : QString();
}

void printJson(QTextStream& out, const QJsonObject& object)
{
    // Compact keeps the whole object on one line, so a script reads one line per run.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << Qt::endl;
}

// The store's name as the definitions keep it.
QString alertStoreName(const StoreInfo& info)
{
    // AlertStoreNames is indexed by the Store enum's value.
    return AlertStoreNames().at(int(info.store));
}

// The store a name on the command line means: its name in the alerts
// ("U.S.A."), its code ("US") or its name ("United States"), in any case.
std::optional<QString> storeNamed(const QString& name)
{
    // Each store is tried under four spellings. Whichever one matches, the alert name is returned,
    // so "us" and "United States" give the same store.
    for (const StoreInfo& info : AllStores()) {
        for (const QString& known : {alertStoreName(info), QString::fromLatin1(info.localization),
                                     QString::fromLatin1(info.code), QString::fromLatin1(info.displayName)}) {
            if (name.compare(known, Qt::CaseInsensitive) == 0)
                return alertStoreName(info);
        }
    }
    return std::nullopt;
}

QString storeNames()
{
    QStringList names;
    for (const StoreInfo& info : AllStores())
        names.append(alertStoreName(info));
    return names.join(QStringLiteral(", "));
}

// The --store option read, or a usage error told.
std::optional<QString> storeOption(Context& c)
{
    const QString name = c.parser.value(QStringLiteral("store"));
    // An empty --store lists the stores instead of trying a match.
    if (name.isEmpty()) {
        c.err << "Name the store with --store (" << storeNames() << ")." << Qt::endl;
        return std::nullopt;
    }
    const std::optional<QString> store = storeNamed(name);
    if (!store)
        c.err << "\"" << name << "\" is no store Quobex watches; the stores are " << storeNames() << "." << Qt::endl;
    return store;
}

QJsonObject filterJson(const ValueFilter& filter)
{
    // Only the bounds that are set are written; an empty filter gives {}.
    QJsonObject object;
    if (filter.maxPrice)
        object.insert(QStringLiteral("maxPrice"), double(*filter.maxPrice));
    if (filter.minSavingPercent)
        object.insert(QStringLiteral("minSavingPercent"), *filter.minSavingPercent);
    if (filter.minRatingTenths)
        object.insert(QStringLiteral("minRatingTenths"), *filter.minRatingTenths);
    return object;
}

int listAlerts(Context& c)
{
    namespace CodePage = platform::CodePage;
    AlertWorkspace& ws = c.session->workspace();
    const AlertDefinitions& definitions = ws.definitions();
    QJsonArray alerts;
    // The definitions are parallel lists indexed by i: item type, keyword and localization, each
    // converted from the code page.
    for (qsizetype i = 0; i < definitions.count(); ++i) {
        const AlertKey key{CodePage::toUnicode(definitions.ItemTypeList.at(i)),
                           CodePage::toUnicode(definitions.KeywordList.at(i)),
                           CodePage::toUnicode(definitions.LocalizationList.at(i))};
        const AlertNode* group = ws.tree().FindGroup(key.group);
        // An alert missing from the tree counts 0 products, 0 new and 0 unread.
        const AlertNode* node = group ? ws.tree().FindAlert(group, key.keyword, key.localization) : nullptr;
        const int products = node ? node->childCount() : 0;
        const int fresh = node ? node->data.NewCount : 0;
        const int unread = node ? node->data.UnreadCount : 0;
        const AlertChecks::Record* record = ws.checks().find(key);
        // The later of the last good and last failed check, with an invalid time lower than any
        // valid one. Example: lastGood valid, lastFailure invalid: comp(lastGood, lastFailure) is
        // false, so lastGood is returned. If both are invalid, the result is invalid and prints
        // "not checked yet".
        const QDateTime lastCheck = record ? std::max(record->lastGood, record->lastFailure,
                                                      [](const QDateTime& a, const QDateTime& b) {
                                                          return !a.isValid() || (b.isValid() && a < b);
                                                      })
                                           : QDateTime();
        // failed needs a record, so record->failure below is read only when record exists.
        const bool failed = record && record->lastFailed;
        const ValueFilter filter = ws.filters().filterFor(key);
        if (c.json) {
            QJsonObject alert{{QStringLiteral("keyword"), key.keyword},
                              {QStringLiteral("itemType"), key.group},
                              {QStringLiteral("store"), key.localization},
                              {QStringLiteral("products"), products},
                              {QStringLiteral("new"), fresh},
                              {QStringLiteral("unread"), unread},
                              {QStringLiteral("lastCheck"), isoTime(lastCheck)},
                              {QStringLiteral("lastCheckFailed"), failed}};
            if (failed)
                alert.insert(QStringLiteral("failure"), record->failure.describe());
            if (!filter.isEmpty())
                alert.insert(QStringLiteral("filter"), filterJson(filter));
            alerts.append(alert);
            // JSON rows are collected and printed once, after the loop.
            continue;
        }
        c.out << key.keyword << " (" << key.group << ", " << key.localization << "): " << products << " products, "
              << fresh << " new, " << unread << " unread; ";
        if (!lastCheck.isValid())
            c.out << "not checked yet";
        else
            c.out << "last checked " << AlertChecks::showTime(lastCheck)
                  << (failed ? QStringLiteral(", failed: ") + record->failure.describe() : QString());
        c.out << Qt::endl;
    }
    if (c.json)
        printJson(c.out, {{QStringLiteral("alerts"), alerts}});
    else if (definitions.count() == 0)
        c.out << "No alerts." << Qt::endl;
    return kDone;
}

int addAlert(Context& c)
{
    const QString keyword = c.arguments.at(0).trimmed();
    const QString typed = c.parser.value(QStringLiteral("type")).trimmed();
    // Case-insensitive lookup; the alert takes the list's spelling, not the typed one.
    const auto known = std::find_if(AlertItemTypes().begin(), AlertItemTypes().end(),
                                    [&](const QString& type) { return type.compare(typed, Qt::CaseInsensitive) == 0; });
    if (!typed.isEmpty() && known == AlertItemTypes().end()) {
        c.err << "\"" << typed << "\" is no item type; the item types are "
              << AlertItemTypes().join(QStringLiteral(", ")) << "." << Qt::endl;
        return kUsage;
    }
    // *known is read only when a type was typed, and then it was found, or the refusal above
    // returned.
    const QString itemType = typed.isEmpty() ? QString() : *known;
    // The store is checked before the keyword and type, so a missing --store is told first.
    const std::optional<QString> store = storeOption(c);
    if (!store)
        return kUsage;
    // A keyword of only spaces trims to empty and is refused here.
    if (keyword.isEmpty() || itemType.isEmpty()) {
        c.err << "Give the alert's keyword and its item type (--type)." << Qt::endl;
        return kUsage;
    }
    // The three filter texts are parsed with the store's currency decimals; a text that cannot be
    // read gives a refusal and no filter.
    const ValueFilterEntry entry =
        readValueFilter({c.parser.value(QStringLiteral("max-price")), c.parser.value(QStringLiteral("min-saving")),
                         c.parser.value(QStringLiteral("min-rating"))},
                        currencyDecimalsOf(*store));
    if (!entry.filter) {
        c.err << entry.refusal << Qt::endl;
        return kUsage;
    }
    AlertWorkspace& ws = c.session->workspace();
    const AlertKey key{itemType, keyword, *store};
    // An existing alert is a failure (kFailed), not a wrong command line.
    if (ws.hasAlert(key)) {
        c.err << "There is such an alert already." << Qt::endl;
        return kFailed;
    }
    const AlertAdding adding = ws.addAlert(keyword, itemType, *store, *entry.filter);
    if (adding.result != AlertAdding::Result::Added) {
        c.err << adding.error << Qt::endl;
        return kFailed;
    }
    if (c.json)
        printJson(c.out,
                  {{QStringLiteral("added"), QJsonObject{{QStringLiteral("keyword"), keyword},
                                                         {QStringLiteral("itemType"), itemType},
                                                         {QStringLiteral("store"), *store},
                                                         {QStringLiteral("filter"), filterJson(*entry.filter)}}}});
    else
        c.out << "Added the alert " << keyword << " (" << itemType << ", " << *store << ")." << Qt::endl;
    return kDone;
}

int deleteAlert(Context& c)
{
    namespace CodePage = platform::CodePage;
    const QString keyword = c.arguments.at(0);
    const std::optional<QString> store = storeOption(c);
    if (!store)
        return kUsage;
    AlertWorkspace& ws = c.session->workspace();
    // The alert of that keyword in that store, of any item type unless one is named.
    QString itemType = c.parser.value(QStringLiteral("type"));
    const AlertDefinitions& definitions = ws.definitions();
    // With --type given, the loop does not run. Otherwise the first definition whose keyword and
    // store equal the typed ones exactly (case and spaces count) gives the type. No match leaves
    // the type empty for deleteAlert to judge.
    for (qsizetype i = 0; i < definitions.count() && itemType.isEmpty(); ++i) {
        if (CodePage::toUnicode(definitions.KeywordList.at(i)) == keyword &&
            CodePage::toUnicode(definitions.LocalizationList.at(i)) == *store)
            itemType = CodePage::toUnicode(definitions.ItemTypeList.at(i));
    }
    const AlertWorkspace::DeleteOutcome outcome = ws.deleteAlert(AlertKey{itemType, keyword, *store});
    switch (outcome.result) {
    case AlertWorkspace::DeleteOutcome::Result::Deleted:
        break;
    case AlertWorkspace::DeleteOutcome::Result::NotSaved:
        c.err << outcome.error << Qt::endl;
        return kFailed;
    // Every result other than Deleted and NotSaved is told as a missing alert.
    default:
        c.err << "There is no alert " << keyword << " in " << *store << "." << Qt::endl;
        return kFailed;
    }
    if (c.json)
        printJson(c.out, {{QStringLiteral("deleted"),
                           QJsonObject{{QStringLiteral("keyword"), keyword}, {QStringLiteral("store"), *store}}}});
    else
        c.out << "Deleted the alert " << keyword << " (" << *store << ")." << Qt::endl;
    return kDone;
}

int check(Context& c)
{
    AlertWorkspace& ws = c.session->workspace();
    QList<QByteArray> found;
    // Stays -1 unless fetchFinished arrives.
    int failed = -1;
    QEventLoop loop;
    // The loop is the context object, so both connections end when the loop goes out of scope.
    // Status lines go to err only in text mode.
    QObject::connect(&ws, &AlertWorkspace::statusChanged, &loop, [&c](const QString& text) {
        if (!c.json)
            c.err << text << Qt::endl;
    });
    QObject::connect(&ws, &AlertWorkspace::fetchFinished, &loop,
                     [&](const QList<QByteArray>& titles, int failedChecks) {
                         found = titles;
                         failed = failedChecks;
                         // The completion still tells what it could not store.
                         QTimer::singleShot(0, &loop, &QEventLoop::quit);
                     });
    ws.requestFetch();
    // Checked before exec(); if no fetch runs, the loop would wait for a fetchFinished that never
    // comes.
    if (!ws.isFetching())
        return kFailed; // it could not start; the session told why
    loop.exec();

    QStringList titles;
    for (const QByteArray& title : found)
        titles.append(platform::CodePage::toUnicode(title));
    if (c.json) {
        printJson(c.out, {{QStringLiteral("newTitles"), QJsonArray::fromStringList(titles)},
                          {QStringLiteral("failedChecks"), failed},
                          {QStringLiteral("problems"), c.session->problems()}});
    } else {
        if (titles.isEmpty())
            c.out << "Nothing new." << Qt::endl;
        else
            c.out << titles.size() << (titles.size() == 1 ? " new product:" : " new products:") << Qt::endl;
        for (const QString& title : titles)
            c.out << "  " << title << Qt::endl;
        if (failed > 0)
            c.out << failed << (failed == 1 ? " alert or list" : " alerts or lists")
                  << " could not be checked; `quobex-cli list` says why." << Qt::endl;
    }
    // Failed checks and any problem the session counted both make the exit kFailed, even though
    // the new titles are printed.
    return failed > 0 || c.session->problems() > 0 ? kFailed : kDone;
}

// Only ASIN and store are set; the workspace looks the product up by these.
TAlertNodeData productOf(const QString& asin, const QString& store)
{
    TAlertNodeData product;
    product.ASIN = asin;
    product.Localization = store;
    return product;
}

int watch(Context& c)
{
    const QString asin = c.arguments.at(0).trimmed();
    const std::optional<QString> store = storeOption(c);
    if (!store)
        return kUsage;
    // --lowest since-watch | 90-days | ever: a new lowest price in that span.
    const QString lowestText = c.parser.value(QStringLiteral("lowest"));
    // Matched exactly and case-sensitively; an empty --lowest means None, and any other text is a
    // usage error.
    const QList<std::pair<QString, LowestSpan>> spans{{QStringLiteral("since-watch"), LowestSpan::SinceWatch},
                                                      {QStringLiteral("90-days"), LowestSpan::Days90},
                                                      {QStringLiteral("ever"), LowestSpan::Ever}};
    LowestSpan lowest = LowestSpan::None;
    for (const auto& [name, span] : spans) {
        if (lowestText == name)
            lowest = span;
    }
    if (!lowestText.isEmpty() && lowest == LowestSpan::None) {
        c.err << "--lowest takes since-watch, 90-days or ever." << Qt::endl;
        return kUsage;
    }
    // --back-in-stock is a flag, so isSet gives its value; the prices are parsed with the store's
    // decimals.
    const WatchEntry entry = readWatchText(
        {c.parser.value(QStringLiteral("target")), c.parser.value(QStringLiteral("drop")),
         c.parser.isSet(QStringLiteral("back-in-stock")), lowest, c.parser.value(QStringLiteral("below-average"))},
        currencyDecimalsOf(*store));
    if (!entry.choice) {
        c.err << entry.refusal << Qt::endl;
        return kUsage;
    }
    using Result = AlertWorkspace::WatchResult;
    const Result result = c.session->workspace().watch(
        productOf(asin, *store), {entry.choice->targetPrice, entry.choice->dropPercent, entry.choice->backInStock,
                                  entry.choice->lowest, entry.choice->belowAveragePercent});
    // NotAProduct asks for the ASIN. Any other result that is not Watching gets the general
    // message; both return kUsage.
    if (result != Result::Watching) {
        c.err << (result == Result::NotAProduct ? "Give the product's ASIN." : "The watch waits for nothing it can.")
              << Qt::endl;
        return kUsage;
    }
    if (c.json)
        printJson(c.out, {{QStringLiteral("watching"),
                           QJsonObject{{QStringLiteral("asin"), asin}, {QStringLiteral("store"), *store}}}});
    else
        c.out << "Watching " << asin << " in " << *store << "." << Qt::endl;
    return kDone;
}

int listWatches(Context& c)
{
    const QList<PriceWatch>& watches = c.session->workspace().watches();
    Exchange::Document only;
    only.watches = watches;
    // The watches go through the export format, and that document's "watches" value is printed, so
    // JSON output and export files agree.
    const QJsonDocument document = QJsonDocument::fromJson(Exchange::write(only));
    if (c.json) {
        printJson(c.out, {{QStringLiteral("watches"), document.object().value(QStringLiteral("watches"))}});
        return kDone;
    }
    if (watches.isEmpty())
        c.out << "No watches." << Qt::endl;
    for (const PriceWatch& w : watches) {
        const std::optional<Store> store = StoreOfHistoryCode(w.store);
        // A store code that is unknown gives 2 decimals here and "?" as its name below.
        const int decimals = store ? InfoOf(*store).currencyDecimals : 2;
        // Only target, drop and back in stock are formatted by showWatchChoice; the lowest span
        // and the below-average percentage are worded here.
        const WatchText text = showWatchChoice({w.targetPrice, w.dropPercent, w.backInStock}, decimals);
        QStringList waits;
        if (!text.targetPrice.isEmpty())
            waits.append(QStringLiteral("at or below ") + text.targetPrice);
        if (!text.dropPercent.isEmpty())
            waits.append(text.dropPercent + QStringLiteral("% below its start"));
        if (w.backInStock)
            waits.append(QStringLiteral("back in stock"));
        if (w.lowest == LowestSpan::SinceWatch)
            waits.append(QStringLiteral("a new lowest since the watch began"));
        else if (w.lowest == LowestSpan::Days90)
            waits.append(QStringLiteral("a new lowest in 90 days"));
        else if (w.lowest == LowestSpan::Ever)
            waits.append(QStringLiteral("a new lowest ever recorded"));
        if (w.belowAveragePercent)
            waits.append(QStringLiteral("%1% below its 90-day average").arg(*w.belowAveragePercent));
        c.out << w.asin << " (" << (store ? alertStoreName(InfoOf(*store)) : QStringLiteral("?"))
              << "): " << waits.join(QStringLiteral(", ")) << "; since " << AlertChecks::showTime(w.started)
              << (w.announced ? "; announced" : "") << Qt::endl;
    }
    return kDone;
}

int history(Context& c)
{
    const QString asin = c.arguments.at(0).trimmed();
    const std::optional<QString> store = storeOption(c);
    if (!store)
        return kUsage;
    // JSON gives the stored amount as it is.
    const QList<PriceSpan> spans = c.session->workspace().priceHistoryOf(productOf(asin, *store));
    const int decimals = currencyDecimalsOf(*store);
    if (c.json) {
        QJsonArray rows;
        for (const PriceSpan& span : spans)
            rows.append(QJsonObject{{QStringLiteral("amount"), double(span.amount)},
                                    {QStringLiteral("currency"), span.currency},
                                    {QStringLiteral("firstSeen"), isoTime(span.firstSeen)},
                                    {QStringLiteral("lastSeen"), isoTime(span.lastSeen)}});
        printJson(
            c.out,
            {{QStringLiteral("asin"), asin}, {QStringLiteral("store"), *store}, {QStringLiteral("prices"), rows}});
        return kDone;
    }
    // A CSV header line, then one row per span; no field is quoted.
    c.out << "first_seen,last_seen,price,currency" << Qt::endl;
    for (const PriceSpan& span : spans) {
        // With decimals 0 the amount prints whole. Otherwise it is divided by 100: amount 1999
        // with 2 decimals prints "19.99".
        const QString price =
            decimals == 0 ? QString::number(span.amount) : QString::number(double(span.amount) / 100.0, 'f', decimals);
        c.out << isoTime(span.firstSeen) << ',' << isoTime(span.lastSeen) << ',' << price << ',' << span.currency
              << Qt::endl;
    }
    return kDone;
}

int exportData(Context& c)
{
    const QString path = c.arguments.at(0);
    // Without --with-secrets, collect redacts the channels' secrets.
    const Exchange::Document document =
        Exchange::collect(c.session->workspace(), c.session->settings().values(), c.session->keptChannels(),
                          c.parser.isSet(QStringLiteral("with-secrets")));
    try {
        // A failed write arrives as an exception, and its message is printed.
        platform::SaveFile::write(path, Exchange::write(document));
    } catch (const std::exception& e) {
        c.err << QString::fromLocal8Bit(e.what()) << Qt::endl;
        return kFailed;
    }
    if (c.json)
        printJson(c.out, {{QStringLiteral("alerts"), int(document.alerts.size())},
                          {QStringLiteral("watches"), int(document.watches.size())}});
    else
        c.out << "Exported " << document.alerts.size() << " alerts and " << document.watches.size() << " watches to "
              << path << "." << Qt::endl;
    return kDone;
}

int importData(Context& c)
{
    const QString path = c.arguments.at(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "\"" << path << "\" cannot be read: " << file.errorString() << Qt::endl;
        return kFailed;
    }
    // At most one byte past the limit is read, so read can tell a file over the limit from one at
    // it without loading the rest.
    const Exchange::Reading reading = Exchange::read(file.read(Exchange::kMaxDocumentBytes + 1));
    if (!reading.document) {
        c.err << reading.refusal << Qt::endl;
        return kFailed;
    }
    Exchange::Merged merged =
        Exchange::merge(*reading.document, c.session->workspace(), c.session->settings(), c.session->keptChannels());
    // The kept channels become the old ones plus the new; failing to keep them counts as a
    // failure.
    if (!merged.channelsToAdd.isEmpty() && !c.session->keepChannels(c.session->keptChannels() + merged.channelsToAdd))
        merged.failures.append(QStringLiteral("The channels could not be kept."));
    // Channels without secrets are only warned of; they do not make the exit kFailed.
    if (merged.channelsRedacted > 0)
        c.err << "The export holds its " << merged.channelsRedacted
              << " channels without their secrets: add them again in Notification Settings." << Qt::endl;
    for (const QString& failure : merged.failures)
        c.err << failure << Qt::endl;
    if (c.json)
        printJson(c.out, {{QStringLiteral("alertsAdded"), merged.alertsAdded},
                          {QStringLiteral("alertsKept"), merged.alertsKept},
                          {QStringLiteral("filtersSet"), merged.filtersSet},
                          {QStringLiteral("watchesAdded"), merged.watchesAdded},
                          {QStringLiteral("watchesKept"), merged.watchesKept},
                          {QStringLiteral("settingsApplied"), merged.settingsApplied},
                          {QStringLiteral("channelsAdded"), int(merged.channelsToAdd.size())},
                          {QStringLiteral("channelsRedacted"), merged.channelsRedacted}});
    else
        c.out << "Imported " << merged.alertsAdded << " alerts (" << merged.alertsKept << " there already) and "
              << merged.watchesAdded << " watches (" << merged.watchesKept << " there already)"
              << (merged.settingsApplied ? "; the settings are the export's." : ".") << Qt::endl;
    // Any failure gives kFailed, even though the counts were printed.
    return merged.failures.isEmpty() ? kDone : kFailed;
}

QList<Command> commands()
{
    // --store and --type are shared by the commands that take them.
    const QCommandLineOption store(QStringLiteral("store"),
                                   QStringLiteral("The store: U.S.A., Canada, U.K., Germany, France or Japan."),
                                   QStringLiteral("STORE"));
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("The item type (Books, Music, DVD ...)."),
                                  QStringLiteral("TYPE"));
    return {
        {"list", "", "The alerts with their products and their last check.", {}, 0, true, listAlerts},
        {"add",
         "KEYWORD --type TYPE --store STORE [--max-price P] [--min-saving N] [--min-rating R]",
         "Adds a keyword alert, with a value filter if asked.",
         {type,
          store,
          {QStringLiteral("max-price"), QStringLiteral("Only products at or below this price."), QStringLiteral("P")},
          {QStringLiteral("min-saving"), QStringLiteral("Only products at least N % below the list price."),
           QStringLiteral("N")},
          {QStringLiteral("min-rating"), QStringLiteral("Only products rated at least R stars."), QStringLiteral("R")}},
         1,
         true,
         addAlert},
        {"delete",
         "KEYWORD --store STORE [--type TYPE]",
         "Deletes an alert and what it found.",
         {store, type},
         1,
         true,
         deleteAlert},
        {"check",
         "",
         "Checks every alert and list now; prints what is new. Exit status 1 when one failed.",
         {},
         0,
         true,
         check},
        {"watch",
         "ASIN --store STORE [--target P] [--drop N] [--back-in-stock] [--lowest SPAN] [--below-average N]",
         "Watches a product's price (begins the watch or changes it).",
         {store,
          {QStringLiteral("target"), QStringLiteral("At or below this price."), QStringLiteral("P")},
          {QStringLiteral("drop"), QStringLiteral("At least N % below its price when the watch began."),
           QStringLiteral("N")},
          {QStringLiteral("back-in-stock"), QStringLiteral("When it can be bought again.")},
          {QStringLiteral("lowest"),
           QStringLiteral("At a new lowest price: since-watch (since the watch began), 90-days or ever (recorded)."),
           QStringLiteral("SPAN")},
          {QStringLiteral("below-average"), QStringLiteral("At least N % below its 90-day average."),
           QStringLiteral("N")}},
         1,
         true,
         watch},
        {"watches", "", "The price watches.", {}, 0, true, listWatches},
        {"history", "ASIN --store STORE", "A product's price history, as CSV.", {store}, 1, true, history},
        {"export",
         "FILE [--with-secrets]",
         "Writes the alerts, their filters, the watches, the settings and the channels to FILE (JSON).",
         {{QStringLiteral("with-secrets"),
           QStringLiteral("The channels' addresses whole, tokens and passwords too (else redacted).")}},
         1,
         true,
         exportData},
        {"import",
         "FILE",
         "Adds what FILE holds that is not here yet; its settings become the ones in effect.",
         {},
         1,
         true,
         importData},
    };
}

QString overview(const QList<Command>& all)
{
    QString text = QStringLiteral("Usage: quobex-cli COMMAND [ARGUMENTS] [--data DIR] [--json]\n\nCommands:\n");
    for (const Command& command : all)
        text += QStringLiteral("  %1%2\n").arg(QLatin1String(command.name), -10).arg(QLatin1String(command.summary));
    text += QStringLiteral("\n`quobex-cli COMMAND --help` tells more of each.\n"
                           "Exit status: 0 done, 1 failed, 2 wrong command line, 3 data folder in use.\n");
    return text;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const Endpoints& endpoints)
{
    const QList<Command> all = commands();
    // With no argument the overview goes to err with kUsage; asking for help sends it to out with
    // kDone.
    if (arguments.isEmpty() || arguments.first() == u"--help" || arguments.first() == u"-h" ||
        arguments.first() == u"help") {
        (arguments.isEmpty() ? err : out) << overview(all);
        return arguments.isEmpty() ? kUsage : kDone;
    }
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Command& c) { return arguments.first() == QLatin1String(c.name); });
    if (found == all.end()) {
        err << "\"" << arguments.first() << "\" is no command of quobex-cli.\n\n" << overview(all);
        return kUsage;
    }
    const Command& command = *found;

    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(command.summary));
    parser.addOptions(command.options);
    parser.addOption(
        {QStringLiteral("data"), QStringLiteral("The data folder (else the user's)."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Output for scripts: one JSON object.")});
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help."));
    parser.addOption(help);
    QStringList line = arguments;
    // The parser takes the first element as the program's name, so putting the command here keeps
    // it out of the positional arguments.
    line.first() = QStringLiteral("quobex-cli ") + QLatin1String(command.name);
    const auto usage = [&] {
        return QStringLiteral("Usage: quobex-cli %1 %2\n\n")
                   .arg(QLatin1String(command.name), QLatin1String(command.usage)) +
               parser.helpText().section(QLatin1Char('\n'), 1);
    };
    if (!parser.parse(line)) {
        err << parser.errorText() << "\n\n" << usage();
        return kUsage;
    }
    // Help is checked before the argument count, so "add --help" works without a keyword.
    if (parser.isSet(help)) {
        out << usage();
        return kDone;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != command.arguments) {
        err << "quobex-cli " << command.name << " takes " << command.arguments
            << (command.arguments == 1 ? " argument" : " arguments") << ".\n\n"
            << usage();
        return kUsage;
    }

    HeadlessSession::Options options;
    options.dataFolder = parser.value(QStringLiteral("data"));
    options.endpoints = endpoints;
    // The session opens only once the command line is valid; when it cannot open, its own exit
    // status is returned.
    HeadlessSession session(options, err);
    if (!session.open())
        return session.exitStatus();
    Context context{parser, positional, out, err, parser.isSet(QStringLiteral("json")), &session};
    return command.run(context);
}

} // namespace quobex::Cli
