#pragma once

#include "quobex/core/connect/StoreConnection.h"
#include "quobex/core/connect/creators/CreatorsConnection.h"

#include <memory>

namespace quobex::connect {

// The stores the current API routes, as one way to reach a store: its
// replies come whole, so every product is read, and a built-in list is the
// nearest search the API offers.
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

} // namespace quobex::connect
