// A web-service reply as the fetch reads it: parsed, every Item read into a
// record with its HTML fragments, and merged into the alert tree, once as a
// keyword search (twice, so the second merge meets the products of the
// first, and its offers are weighed against a value filter) and once as a
// built-in list with its item lookups. The same bytes
// answer every request.

#include "fuzz/FuzzMain.h"
#include "platform/Errors.h"
#include "quobex/core/engine/FetchMerge.h"
#include "quobex/core/engine/FetchSession.h"
#include "quobex/core/files/AlertFilters.h"
#include "quobex/core/model/AlertTree.h"

#include <cstddef>
#include <cstdint>

namespace {

quobex::Endpoints endpoints()
{
    return quobex::Endpoints::loopback("127.0.0.1:9", "127.0.0.1:9");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char*>(data), qsizetype(size));
    quobex::AlertTree tree;
    QList<QByteArray> newTitles;
    // The alert has a value filter, so every offer the reply shows is read
    // as numbers and weighed.
    quobex::AlertFilters filters;
    quobex::ValueFilter filter;
    filter.maxPrice = 5000;
    filter.minSavingPercent = 10;
    filter.minRatingTenths = 30;
    filters.set({QStringLiteral("Books"), QStringLiteral("harry potter"), QStringLiteral("U.S.A.")}, filter);
    quobex::FetchData fetched;
    fetched.tree = &tree;
    fetched.newTitles = &newTitles;
    fetched.filters = &filters;
    quobex::FetchSession session(endpoints());
    session.setFetcher([&reply](const QByteArray&) { return reply; });
    // Each operation as a fetch runs it: on a snapshot of the tree, its
    // result then applied to the tree.
    const auto run = [&](const auto& operation) {
        quobex::FetchMerge merge(fetched);
        session.setSnapshot(merge.snapshot());
        try {
            merge.apply(operation());
        } catch (const platform::XmlError&) {
            // An unusable reply fails its own alert only.
        }
    };
    for (int pass = 0; pass < 2; ++pass)
        run([&] { return session.SearchKeywordAlert("Books", "harry potter", "U.S.A."); });
    // One built-in list (they differ only in their request), with the
    // lookup of each of its new entries.
    const QList<quobex::FetchSession::ListRow> lists = quobex::FetchSession::builtInLists();
    run([&] { return session.FetchList(lists.first(), true); });
    tree.TrimAndRecount(5);
    return 0;
}
