#pragma once

#include "standin/Catalogue.h"
#include "standin/StoreService.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace standin {

// The store's current product API over the catalogue, as its documentation
// describes it: tokens at "/auth/o2/token" in both styles (2.x: a form with
// scope creatorsapi/default, 3.x: JSON with scope creatorsapi::default),
// and POST /catalog/v1/searchItems, getItems and getBrowseNodes with the
// documented checks, reply shapes and error bodies: a search index its store
// does not list, a search without keywords (or actor, artist, author, brand,
// title), a resource the documentation does not name (the SDKs' own are
// taken unless refuseUnconfirmedResources), more than 10 ids or items, each
// a 400 ValidationException naming the field. Tokens expire after
// `tokenLifetimeS`; every `throttleEvery`-th operation is answered with a
// 429 that asks for a one-second wait.
class CreatorsService {
public:
    struct Options {
        QByteArray clientId = "standin-client";
        QByteArray clientSecret = "standin-secret";
        int tokenLifetimeS = 600;
        int throttleEvery = 13; // 0: never
        // Refuses the resources only the official SDKs name
        // (customerReviews.*, images.*.highRes), as a store might.
        bool refuseUnconfirmedResources = false;
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QByteArray authorization;
        QByteArray marketplace; // x-marketplace
        QByteArray body;
    };

    explicit CreatorsService(const Catalogue& catalogue);
    CreatorsService(const Catalogue& catalogue, Options options);

    // `nowMs`: a monotonic time for the tokens' lifetimes.
    HttpReply answer(const Request& request, qint64 nowMs, int elapsedMinutes);

    // The store of a marketplace ("www.amazon.de"); false for any other.
    static bool storeOfMarketplace(const QByteArray& marketplace, Store* store);

private:
    HttpReply token(const Request& request, qint64 nowMs);
    HttpReply operation(const Request& request, qint64 nowMs, int elapsedMinutes);

    const Catalogue& m_catalogue;
    Options m_options;
    std::mutex m_mutex;
    struct Token {
        qint64 expiresMs = 0;
        int major = 2;
    };
    QHash<QByteArray, Token> m_tokens;
    int m_issued = 0;
    int m_operations = 0;
};

} // namespace standin
