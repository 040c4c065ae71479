/*
 * Keeps a product's price sightings, and the user's watches, in an SQLite file. A PriceHistory
 * owns one named Qt connection, which record, saveWatch and removeWatch open on first use. Opening
 * makes the file for its owner, switches it to write-ahead logging, checks it, and if it is
 * unreadable moves it aside and starts anew once, then creates or upgrades the schema. record
 * writes a row for each change of price and otherwise extends the last row's last_seen, caching
 * each product's last row and thinning old rows in the same transaction. The static read and
 * readWatches use their own read-only connection to any path; every failure becomes a
 * PriceHistoryFailure with a kind and a translated message.
 */
#include "quobex/core/prices/PriceHistory.h"

#include "quobex/core/stores/Stores.h"

#include "platform/Errors.h"
#include "platform/SpecialFolders.h"
#include "quobex/core/files/ItemsFile.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <utility>

namespace quobex {

namespace {

// SQLite's primary result codes that tell what went wrong.
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// Written to user_version once the schema is complete; a file at or above it is not changed by
// prepareSchema.
constexpr int kSchemaVersion = 2;

// What a file of an earlier version lacks, by the version that added it.
const std::pair<int, const char*> kUpgrades[] = {
    {2, "ALTER TABLE watches ADD COLUMN lowest INTEGER NOT NULL DEFAULT 0"},
    {2, "ALTER TABLE watches ADD COLUMN below_average REAL"},
    {2, "ALTER TABLE watches ADD COLUMN lowest_announced INTEGER NOT NULL DEFAULT 0"},
    {2, "ALTER TABLE watches ADD COLUMN average_announced INTEGER NOT NULL DEFAULT 0"},
};

// Every statement is IF NOT EXISTS, so it does not fail on a file that already has the table,
// index or view. The view joins samples to their product and shows the epoch seconds as UTC
// date-time text.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS products ("
    " id INTEGER PRIMARY KEY,"
    " store TEXT NOT NULL,"
    " asin TEXT NOT NULL,"
    " UNIQUE (store, asin))",
    "CREATE TABLE IF NOT EXISTS samples ("
    " id INTEGER PRIMARY KEY,"
    " product INTEGER NOT NULL REFERENCES products(id),"
    " price INTEGER NOT NULL,"
    " currency TEXT NOT NULL,"
    " first_seen INTEGER NOT NULL,"
    " last_seen INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS samples_by_product ON samples (product)",
    "CREATE INDEX IF NOT EXISTS samples_by_last_seen ON samples (last_seen)",
    "CREATE TABLE IF NOT EXISTS watches ("
    " product INTEGER PRIMARY KEY REFERENCES products(id),"
    " started INTEGER NOT NULL,"
    " start_price INTEGER,"
    " currency TEXT,"
    " target_price INTEGER,"
    " drop_percent REAL,"
    " back_in_stock INTEGER NOT NULL DEFAULT 0,"
    " announced INTEGER NOT NULL DEFAULT 0,"
    " unavailable INTEGER NOT NULL DEFAULT 0,"
    " lowest INTEGER NOT NULL DEFAULT 0,"
    " below_average REAL,"
    " lowest_announced INTEGER NOT NULL DEFAULT 0,"
    " average_announced INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS bookkeeping ("
    " name TEXT PRIMARY KEY,"
    " value INTEGER)",
    "CREATE VIEW IF NOT EXISTS price_history AS"
    " SELECT p.store, p.asin, s.price, s.currency,"
    " datetime(s.first_seen, 'unixepoch') AS first_seen,"
    " datetime(s.last_seen, 'unixepoch') AS last_seen"
    " FROM samples s JOIN products p ON p.id = s.product",
};

// SQLite keeps the primary code in the low byte of an extended code, so 778 & 0xff gives 10, an
// I/O error. A code that is not a number gives -1, which matches no case.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Only a damaged file or one that is no database leads openDatabase to set the file aside; other
// errors are reported as they are.
bool unreadable(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// The database's own text is preferred; the driver's text is used when there is none.
QString describe(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// Whole sentences, so that a translation can put the words in its own order.
QString whatFailed(const char* doing)
{
    // Any word other than the first three, "written" among them, gives the message about writing.
    if (qstrcmp(doing, "opened") == 0)
        return QCoreApplication::translate("PriceHistory", "The price history \"%1\" could not be opened: %2.");
    if (qstrcmp(doing, "read") == 0)
        return QCoreApplication::translate("PriceHistory", "The price history \"%1\" could not be read: %2.");
    if (qstrcmp(doing, "prepared") == 0)
        return QCoreApplication::translate("PriceHistory", "The price history \"%1\" could not be prepared: %2.");
    return QCoreApplication::translate("PriceHistory", "The price history \"%1\" could not be written: %2.");
}

// Full, read-only, cannot-open and I/O errors get their own kind and message whatever was being
// done; only the other errors use `doing`.
PriceHistoryFailure failureOf(const QSqlError& error, const QString& path, const char* doing)
{
    using Kind = PriceHistoryFailure::Kind;
    PriceHistoryFailure failure;
    const QString file = platform::NativePath(path);
    switch (primaryCode(error)) {
    case kSqliteFull:
        failure.kind = Kind::DiskFull;
        failure.message =
            QCoreApplication::translate("PriceHistory",
                                        "The prices of this check could not be recorded in \"%1\": the disk is full.")
                .arg(file);
        return failure;
    case kSqliteReadOnly:
        failure.kind = Kind::ReadOnly;
        failure.message = QCoreApplication::translate(
                              "PriceHistory",
                              "The prices of this check could not be recorded in \"%1\": the file or its folder cannot "
                              "be written.")
                              .arg(file);
        return failure;
    case kSqliteCantOpen:
        failure.kind = Kind::CannotOpen;
        failure.message = QCoreApplication::translate("PriceHistory", "The price history \"%1\" cannot be opened: %2.")
                              .arg(file, describe(error));
        return failure;
    case kSqliteIoError:
        // A write the system refused: out of room or quota as a rule.
        failure.kind = Kind::DiskFull;
        failure.message =
            QCoreApplication::translate(
                "PriceHistory", "The prices of this check could not be recorded in \"%1\": the disk refused the write "
                                "(%2).")
                .arg(file, describe(error));
        return failure;
    default:
        failure.kind = Kind::Other;
        failure.message = whatFailed(doing).arg(file, describe(error));
        return failure;
    }
}

// Qt keeps connections in one process-wide registry by name, so each object and each one-off read
// needs its own name. The atomic counter keeps the names apart across threads.
QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quobex_prices_%1").arg(counter.fetchAndAddRelaxed(1));
}

// Runs one statement without results; false leaves the error in `query`.
bool run(QSqlQuery& query, const QString& statement)
{
    return query.exec(statement);
}

// Old rows are thinned, not dropped: of every product's week (counted from
// the epoch) that lies more than a year back the row seen last stays. Only
// the span since the last thinning is looked at, from the start of the week
// it ended in (its later rows were not old then), so a fetch's cost does
// not grow with the years the file holds.
QSqlError thinOldRows(const QSqlDatabase& db, qint64 when)
{
    constexpr qint64 kSpan = PriceHistory::kThinSpanSeconds;
    // Rows whose last sighting lies before this cutoff are old enough to thin.
    const qint64 cutoff = when - PriceHistory::kThinAfterSeconds;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT value FROM bookkeeping WHERE name = 'thinned_before'")))
        return query.lastError();
    // With no bookkeeping row the file was never thinned, and everything up to the cutoff is
    // looked at.
    const bool before = query.next();
    const qint64 thinnedBefore = before ? query.value(0).toLongLong() : 0;
    query.finish();
    // If the cutoff has not moved past the last one, nothing new has aged and no delete runs.
    if (before && cutoff <= thinnedBefore)
        return {};
    // Rounding down to a span boundary keeps the span that the last cutoff fell in grouped whole:
    // with a span of 100, a thinnedBefore of 250 gives a start of 200.
    const qint64 from = before ? thinnedBefore - thinnedBefore % kSpan : std::numeric_limits<qint64>::min();

    QSqlQuery thin(db);
    // Within [from, cutoff), rows are grouped by product and span number (last_seen / span), and
    // the row with the highest id in each group stays. The range is bound twice because the
    // subquery needs it as well.
    if (!thin.prepare(QStringLiteral("DELETE FROM samples WHERE last_seen >= ? AND last_seen < ? AND id NOT IN ("
                                     " SELECT MAX(id) FROM samples WHERE last_seen >= ? AND last_seen < ?"
                                     " GROUP BY product, last_seen / %1)")
                          .arg(kSpan)))
        return thin.lastError();
    thin.bindValue(0, from);
    thin.bindValue(1, cutoff);
    thin.bindValue(2, from);
    thin.bindValue(3, cutoff);
    if (!thin.exec())
        return thin.lastError();
    QSqlQuery mark(db);
    if (!mark.prepare(QStringLiteral("INSERT OR REPLACE INTO bookkeeping (name, value) VALUES ('thinned_before', ?)")))
        return mark.lastError();
    // The cutoff is stored so that the next call starts from its span.
    mark.bindValue(0, cutoff);
    if (!mark.exec())
        return mark.lastError();
    return {};
}

// Makes an empty file for the user alone (an empty file is an empty
// database); one made meanwhile by someone else is no failure.
bool makeEmptyFile(const QString& path, QString& why)
{
    QFile file(path);
    // NewOnly fails when the file exists, so an existing file is never truncated; the owner-only
    // mode applies only to a file made here.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    why = file.errorString();
    // `why` holds the open error whether or not the file turned up meanwhile.
    return QFileInfo::exists(path);
}

} // namespace

QString storeOfLocalization(const QString& localization)
{
    // Maps a localization to the store code that the products table keeps.
    return QString::fromLatin1(InfoOf(StoreOfLocalization(QStringView(localization))).historyCode);
}

QString localizationOfStore(const QString& store)
{
    // A code that matches no store is read as the US store.
    return QString::fromLatin1(InfoOf(StoreOfHistoryCode(store).value_or(Store::US)).localization);
}

// Nothing is opened here; only the connection name is taken, and the file is opened when first
// needed.
PriceHistory::PriceHistory(QString path, Clock clock)
    : m_path(std::move(path)), m_clock(std::move(clock)), m_connection(nextConnectionName())
{
}

PriceHistory::~PriceHistory()
{
    closeDatabase();
}

QDateTime PriceHistory::now() const
{
    // A clock given by the caller replaces the system time, which is read in UTC.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void PriceHistory::closeDatabase()
{
    m_open = false;
    // The cache is dropped because the rows it remembers may be gone once the file is opened
    // again.
    m_lastRows.clear();
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

PriceHistory::OpenOutcome PriceHistory::open()
{
    // Opening an open history does nothing.
    if (m_open)
        return {};
    // This is checked before openDatabase makes the file, so a failure can tell a file made here
    // from one that was already there.
    const bool existed = QFileInfo::exists(m_path);
    OpenOutcome outcome = openDatabase();
    // A file made here that could not be set up (a full disk) is not left
    // behind empty, nor its log.
    if (outcome.result == OpenOutcome::Result::Failed && !existed && QFileInfo(m_path).size() == 0) {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(m_path + QLatin1String(suffix));
    }
    return outcome;
}

PriceHistory::OpenOutcome PriceHistory::openDatabase()
{
    using Result = OpenOutcome::Result;
    OpenOutcome outcome;
    const QString file = platform::NativePath(m_path);

    // The folder and the file are the user's alone; SQLite gives its log and
    // index files the mode of the database file.
    const QFileInfo info(m_path);
    // The data folder is made and checked where the program starts; one
    // removed meanwhile is not made again here.
    if (!info.dir().exists()) {
        outcome.result = Result::Failed;
        outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                           QCoreApplication::translate(
                               "PriceHistory", "The price history \"%1\" cannot be opened: its folder does not exist.")
                               .arg(file)};
        return outcome;
    }
    if (!info.exists()) {
        QString why;
        if (!makeEmptyFile(m_path, why)) {
            outcome.result = Result::Failed;
            outcome.failure = {
                PriceHistoryFailure::Kind::CannotOpen,
                QCoreApplication::translate("PriceHistory", "The price history \"%1\" cannot be made: %2.")
                    .arg(file, why)};
            return outcome;
        }
    } else if ((info.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)) !=
               0) {
        // An existing file that others may read or write is narrowed to owner read and write.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // There are at most two rounds; the second runs only after an unreadable file was moved aside
    // and an empty one made in its place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_path);
            // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            // An invalid handle means the QSQLITE driver could not be loaded.
            if (!db.isValid()) {
                outcome.result = Result::Failed;
                outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                                   QCoreApplication::translate(
                                       "PriceHistory", "The price history \"%1\" cannot be opened: Qt's SQLite driver "
                                                       "(Debian package libqt6sql6-sqlite) is missing.")
                                       .arg(file)};
            }
        }
        if (outcome.result == Result::Failed) {
            // The registration is removed so that a later open can add the same name again.
            QSqlDatabase::removeDatabase(m_connection);
            return outcome;
        }

