/*
 * Checks an account against the store's current API with one small keyword search at the first
 * store it reaches, and turns the outcome into a result with a sentence for people. It builds a
 * client for that store's region for this call only, sends searchItems and reads the reply. A
 * NotFound reply still counts as a working credential. A failure of the call or of reading the
 * reply is kept together with its description.
 */
#include "quobex/core/connect/creators/ConnectionTest.h"

#include "quobex/core/connect/creators/CreatorsItems.h"
#include "quobex/core/connect/creators/CreatorsRequests.h"

#include <QCoreApplication>

namespace quobex::connect {

ConnectionTestResult TestConnection(const CreatorsAccount& account, const Endpoints& endpoints, Transport transport,
                                    Clock clock)
{
    ConnectionTestResult result;
    // The first store the account reaches wins; the loop order is the one the header documents.
    for (Store s : {Store::US, Store::CA, Store::UK, Store::DE, Store::FR, Store::JP}) {
        if (account.reaches(s)) {
            result.store = s;
            break;
        }
    }
    // No store reached: nothing is sent, result.store stays empty and no failure is set.
    if (!result.store) {
        result.text = QCoreApplication::translate(
            "ConnectionTest", "Nothing to test: give a region its ID, secret and version, and one of its "
                              "stores a partner tag.");
        return result;
    }
    const Store store = *result.store;
    const Credential& credential = account.credential(InfoOf(store).region);
    // The client lives only for this call; transport and clock are moved into it.
    CreatorsClient client(credential, endpoints.creatorsApi, TokenUrlOf(credential, endpoints.creatorsTokenUrl),
                          std::move(transport), std::move(clock));
    SearchRequest request;
    request.partnerTag = account.partnerTag(store);
    request.marketplace = QByteArray(InfoOf(store).marketplace);
    request.keywords = QString::fromLatin1(kTestKeywords);
    request.searchIndex = "All";
    request.itemCount = kTestItemCount;
    // Only what the documentation names: a store that refuses the SDKs' own
    // resources must not make the credential look refused.
    request.unconfirmedResources = false;
    const CreatorsReply reply = client.call("searchItems", request.marketplace, SearchItemsBody(request));
    const QString where = QString::fromLatin1(request.marketplace);
    // NotFound is reported as an answer, not a failure: failure stays unset and products stays 0.
    if (reply.failure.kind == CreatorsFailure::Kind::NotFound) {
        result.text = QCoreApplication::translate("ConnectionTest",
                                                  "%1 answered: the credential works; the test search found nothing.")
                          .arg(where);
        return result;
    }
    if (reply.failure.failed()) {
        result.failure = reply.failure;
        result.text = where + QStringLiteral(": ") + reply.failure.describe();
        return result;
    }
    const ItemsReading reading = ReadItemsReply(reply.body, request.partnerTag, endpoints);
    // A reply that arrived but could not be read still fails the test, so the credential is not
    // reported as working.
    if (reading.failure.failed()) {
        result.failure = reading.failure;
        result.text = where + QStringLiteral(": ") + reading.failure.describe();
        return result;
    }
    // The number of items read from the reply, which the sentence below reports.
    result.products = int(reading.items.size());
    result.text = QCoreApplication::translate("ConnectionTest",
                                              "%1 answered: the credential works; the test search found %2 product(s).")
                      .arg(where)
                      .arg(result.products);
    return result;
}

} // namespace quobex::connect
