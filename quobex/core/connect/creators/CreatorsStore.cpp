/*
 * Turns the connection's readings into the StoreReply and CheckFailure that a check uses.
 * searchKeywords and lookUp take the localization's route and ask the connection. They then either
 * map its failure through CheckFailureOf or turn its items into found products and price entries
 * through replyOf. Both expect the localization to have a route, because the optional route is
 * dereferenced as it is. readList asks nothing and returns only a note; notes on a substituted
 * search index travel with the reply.
 */
#include "quobex/core/connect/creators/CreatorsStore.h"

#include "platform/CodePage.h"

namespace quobex::connect {

namespace {

// The reading's products, whole, and their prices for the store of `localization`.
StoreReply replyOf(const ItemsReading& reading, const QByteArray& localization)
{
    StoreReply reply;
    // Relies on items and offers being aligned by index. A price entry is made only for a product
    // with a parsed price, under the localization converted to text.
    for (qsizetype i = 0; i < reading.items.size(); ++i) {
        FoundProduct product;
        product.record = reading.items[i];
        product.offer = reading.offers[i];
        product.read = true;
        if (product.offer.price && !product.record.ASIN.isEmpty())
            reply.prices.append({product.record.ASIN, platform::CodePage::toUnicode(localization), *product.offer.price,
                                 product.offer.currency});
        reply.products.append(std::move(product));
    }
    return reply;
}

} // namespace

CheckFailure CheckFailureOf(const CreatorsFailure& f)
{
    using Kind = CreatorsFailure::Kind;
    CheckFailure failure;
    // None and NotFound give no failure, so a search that matched nothing reads as an empty
    // success. Connection-level kinds keep the message as it is. A silent sign-in folds into
    // NoAnswer and OutOfTime into TimedOut, each with a prefix. Every other kind becomes a
    // ServiceError with its HTTP status.
    switch (f.kind) {
    case Kind::None:
    case Kind::NotFound:
        return failure;
    case Kind::NoAnswer:
        failure.kind = CheckFailure::Kind::NoAnswer;
        failure.message = f.message;
        return failure;
    case Kind::TimedOut:
        failure.kind = CheckFailure::Kind::TimedOut;
        failure.message = f.message;
        return failure;
    case Kind::Unparseable:
        failure.kind = CheckFailure::Kind::Unparseable;
        failure.message = f.message;
        return failure;
    case Kind::SignInNoAnswer:
        failure.kind = CheckFailure::Kind::NoAnswer;
        failure.message = QStringLiteral("the store's sign-in did not answer") +
                          (f.message.isEmpty() ? QString() : QStringLiteral(" - ") + f.message);
        return failure;
    case Kind::OutOfTime:
        failure.kind = CheckFailure::Kind::TimedOut;
        failure.message = QStringLiteral("the check ran out of time - ") + f.message;
        return failure;
    default:
        break;
    }
    // The store's words, then what they mean where they do not say it.
    failure.kind = CheckFailure::Kind::ServiceError;
    failure.httpStatus = f.httpStatus;
    QString words = f.message;
    // The reason follows in parentheses: message "Denied" with reason "AssociateNotEligible" gives
    // "Denied (AssociateNotEligible)"; a reason alone gives "(AssociateNotEligible)".
    if (!f.reason.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + f.reason + QLatin1Char(')');
    switch (f.kind) {
    case Kind::NotEligible:
        // What it means is told once in a run (NotEligibleNote), not in every check.
        if (words.isEmpty())
            words = QStringLiteral("the account is not eligible");
        break;
    case Kind::Throttled:
        words = QStringLiteral("throttled: the store kept asking for fewer requests") +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    case Kind::TokenRefused:
        words = QStringLiteral("the store did not accept the credential") +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    case Kind::SignInThrottled:
        words = QStringLiteral("the store's sign-in asked to slow down") +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    case Kind::SignInError:
        words = QStringLiteral("the store's sign-in had an error of its own (HTTP status %1)").arg(f.httpStatus) +
                (words.isEmpty() ? QString() : QStringLiteral(" - ") + words);
        break;
    // Unauthorized, Refused and ServerError keep the store's words, or with none "HTTP status 500"
    // and the like.
    default:
        if (words.isEmpty())
            words = QStringLiteral("HTTP status %1").arg(f.httpStatus);
        break;
    }
    failure.message = words;
    return failure;
}

QString SearchNote(Store store, const SearchIndexChoice& choice)
{
    // A note is made only when SearchIndexIn had to search another index than the one wanted.
    if (choice.lacking.isEmpty())
        return {};
    return QStringLiteral("The %1 store has no %2 search index: this alert searches %3 there.")
        .arg(QString::fromLatin1(InfoOf(store).displayName), QString::fromLatin1(choice.lacking),
             QString::fromLatin1(choice.index));
}

QString NoSuchListNote(const QString& groupName)
{
    // Any group other than NewReleases is named a top-seller list.
    const QString what =
        ResponseGroupOf(groupName) == "NewReleases" ? QStringLiteral("new-release") : QStringLiteral("top-seller");
    return QStringLiteral("This store's product API offers no %1 list, so none is asked for.").arg(what);
}

StoreReply CreatorsStore::searchKeywords(const QByteArray& itemType, const QByteArray& keyword,
                                         const QByteArray& localization, const ProductWanted&)
{
    const CreatorsConnection::Route route = *m_connection->route(localization);
    const SearchIndexChoice choice = SearchIndexIn(route.store, itemType);
    const ItemsReading reading =
        m_connection->searchKeywords(route, choice.index, platform::CodePage::toUnicode(keyword));
    StoreReply reply;
    if (reading.failure.failed())
        reply.failure = CheckFailureOf(reading.failure);
    else
        reply = replyOf(reading, localization);
    // The note is set after either branch, so it also reaches the user when the search failed.
    reply.note = SearchNote(route.store, choice);
    return reply;
}

StoreReply CreatorsStore::readList(const ListRequest& list, const ProductIsNew&)
{
    // The API has neither list: getBrowseNodes names a node's ancestors and
    // children only, and searchItems refuses a search without keywords (or
    // actor, artist, author, brand, title). A search of our own choosing
    // would pass off other products as the store's list.
    StoreReply reply;
    reply.note = NoSuchListNote(list.groupName);
    return reply;
}

StoreReply CreatorsStore::lookUp(const QByteArray& localization, const QStringList& asins)
{
    QList<QByteArray> ids;
    for (const QString& asin : asins)
        ids.append(platform::CodePage::fromUnicode(asin));
    // Each ASIN is converted through the code page before the request, and getItems itself sends
    // at most kMaxItemIds of them.
    const ItemsReading reading = m_connection->getItems(*m_connection->route(localization), ids);
    StoreReply reply;
    if (reading.failure.failed()) {
        reply.failure = CheckFailureOf(reading.failure);
        // NotFound maps to no failure, so a lookup whose ASINs are all unknown does not return
        // here; it goes on and reports them as missing.
        if (reply.failure.failed())
            return reply;
    }
    // Each product asked for counts once; one the store did not return fails
    // the lookup with the store's words.
    QStringList missing = asins;
    StoreReply found = replyOf(reading, localization);
    for (FoundProduct& product : found.products) {
        if (!missing.removeAll(product.record.ASIN))
            continue; // not asked for
        if (product.offer.price)
            reply.prices.append({product.record.ASIN, platform::CodePage::toUnicode(localization), *product.offer.price,
                                 product.offer.currency});
        reply.products.append(std::move(product));
    }
    // The ASINs still missing, with the reply's partial errors joined by "; ", decide the reply's
    // failure through missingProducts.
    reply.failure = missingProducts(missing, reading.errors.join(QStringLiteral("; ")));
    return reply;
}

} // namespace quobex::connect