        QSqlError error;
        bool checkFailed = false;
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (!db.open()) {
                error = db.lastError();
            } else {
                QSqlQuery query(db);
                // The first statement reads the file's header: a file that is
                // no database fails here.
                if (!run(query, QStringLiteral("PRAGMA journal_mode=WAL"))) {
                    error = query.lastError();
                } else if (!run(query, QStringLiteral("PRAGMA quick_check"))) {
                    error = query.lastError();
                } else if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
                    checkFailed = true;
                }
            }
        }
        // The file is readable; if the schema cannot be prepared, the connection is closed so
        // m_open stays false.
        if (!error.isValid() && !checkFailed) {
            const PriceHistoryFailure schema = prepareSchema();
            if (!schema.failed()) {
                m_open = true;
                return outcome;
            }
            closeDatabase();
            outcome.result = Result::Failed;
            outcome.failure = schema;
            return outcome;
        }
        closeDatabase();
        // Errors other than damage, such as busy, full or no rights, are reported without touching
        // the file.
        if (!checkFailed && !unreadable(error)) {
            outcome.result = Result::Failed;
            outcome.failure = failureOf(error, m_path, "opened");
            return outcome;
        }
        // If the new file also fails, the method gives up rather than move files aside again.
        if (attempt > 0)
            break;

        // Not a database, or a damaged one: kept under another name with its
        // log, so that nothing of it is lost and the new file starts clean
        // (a log left beside the new file would be replayed into it).
        try {
            // moveAside names the kept file from the local time of now() and throws IoError when
            // it cannot move it.
            const QString aside = ItemsFile::moveAside(m_path, now().toLocalTime());
            for (const char* suffix : {"-wal", "-shm"}) {
                const QString part = m_path + QLatin1String(suffix);
                if (QFileInfo::exists(part) && !QFile::rename(part, aside + QLatin1String(suffix)))
                    QFile::remove(part);
            }
            // The result is Replaced, but the loop still opens the new file. If that works, this
            // outcome, with its message and kept name, is what the caller gets.
            outcome.result = Result::Replaced;
            outcome.keptAs = aside;
            outcome.message =
                QCoreApplication::translate("PriceHistory",
                                            "The price history in \"%1\" could not be read. The file has been kept "
                                            "as \"%2\"; a new price history has been started.")
                    .arg(file, platform::NativePath(aside));
        } catch (const platform::IoError& e) {
            outcome.result = Result::Failed;
            outcome.failure = {PriceHistoryFailure::Kind::CannotOpen, QString::fromLocal8Bit(e.what())};
            return outcome;
        }
        QString why;
        // Its result is not looked at here; the next round's open decides.
        makeEmptyFile(m_path, why);
    }
    // Reached only when the replacement file could not be read either.
    outcome.result = Result::Failed;
    outcome.failure = {
        PriceHistoryFailure::Kind::CannotOpen,
        QCoreApplication::translate("PriceHistory", "The price history \"%1\" cannot be started anew.").arg(file)};
    return outcome;
}

