/*
 * Keeps a price history per product in an SQLite file: each product, keyed by store and asin, has
 * rows of a price and currency with the first and last time that price was seen. openDatabase
 * makes the folder and file with owner-only modes, opens a uniquely named Qt connection in WAL
 * mode and checks the file; one that is no database or is damaged is moved aside and a new one
 * started, and prepareSchema creates the tables once per schema version. record opens lazily,
 * merges each fetch into the rows in one transaction and thins old rows; history reads them back.
 * SQLite errors become PriceHistoryFailure values through failureOf.
 */
#include "quobex/prices/PriceHistory.h"

#include "platform/Errors.h"
#include "platform/SpecialFolders.h"
#include "quobex/store/ItemsFile.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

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

// Stored in the file's user_version; a file below it gets every kSchema statement, a file at or
// above it none.
constexpr int kSchemaVersion = 1;

// Each statement uses IF NOT EXISTS, so running them on a file that already has some of the tables
// does not fail. The price_history view shows the stored epoch seconds as readable times.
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
    " announced INTEGER NOT NULL DEFAULT 0)",
    "CREATE VIEW IF NOT EXISTS price_history AS"
    " SELECT p.store, p.asin, s.price, s.currency,"
    " datetime(s.first_seen, 'unixepoch') AS first_seen,"
    " datetime(s.last_seen, 'unixepoch') AS last_seen"
    " FROM samples s JOIN products p ON p.id = s.product",
};

