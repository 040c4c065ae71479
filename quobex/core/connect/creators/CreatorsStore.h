#pragma once

#include "quobex/core/connect/StoreConnection.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"

#include <memory>

namespace quobex::connect {

// The stores the current API routes, as one way to reach a store: its
// replies come whole, so every product is read. A keyword alert searches the
// index its store has (SearchIndexIn); the API has no built-in lists.
class CreatorsStore : public StoreConnection {
public:
    explicit CreatorsStore(std::shared_ptr<CreatorsConnection> connection) : m_connection(std::move(connection)) {}

    bool serves(const QByteArray& localization) override { return m_connection->route(localization).has_value(); }
    StoreReply searchKeywords(const QByteArray& itemType, const QByteArray& keyword, const QByteArray& localization,
                              const ProductWanted& wanted) override;
    StoreReply readList(const ListRequest& list, const ProductIsNew& isNew) override;
    StoreReply lookUp(const QByteArray& localization, const QStringList& asins) override;

private:
    std::shared_ptr<CreatorsConnection> m_connection;
};

// A failure of the current API as a check's failure: the store's own words,
// and for a refused account what it needs.
CheckFailure CheckFailureOf(const CreatorsFailure& failure);

// What an alert's node says when its store lacks the item type's own index;
// empty when it has it.
QString SearchNote(Store store, const SearchIndexChoice& choice);
// What a built-in list's node says on a store reached through the API.
QString NoSuchListNote(const QString& groupName);

} // namespace quobex::connect