PriceHistoryFailure PriceHistory::prepareSchema()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // A kill loses at most the transaction under way; the log keeps the rest.
    if (!run(query, QStringLiteral("PRAGMA synchronous=NORMAL")) || !run(query, QStringLiteral("PRAGMA user_version")))
        return failureOf(query.lastError(), m_path, "read");
    // A new file has user_version 0, so 0 means nothing has been made yet.
    const int version = query.next() ? query.value(0).toInt() : 0;
    if (version >= kSchemaVersion)
        return {};
    // IMMEDIATE takes the write lock before the first change, so the schema and its version are
    // written as one transaction.
    if (!run(query, QStringLiteral("BEGIN IMMEDIATE")))
        return failureOf(query.lastError(), m_path, "prepared");
    // A file of an earlier version gets what it lacks; a new one is made whole below.
    if (version > 0) {
        // An upgrade runs only for files below its version; a version-1 file runs all four.
        for (const auto& [since, statement] : kUpgrades) {
            if (version >= since)
                continue;
            if (!run(query, QString::fromLatin1(statement))) {
                const PriceHistoryFailure failure = failureOf(query.lastError(), m_path, "prepared");
                // Each error path rolls back, so a half-made schema never stays and user_version
                // keeps its old value.
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                return failure;
            }
        }
    }
    // This runs on upgraded files too, adding whatever tables, indexes or view are still missing.
    for (const char* statement : kSchema) {
        if (!run(query, QString::fromLatin1(statement))) {
            const PriceHistoryFailure failure = failureOf(query.lastError(), m_path, "prepared");
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return failure;
        }
    }
    // The version is set inside the transaction, so it changes only if COMMIT succeeds.
    if (!run(query, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)) ||
        !run(query, QStringLiteral("COMMIT"))) {
        const PriceHistoryFailure failure = failureOf(query.lastError(), m_path, "prepared");
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return failure;
    }
    return {};
}