// The native code is SQLite's extended result code, whose low byte is the primary code the
// constants compare against: 1034 & 0xff gives 10, an I/O error. A native code that is not a
// number gives -1, which matches none of them.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Only these two codes make openDatabase move the file aside; every other error is reported with
// the file left in place.
bool unreadable(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// The driver's own text is preferred; Qt's general text is used only when the driver gave none.
QString describe(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// The kind and message come from the primary code alone; `doing` fills only the message of the
// default case, e.g. "written" gives "could not be written: " and the SQLite text. An I/O error
// counts as DiskFull.
PriceHistoryFailure failureOf(const QSqlError& error, const QString& path, const char* doing)
{
    using Kind = PriceHistoryFailure::Kind;
    PriceHistoryFailure failure;
    const QString file = platform::NativePath(path);
    switch (primaryCode(error)) {
    case kSqliteFull:
        failure.kind = Kind::DiskFull;
        failure.message =
            QStringLiteral("The prices of this check could not be recorded in \"%1\": the disk is full.").arg(file);
        return failure;
    case kSqliteReadOnly:
        failure.kind = Kind::ReadOnly;
        failure.message =
            QStringLiteral("The prices of this check could not be recorded in \"%1\": the file or its folder cannot "
                           "be written.")
                .arg(file);
        return failure;
    case kSqliteCantOpen:
        failure.kind = Kind::CannotOpen;
        failure.message = QStringLiteral("The price history \"%1\" cannot be opened: %2.").arg(file, describe(error));
        return failure;
    case kSqliteIoError:
        // A write the system refused: out of room or quota as a rule.
        failure.kind = Kind::DiskFull;
        failure.message =
            QStringLiteral("The prices of this check could not be recorded in \"%1\": the disk refused the write "
                           "(%2).")
                .arg(file, describe(error));
        return failure;
    default:
        failure.kind = Kind::Other;
        failure.message = QStringLiteral("The price history \"%1\" could not be %2: %3.")
                              .arg(file, QLatin1String(doing), describe(error));
        return failure;
    }
}

// Qt keeps database connections by name for the whole process, so each PriceHistory takes its own
// from a process-wide atomic counter (quobex_prices_0, quobex_prices_1, ...) and two instances
// never share or remove each other's connection.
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

} // namespace

// Maps a localization name to a store code; any name not listed, the empty one included, falls
// back to "us".
QString storeOfLocalization(const QString& localization)
{
    if (localization == QLatin1String("Canada"))
        return QStringLiteral("ca");
    if (localization == QLatin1String("U.K."))
        return QStringLiteral("uk");
    if (localization == QLatin1String("Germany"))
        return QStringLiteral("de");
    if (localization == QLatin1String("France"))
        return QStringLiteral("fr");
    if (localization == QLatin1String("Japan"))
        return QStringLiteral("jp");
    return QStringLiteral("us");
}

// No file is touched here; the database is opened by the first open or record.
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
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// m_open is cleared first so that a later record opens the file again. The handle lives only in
// the inner scope, because Qt's removeDatabase expects no QSqlDatabase copy of the connection to
// be alive.
void PriceHistory::closeDatabase()
{
    m_open = false;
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
    // An open history returns the default outcome without touching the file again.
    if (m_open)
        return {};
    return openDatabase();
}

PriceHistory::OpenOutcome PriceHistory::openDatabase()
{
    using Result = OpenOutcome::Result;
    OpenOutcome outcome;
    const QString file = platform::NativePath(m_path);

    // The folder and the file are the user's alone; SQLite gives its log and
    // index files the mode of the database file.
    const QFileInfo info(m_path);
    if (!info.dir().exists()) {
        if (!QDir().mkpath(info.absolutePath())) {
            outcome.result = Result::Failed;
            outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                               QStringLiteral("The folder of the price history \"%1\" cannot be made.").arg(file)};
            return outcome;
        }
        // Only a folder made here gets owner-only rights; an existing folder keeps its own.
        QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!info.exists()) {
        // O_EXCL with mode 0600 makes the file owner-only from its first moment instead of
        // changing the mode afterwards.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means the file appeared between the check and this call; it is used as it is.
        if (fd < 0 && errno != EEXIST) {
            outcome.result = Result::Failed;
            outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                               QStringLiteral("The price history \"%1\" cannot be made: %2.")
                                   .arg(file, QString::fromLocal8Bit(strerror(errno)))};
            return outcome;
        }
        if (fd >= 0)
            ::close(fd);
    } else if ((info.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)) !=
               0) {
        // An existing file with any right beyond the owner's read and write is set back to owner
        // read and write.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // At most two rounds: the first may find the file unreadable and move it aside, the second
    // opens the new empty file. If the second also finds it unreadable, the loop ends and the
    // failure below is returned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            // Each QSqlDatabase copy stays inside a brace scope, so none is alive when
            // removeDatabase or closeDatabase drops the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_path);
            // Another connection's lock is waited on for up to 5000 ms before a statement fails as
            // busy.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            // An invalid database here means the QSQLITE driver could not be loaded; nothing is
            // opened, and the connection name is removed before returning.
            if (!db.isValid()) {
                outcome.result = Result::Failed;
                outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                                   QStringLiteral("The price history \"%1\" cannot be opened: Qt's SQLite driver "
                                                  "(Debian package libqt6sql6-sqlite) is missing.")
                                       .arg(file)};
            }
        }
        if (outcome.result == Result::Failed) {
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
        // Only a file that opened, switched to WAL and passed the check goes on to the schema; a
        // schema failure closes the connection so a later open starts over.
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
        // An error such as a full disk or a refused open is reported as it is: only a damaged file
        // or one that is no database is moved aside.
        if (!checkFailed && !unreadable(error)) {
            outcome.result = Result::Failed;
            outcome.failure = failureOf(error, m_path, "opened");
            return outcome;
        }
        if (attempt > 0)
            break;

        // Not a database, or a damaged one: kept under another name with its
        // log, so that nothing of it is lost and the new file starts clean
        // (a log left beside the new file would be replayed into it).
        try {
            // ItemsFile::moveAside renames the file and returns the new name; its -wal and -shm
            // files follow under that name plus their suffix, and one that cannot be renamed is
            // deleted.
            const QString aside = ItemsFile::moveAside(m_path, now().toLocalTime());
            for (const char* suffix : {"-wal", "-shm"}) {
                const QString part = m_path + QLatin1String(suffix);
                if (QFileInfo::exists(part) && !QFile::rename(part, aside + QLatin1String(suffix)))
                    QFile::remove(part);
            }
            outcome.result = Result::Replaced;
            outcome.keptAs = aside;
            outcome.message = QStringLiteral("The price history in \"%1\" could not be read. The file has been kept "
                                             "as \"%2\"; a new price history has been started.")
                                  .arg(file, platform::NativePath(aside));
        } catch (const platform::IoError& e) {
            outcome.result = Result::Failed;
            outcome.failure = {PriceHistoryFailure::Kind::CannotOpen, QString::fromLocal8Bit(e.what())};
            return outcome;
        }
        // The new empty file is created owner-only before the second round, as in the first
        // creation; a failure here shows up when the second round opens it.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    outcome.result = Result::Failed;
    outcome.failure = {PriceHistoryFailure::Kind::CannotOpen,
                       QStringLiteral("The price history \"%1\" cannot be started anew.").arg(file)};
    return outcome;
}

