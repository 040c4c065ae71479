#pragma once

#include "quobex/core/prices/PriceWatch.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace quobex {

// One price a fetch saw: a product of one store, its lowest new price in the
// currency's smallest unit (cents, pence, yen) and the currency's code.
struct PriceSample {
    QString store; // see storeOfLocalization()
    QString asin;
    qint64 amount = 0;
    QString currency;

    bool operator==(const PriceSample&) const = default;
};

// The short code of the store a localization's requests go to: "ca", "uk",
// "de", "fr", "jp", and "us" for every other name, as the requests resolve
// them. The same product has a price of its own in each store.
QString storeOfLocalization(const QString& localization);
// The localization whose requests go to `store`, as the alert lists name
// it; "U.S.A" for "us" and every unknown code.
QString localizationOfStore(const QString& store);

// Why the history could not be opened or a fetch's prices not recorded. The
// text is for people; the kind is what callers branch on.
struct PriceHistoryFailure {
    enum class Kind {
        None,
        CannotOpen, // the file or its folder cannot be opened or made (read-only, missing, not ours)
        DiskFull,   // no room left for the transaction
        ReadOnly,   // the file or its folder cannot be written
        Other,      // any other failure of the database
    };
    Kind kind = Kind::None;
    QString message;
    bool failed() const { return kind != Kind::None; }
};

// The price history: every price the fetches saw, in an SQLite database
// (`quobex_prices.sqlite` in the data folder) that a user can read with the
// sqlite3 program; README.md documents its tables.
//
// The file is written in write-ahead-log mode, one transaction per fetch, so
// a kill at any moment leaves it as it was before or after a whole fetch. A
// product gets at most one row per fetch; a price equal to the one its last
// row holds extends that row's last-seen time instead. Rows last seen more
// than a year ago are thinned to one per product and week.
//
// A file that is not a database or fails its check is kept aside under
// another name and a new one started (open() says so, naming both paths).
// A folder that cannot be written or a full disk fails the recording as a
// value; the file stays as it was.
//
// An object belongs to the thread that made it (Qt SQL's connections do).
class PriceHistory {
public:
    using Clock = std::function<QDateTime()>;

    // `path` is the database file; `clock` gives the time samples are
    // recorded with and the age thinning goes by (the current time when empty).
    explicit PriceHistory(QString path, Clock clock = {});
    ~PriceHistory();
    PriceHistory(const PriceHistory&) = delete;
    PriceHistory& operator=(const PriceHistory&) = delete;

    struct OpenOutcome {
        enum class Result {
            Opened,   // the file was there, or has been made
            Replaced, // the file could not be read and was kept aside; a new one has been made
            Failed,   // no database is open; `failure` says why
        };
        Result result = Result::Opened;
        QString message; // Replaced: which file was kept as which
        PriceHistoryFailure failure;
        QString keptAs; // Replaced: the path the unreadable file now has
    };

    // Opens the file, making it (and a missing folder) when needed. Safe to
    // call again: an open history stays as it is.
    OpenOutcome open();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }

    // Records the prices of one fetch in one transaction, opening the file
    // first when it is not open. Of several samples of the same product the
    // last counts. Afterwards rows past a year are thinned. A message from
    // opening (a file kept aside) comes back in `opened` when given.
    PriceHistoryFailure record(const QList<PriceSample>& samples, OpenOutcome* opened = nullptr);

    // The rows of one product, oldest first; empty when none or not open.
    QList<PriceSpan> history(const QString& store, const QString& asin) const;
    // The same from the file at `path`, through a read-only connection of
    // its own, on any thread: for showing a product beside the recorder.
    // Empty when the file is missing or cannot be read.
    static QList<PriceSpan> read(const QString& path, const QString& store, const QString& asin);

    // The watches, in the order they began; empty when none or not open.
    QList<PriceWatch> watches() const;
    // The same from the file at `path`, through a read-only connection of
    // its own; empty when the file is missing or cannot be read.
    static QList<PriceWatch> readWatches(const QString& path);
    // Adds the watch of its product, or replaces it (its state included).
    // Opens the file first when it is not open.
    PriceHistoryFailure saveWatch(const PriceWatch& watch);
    // Ends the watch of a product; none is no failure.
    PriceHistoryFailure removeWatch(const QString& store, const QString& asin);

    // Thinning: rows last seen this long ago or longer are kept one per week.
    static constexpr qint64 kThinAfterSeconds = 365LL * 24 * 3600;
    static constexpr qint64 kThinSpanSeconds = 7LL * 24 * 3600;

private:
    OpenOutcome openDatabase();
    PriceHistoryFailure prepareSchema();
    void closeDatabase();
    QDateTime now() const;

    // The number and the last row of each product recorded through this
    // object, so that a fetch reads the file only for the products it meets
    // first. Brought in step with the file after each commit; emptied when
    // the file is closed.
    struct LastRow {
        qint64 product = -1;
        qint64 row = -1; // none yet
        qint64 amount = 0;
        QString currency;
    };
    using ProductKey = QPair<QString, QString>; // store, ASIN

    QString m_path;
    Clock m_clock;
    QString m_connection;
    bool m_open = false;
    QHash<ProductKey, LastRow> m_lastRows;
};

} // namespace quobex