PriceHistoryFailure PriceHistory::record(const QList<PriceSample>& samples, OpenOutcome* opened)
{
    if (!m_open) {
        const OpenOutcome outcome = open();
        // The open outcome is passed on when asked for, so a caller can show the message of a
        // Replaced file.
        if (opened)
            *opened = outcome;
        if (outcome.result == OpenOutcome::Result::Failed)
            return outcome.failure;
    }

    // One row per product: of several samples of it the last counts.
    QList<PriceSample> latest;
    // Maps store and asin to a place in `latest`; a repeat overwrites that place and the order of
    // first appearance is kept.
    QHash<QPair<QString, QString>, qsizetype> at;
    for (const PriceSample& sample : samples) {
        const auto key = qMakePair(sample.store, sample.asin);
        const auto found = at.constFind(key);
        if (found != at.constEnd()) {
            latest[*found] = sample;
        } else {
            at.insert(key, latest.size());
            latest.append(sample);
        }
    }

    // One time serves the whole fetch: every new row and every extension gets the same second.
    const qint64 when = now().toSecsSinceEpoch();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery control(db);
    // The write lock is taken before the last rows are read, so another connection cannot change
    // them during this fetch.
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE")))
        return failureOf(control.lastError(), m_path, "written");

    // A product met before costs one write at most: unchanged prices are
    // extended together at the end.
    QSqlQuery find(db);
    QSqlQuery addProduct(db);
    QSqlQuery add(db);
    find.setForwardOnly(true);
    // find gives the product id and its sample with the highest id, or a null sample when the
    // product has none.
    bool ok = find.prepare(QStringLiteral("SELECT p.id, s.id, s.price, s.currency FROM products p"
                                          " LEFT JOIN samples s ON s.id = (SELECT MAX(id) FROM samples"
                                          " WHERE product = p.id) WHERE p.store = ? AND p.asin = ?")) &&
              addProduct.prepare(QStringLiteral("INSERT INTO products (store, asin) VALUES (?, ?)")) &&
              add.prepare(QStringLiteral(
                  "INSERT INTO samples (product, price, currency, first_seen, last_seen) VALUES (?, ?, ?, ?, ?)"));
    QSqlError error = ok ? QSqlError() : db.lastError();
    // Staged rows reach the cache only after COMMIT, so a fetch that is rolled back leaves the
    // cache as it was.
    QHash<ProductKey, LastRow> staged;
    QList<qint64> unchanged;
    for (const PriceSample& sample : std::as_const(latest)) {
        if (!ok)
            break;
        const ProductKey key(sample.store, sample.asin);
        LastRow last;
        // The cache spares the lookup for products this object has already written.
        if (const auto known = m_lastRows.constFind(key); known != m_lastRows.constEnd()) {
            last = *known;
        } else {
            find.bindValue(0, sample.store);
            find.bindValue(1, sample.asin);
            if (!find.exec()) {
                error = find.lastError();
                break;
            }
            if (find.next()) {
                last.product = find.value(0).toLongLong();
                if (!find.value(1).isNull()) {
                    last.row = find.value(1).toLongLong();
                    last.amount = find.value(2).toLongLong();
                    last.currency = find.value(3).toString();
                }
            }
            // finish releases find's result before the other statements write.
            find.finish();
        }
        // A negative product after the lookup means neither the cache nor the file knew it.
        if (last.product < 0) {
            addProduct.bindValue(0, sample.store);
            addProduct.bindValue(1, sample.asin);
            if (!addProduct.exec()) {
                error = addProduct.lastError();
                break;
            }
            last.product = addProduct.lastInsertId().toLongLong();
        }
        // With the same amount and currency as the newest row, only its last_seen moves, in the
        // UPDATE below. A change of currency alone starts a new row.
        if (last.row >= 0 && last.amount == sample.amount && last.currency == sample.currency) {
            unchanged.append(last.row);
        } else {
            add.bindValue(0, last.product);
            add.bindValue(1, sample.amount);
            add.bindValue(2, sample.currency);
            // A new row starts and ends at this fetch; later unchanged fetches extend it.
            add.bindValue(3, when);
            add.bindValue(4, when);
            if (!add.exec()) {
                error = add.lastError();
                break;
            }
            // The new row is the product's last row for the rest of this call and, after commit,
            // in the cache.
            last.row = add.lastInsertId().toLongLong();
            last.amount = sample.amount;
            last.currency = sample.currency;
        }
        staged.insert(key, last);
    }

    // A row that is not there any more (the file was changed from outside)
    // is not extended; what this object knows is then read afresh.
    bool inStep = true;
    // Ids go in batches of 500, so each UPDATE binds at most 501 parameters; SQLite limits the
    // number of bound parameters per statement.
    constexpr qsizetype kPerStatement = 500;
    for (qsizetype first = 0; !error.isValid() && first < unchanged.size(); first += kPerStatement) {
        const qsizetype count = std::min(kPerStatement, unchanged.size() - first);
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < count; ++i)
            marks += QStringLiteral(", ?");
        QSqlQuery extend(db);
        if (!extend.prepare(QStringLiteral("UPDATE samples SET last_seen = ? WHERE id IN (%1)").arg(marks))) {
            error = extend.lastError();
            break;
        }
        extend.bindValue(0, when);
        for (qsizetype i = 0; i < count; ++i)
            extend.bindValue(int(i + 1), unchanged.at(first + i));
        if (!extend.exec())
            error = extend.lastError();
        else if (extend.numRowsAffected() != count)
            inStep = false;
    }

    if (!error.isValid())
        error = thinOldRows(db, when);

    // If COMMIT fails, control falls through to the rollback below with the control query's error.
    if (!error.isValid() && run(control, QStringLiteral("COMMIT"))) {
        if (!inStep) {
            // Clearing the cache makes the next fetch read each product's last row from the file.
            m_lastRows.clear();
        } else {
            for (auto it = staged.cbegin(); it != staged.cend(); ++it)
                m_lastRows.insert(it.key(), it.value());
        }
        return {};
    }
    if (!error.isValid())
        error = control.lastError();
    // Nothing of this fetch stays; the file is as the last fetch left it.
    find.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return failureOf(error, m_path, "written");
}