// Reads user_version, which is 0 in a new file, and returns at once when it is already
// kSchemaVersion or more. Otherwise every schema statement and the new version run in one
// IMMEDIATE transaction, so a file is never left with part of the schema and a version that claims
// all of it.
PriceHistoryFailure PriceHistory::prepareSchema()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // A kill loses at most the transaction under way; the log keeps the rest.
    if (!run(query, QStringLiteral("PRAGMA synchronous=NORMAL")) || !run(query, QStringLiteral("PRAGMA user_version")))
        return failureOf(query.lastError(), m_path, "read");
    const int version = query.next() ? query.value(0).toInt() : 0;
    if (version >= kSchemaVersion)
        return {};
    // BEGIN IMMEDIATE takes SQLite's write lock at the start, so a second writer waits under the
    // busy timeout instead of failing partway through.
    if (!run(query, QStringLiteral("BEGIN IMMEDIATE")))
        return failureOf(query.lastError(), m_path, "prepared");
    for (const char* statement : kSchema) {
        if (!run(query, QString::fromLatin1(statement))) {
            const PriceHistoryFailure failure = failureOf(query.lastError(), m_path, "prepared");
            // The failure is taken before the rollback so the message tells the statement that
            // failed, not the rollback.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return failure;
        }
    }
    // The version is raised inside the same transaction, so it is stored only together with the
    // tables.
    if (!run(query, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion)) ||
        !run(query, QStringLiteral("COMMIT"))) {
        const PriceHistoryFailure failure = failureOf(query.lastError(), m_path, "prepared");
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return failure;
    }
    return {};
}

