// A reply of the store's current product API as the client and the reader
// take it: as a token reply, as an operation's reply (200 and error bodies),
// and read into product records.

#include "fuzz/FuzzMain.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/CreatorsItems.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quobex::connect;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    quobex::Endpoints endpoints;
    endpoints.imageHost = "img.test";
    const ItemsReading reading = ReadItemsReply(bytes, "tag-21", endpoints);
    (void)reading;

    // The same bytes answer the token request first (as a 200) and then
    // the operation, once with each status the client branches on.
    qint64 now = 0;
    Clock clock{[&now] { return now; }, [&now](qint64 ms) { now += ms; }};
    int replies = 0;
    const int statuses[] = {200, 401, 429, 403, 404, 500};
    CreatorsClient client(
        Credential{"id", "secret", size % 2 ? "2.2" : "3.2"}, "http://api.test", "http://token.test",
        [&](const QByteArray& url, const platform::HttpClient::Headers&, const QByteArray&, qint64) {
            platform::HttpClient::Reply reply;
            reply.status = url.contains("token") ? 200 : statuses[replies++ % 6];
            reply.body = bytes;
            return reply;
        },
        clock);
    for (int i = 0; i < 3; ++i) {
        // Each call a check of its own: a token answer that fails is not
        // remembered past it, so every call reads the bytes again.
        client.beginCheck(0);
        (void)client.call("searchItems", "www.amazon.de", "{}").failure.describe();
    }
    return 0;
}