namespace {

// Rows come in id order. A failing prepare or exec gives an empty list, with no error passed on.
QList<PriceSpan> spansOf(const QSqlDatabase& db, const QString& store, const QString& asin)
{
    QList<PriceSpan> spans;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT s.price, s.currency, s.first_seen, s.last_seen FROM samples s"
                                      " JOIN products p ON p.id = s.product"
                                      " WHERE p.store = ? AND p.asin = ? ORDER BY s.id")))
        return spans;
    query.bindValue(0, store);
    query.bindValue(1, asin);
    if (!query.exec())
        return spans;
    while (query.next()) {
        PriceSpan span;
        span.amount = query.value(0).toLongLong();
        span.currency = query.value(1).toString();
        // Times are stored as epoch seconds and read back as UTC.
        span.firstSeen = QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
        span.lastSeen = QDateTime::fromSecsSinceEpoch(query.value(3).toLongLong(), Qt::UTC);
        spans.append(span);
    }
    return spans;
}

} // namespace

QList<PriceSpan> PriceHistory::history(const QString& store, const QString& asin) const
{
    // A closed history reads as empty; this does not open the file.
    if (!m_open)
        return {};
    return spansOf(QSqlDatabase::database(m_connection, false), store, asin);
}

// Reads another file without this object's connection: it is opened read-only with a one-second
// busy wait under a fresh name, then removed.
QList<PriceSpan> PriceHistory::read(const QString& path, const QString& store, const QString& asin)
{
    // A path that is no regular file gives an empty list at once.
    if (!QFileInfo(path).isFile())
        return {};
    const QString name = nextConnectionName();
    QList<PriceSpan> spans;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open())
            spans = spansOf(db, store, asin);
        // The handle leaves scope before removeDatabase, as Qt requires.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return spans;
}