// Opens the file on first use; `opened`, when given, receives the outcome only when an open was
// tried here, so a caller can show the message of a Replaced file. A failed open returns its
// failure and writes nothing.
PriceHistoryFailure PriceHistory::record(const QList<PriceSample>& samples, OpenOutcome* opened)
{
    if (!m_open) {
        const OpenOutcome outcome = open();
        if (opened)
            *opened = outcome;
        if (outcome.result == OpenOutcome::Result::Failed)
            return outcome.failure;
    }

    // One row per product: of several samples of it the last counts.
    QList<PriceSample> latest;
    // Maps each (store, asin) pair to its place in latest, keeping first-seen order but the last
    // value. Example: samples A at 10, B at 5, A at 12 give latest [A at 12, B at 5].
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

    // One timestamp, in whole seconds, for every row written or extended by this call and for the
    // thinning cutoff.
    const qint64 when = now().toSecsSinceEpoch();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery control(db);
    // All inserts, updates and the thinning run in one transaction, which the end of the method
    // either commits or rolls back.
    if (!run(control, QStringLiteral("BEGIN IMMEDIATE")))
        return failureOf(control.lastError(), m_path, "written");

    QSqlQuery addProduct(db);
    QSqlQuery findProduct(db);
    QSqlQuery lastRow(db);
    QSqlQuery extend(db);
    QSqlQuery add(db);
    // INSERT OR IGNORE followed by the SELECT yields the product's id whether the product is new
    // or already stored; UNIQUE (store, asin) makes the insert a no-op for a known one.
    bool ok = addProduct.prepare(QStringLiteral("INSERT OR IGNORE INTO products (store, asin) VALUES (?, ?)")) &&
              findProduct.prepare(QStringLiteral("SELECT id FROM products WHERE store = ? AND asin = ?")) &&
              lastRow.prepare(QStringLiteral(
                  "SELECT id, price, currency FROM samples WHERE product = ? ORDER BY id DESC LIMIT 1")) &&
              extend.prepare(QStringLiteral("UPDATE samples SET last_seen = ? WHERE id = ?")) &&
              add.prepare(QStringLiteral(
                  "INSERT INTO samples (product, price, currency, first_seen, last_seen) VALUES (?, ?, ?, ?, ?)"));
    // If any statement fails to prepare, the error is taken from the connection and the loop below
    // does nothing.
    QSqlError error = ok ? QSqlError() : db.lastError();
    for (const PriceSample& sample : std::as_const(latest)) {
        if (!ok)
            break;
        addProduct.bindValue(0, sample.store);
        addProduct.bindValue(1, sample.asin);
        findProduct.bindValue(0, sample.store);
        findProduct.bindValue(1, sample.asin);
        if (!addProduct.exec()) {
            error = addProduct.lastError();
            break;
        }
        if (!findProduct.exec() || !findProduct.next()) {
            error = findProduct.lastError();
            break;
        }
        const qint64 product = findProduct.value(0).toLongLong();
        // The SELECT is finished so its result is closed before the same prepared query is bound
        // and run for the next product.
        findProduct.finish();
        lastRow.bindValue(0, product);
        if (!lastRow.exec()) {
            error = lastRow.lastError();
            break;
        }
        // When the newest row of the product has the same price and currency, only its last_seen
        // moves to now; otherwise a new row starts with first_seen equal to last_seen. Example: a
        // row of 1999 EUR and a sample of 1999 EUR extend that row, a sample of 1899 EUR adds one.
        if (lastRow.next() && lastRow.value(1).toLongLong() == sample.amount &&
            lastRow.value(2).toString() == sample.currency) {
            extend.bindValue(0, when);
            extend.bindValue(1, lastRow.value(0).toLongLong());
            lastRow.finish();
            if (!extend.exec()) {
                error = extend.lastError();
                break;
            }
        } else {
            lastRow.finish();
            add.bindValue(0, product);
            add.bindValue(1, sample.amount);
            add.bindValue(2, sample.currency);
            add.bindValue(3, when);
            add.bindValue(4, when);
            if (!add.exec()) {
                error = add.lastError();
                break;
            }
        }
    }

    if (!error.isValid()) {
        // Old rows are thinned, not dropped: of every product's week more
        // than a year ago the row seen last stays.
        QSqlQuery thin(db);
        // Rows whose last_seen is older than the cutoff are grouped per product by last_seen
        // divided by kThinSpanSeconds, and each group keeps only its highest id. Example with a
        // span S: old rows of one product last seen at 3S+10 and 3S+500 fall in group 3 and only
        // the later-inserted one stays.
        const qint64 cutoff = when - kThinAfterSeconds;
        if (!thin.prepare(QStringLiteral("DELETE FROM samples WHERE last_seen < ? AND id NOT IN ("
                                         " SELECT MAX(id) FROM samples WHERE last_seen < ?"
                                         " GROUP BY product, last_seen / %1)")
                              .arg(kThinSpanSeconds))) {
            error = thin.lastError();
        } else {
            thin.bindValue(0, cutoff);
            thin.bindValue(1, cutoff);
            if (!thin.exec())
                error = thin.lastError();
        }
    }

    // Success is returned only after COMMIT; a failed commit takes its error from the control
    // query.
    if (!error.isValid() && run(control, QStringLiteral("COMMIT")))
        return {};
    if (!error.isValid())
        error = control.lastError();
    // Nothing of this fetch stays; the file is as the last fetch left it.
    addProduct.finish();
    findProduct.finish();
    lastRow.finish();
    // The prepared queries are finished first so no statement is still reading when a fresh query
    // rolls the transaction back.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return failureOf(error, m_path, "written");
}

// Returns the product's rows in the order they were inserted; a history that is not open, or any
// failing query, gives an empty list rather than an error.
QList<PriceSpan> PriceHistory::history(const QString& store, const QString& asin) const
{
    QList<PriceSpan> spans;
    if (!m_open)
        return spans;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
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
        // The stored epoch seconds are read back as UTC times, matching how record wrote them.
        span.firstSeen = QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
        span.lastSeen = QDateTime::fromSecsSinceEpoch(query.value(3).toLongLong(), Qt::UTC);
        spans.append(span);
    }
    return spans;
}

} // namespace quobex