namespace {

QVariant optional(const std::optional<qint64>& value)
{
    // An absent value becomes a null of the column's type, so SQL receives NULL.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant optional(const std::optional<int>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

namespace {

QList<PriceWatch> watchesIn(const QSqlDatabase& db)
{
    QList<PriceWatch> found;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A file of the first version, read before the recorder has brought it
    // up to date, has no history marks: they read as none.
    const QString history = QStringLiteral(", w.lowest, w.below_average, w.lowest_announced, w.average_announced");
    const auto select = [&](const QString& more) {
        return query.exec(QStringLiteral("SELECT p.store, p.asin, w.started, w.start_price, w.currency, w.target_price,"
                                         " w.drop_percent, w.back_in_stock, w.announced, w.unavailable%1"
                                         " FROM watches w JOIN products p ON p.id = w.product ORDER BY w.started, p.id")
                              .arg(more));
    };
    // The query is tried first with the version-2 columns. If it fails, they are left off and the
    // marks keep their defaults.
    const bool marks = select(history);
    if (!marks && !select(QString()))
        return found;
    while (query.next()) {
        PriceWatch watch;
        watch.store = query.value(0).toString();
        watch.asin = query.value(1).toString();
        watch.started = QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
        if (!query.value(3).isNull())
            watch.startPrice = query.value(3).toLongLong();
        watch.currency = query.value(4).toString();
        if (!query.value(5).isNull())
            watch.targetPrice = query.value(5).toLongLong();
        if (!query.value(6).isNull())
            watch.dropPercent = query.value(6).toInt();
        watch.backInStock = query.value(7).toBool();
        watch.announced = query.value(8).toBool();
        watch.unavailable = query.value(9).toBool();
        if (!marks) {
            found.append(watch);
            continue;
        }
        const int lowest = query.value(10).toInt();
        // A stored number outside the enum's range reads as None.
        watch.lowest = lowest >= 0 && lowest <= int(LowestSpan::Ever) ? LowestSpan(lowest) : LowestSpan::None;
        if (!query.value(11).isNull())
            watch.belowAveragePercent = query.value(11).toInt();
        watch.lowestAnnounced = query.value(12).toBool();
        watch.averageAnnounced = query.value(13).toBool();
        found.append(watch);
    }
    return found;
}

} // namespace

QList<PriceWatch> PriceHistory::watches() const
{
    if (!m_open)
        return {};
    return watchesIn(QSqlDatabase::database(m_connection, false));
}

QList<PriceWatch> PriceHistory::readWatches(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    const QString name = nextConnectionName();
    QList<PriceWatch> found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open())
            found = watchesIn(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

PriceHistoryFailure PriceHistory::saveWatch(const PriceWatch& watch)
{
    if (!m_open) {
        const OpenOutcome outcome = open();
        if (outcome.result == OpenOutcome::Result::Failed)
            return outcome.failure;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery control(db);
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE")))
        return failureOf(control.lastError(), m_path, "written");
    QSqlQuery product(db);
    QSqlQuery save(db);
    QSqlError error;
    // OR IGNORE makes sure the product row exists without failing when it is already there.
    if (!product.prepare(QStringLiteral("INSERT OR IGNORE INTO products (store, asin) VALUES (?, ?)"))) {
        error = product.lastError();
    } else {
        product.bindValue(0, watch.store);
        product.bindValue(1, watch.asin);
        if (!product.exec())
            error = product.lastError();
    }
    // watches is keyed by product, so a product has at most one watch and saving again replaces
    // it. The SELECT finds the product id by store and asin, so the id need not be read first.
    if (!error.isValid() &&
        !save.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO watches (product, started, start_price, currency, target_price, drop_percent,"
            " back_in_stock, announced, unavailable, lowest, below_average, lowest_announced, average_announced)"
            " SELECT id, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM products WHERE store = ? AND asin = ?")))
        error = save.lastError();
    if (!error.isValid()) {
        // The order follows the placeholders: twelve watch values, then store and asin for the
        // WHERE.
        const QVariantList values{watch.started.toSecsSinceEpoch(),
                                  optional(watch.startPrice),
                                  watch.currency,
                                  optional(watch.targetPrice),
                                  optional(watch.dropPercent),
                                  int(watch.backInStock),
                                  int(watch.announced),
                                  int(watch.unavailable),
                                  int(watch.lowest),
                                  optional(watch.belowAveragePercent),
                                  int(watch.lowestAnnounced),
                                  int(watch.averageAnnounced),
                                  watch.store,
                                  watch.asin};
        for (int i = 0; i < values.size(); ++i)
            save.bindValue(i, values.at(i));
        if (!save.exec())
            error = save.lastError();
    }
    if (!error.isValid() && run(control, QStringLiteral("COMMIT")))
        return {};
    if (!error.isValid())
        error = control.lastError();
    // A rollback also undoes a product row added for this watch.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return failureOf(error, m_path, "written");
}

PriceHistoryFailure PriceHistory::removeWatch(const QString& store, const QString& asin)
{
    if (!m_open) {
        const OpenOutcome outcome = open();
        if (outcome.result == OpenOutcome::Result::Failed)
            return outcome.failure;
    }
    // This is a single statement with no explicit transaction; a product with no watch removes
    // nothing and still succeeds.
    QSqlQuery remove(QSqlDatabase::database(m_connection, false));
    if (!remove.prepare(QStringLiteral(
            "DELETE FROM watches WHERE product IN (SELECT id FROM products WHERE store = ? AND asin = ?)")))
        return failureOf(remove.lastError(), m_path, "written");
    remove.bindValue(0, store);
    remove.bindValue(1, asin);
    if (!remove.exec())
        return failureOf(remove.lastError(), m_path, "written");
    return {};
}

} // namespace quobex
