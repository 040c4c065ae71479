// The HTTP client against a real loopback server.

#include "platform/Errors.h"
#include "platform/HttpClient.h"
#include "platform/Wait.h"
#include "tests/support/Fixtures.h"
#include "tests/support/LoopbackServer.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using platform::HttpClient;
using platform::HttpError;
using testsupport::LoopbackServer;

// Qt Test runs each private slot below as one test function. initTestCase registers every route on
// the single shared loopback server, and cleanupTestCase stops it. Because the server is shared,
// tests that inspect recorded requests call clearRequests() first, so that only their own requests
// are counted.
class TestHttp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void getReturnsTheWholeBody();
    void urlGoesOutByteForByte_data();
    void urlGoesOutByteForByte();
    void sendsUserAgentAndHeaders();
    void failures_data();
    void failures();
    void refusedConnectionFails();
    void controlBytesNeverReachTheWire();
    void inactivityTimesOut();
    void cookiesStayWithTheirClient();
    void followsRedirects();
    void httpsNeverRedirectsToHttp();
    void honoursTheProxyVariables();
    void downloadReportsProgress();
    void downloadFailsOnBrokenBody();
    void worksOnAWorkerAndStopsWhenAsked();
    void serverStoppedAtOnceEnds();
    void postSendsBodyAndHeaders();
    void postReturnsEveryStatusWithItsBody_data();
    void postReturnsEveryStatusWithItsBody();
    void postRefusesControlBytesInHeaders();
    void postKeepsTheSizeLimit();
    void getAfterPostIsAGet();

private:
    // Shared by all test functions. It records each request it receives, readable through
    // targets() and requests(), until clearRequests() empties the record.
    LoopbackServer m_server;
    // The fixture body served at /onca/xml. Tests compare the results of get() against it byte for
    // byte.
    QByteArray m_reply;
};

void TestHttp::initTestCase()
{
    // The /onca/xml handler captures this and reads m_reply when a request arrives. The fixture
    // only has to be loaded before start(), which comes after all the routes are registered.
    m_reply = testsupport::fixture(QStringLiteral("replies/ItemSearch-reply.xml"));
    auto& s = m_server.server();
    s.Get("/onca/xml", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(m_reply.toStdString(), "text/xml");
    });
    // Joins three request headers with '|' so that one comparison checks all of them. A header
    // that was not sent shows up as an empty field between the bars.
    s.Get("/echo-headers", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("User-Agent") + "|" + req.get_header_value("Accept") + "|" +
                            req.get_header_value("Cache-control"),
                        "text/plain");
    });
    // The status comes from the digits in the path: /status/503 gives 503. A body is still sent,
    // so a failure must come from the status code and not from a missing body.
    s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("<ItemSearchResponse><Items/></ItemSearchResponse>", "text/xml");
    });
    // For 302 a Location to /onca/xml is added. If the client followed it, a second target would
    // be recorded, and postReturnsEveryStatusWithItsBody checks that only one is.
    s.Post("/post/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        if (res.status == 302)
            res.set_header("Location", "/onca/xml");
        res.set_content("{\"status\":" + std::string(req.matches[1]) + "}", "application/json");
    });
    s.Post("/echo-body", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "application/octet-stream");
    });
    s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
        // The declared length is 1000, but only 9 bytes are written. The next call comes at offset
        // 9, returns false, and the connection ends short. The client must report this as
        // Kind::CutOff.
        res.set_content_provider(1000, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false; // the connection breaks after the first part
            sink.write("<partial>", 9);
            return true;
        });
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // Called at offsets 0, 10 and 20, each call writes 10 bytes. At offset 30 the provider
        // calls done(), so the body is "0123456789" three times, 30 bytes in all.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset < 30) {
                sink.write("0123456789", 10);
            } else {
                sink.done();
            }
            return true;
        });
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // A 1500 ms delay is longer than the 300 ms limits in inactivityTimesOut. It also outlasts
        // the 300 ms wait and the 1000 ms bound in worksOnAWorkerAndStopsWhenAsked.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    s.Get("/cookie/set", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "session=abc123; Path=/");
        res.set_content("set", "text/plain");
    });
    s.Get("/cookie/get", [](const httplib::Request& req, httplib::Response& res) {
        // Returns the Cookie header exactly as received. It is empty when the client sent none.
        res.set_content(req.get_header_value("Cookie"), "text/plain");
    });
    // Locations as a server may write them.
    s.Get("/redirect/absolute-path", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // Dot segments and percent escapes are kept in the Location. urlGoesOutByteForByte expects
        // the client's second request target to be exactly this text.
        res.set_header("Location", "/b/../c/%2E/onca%2Fxml?k=caf%E9+%7E");
    });
    s.Get("/dir/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        // This Location is relative. Resolved against /dir/redirect?x=1, it replaces the last
        // segment and the query, giving /dir/next%2E?q=1.
        res.set_header("Location", "next%2E?q=1");
    });
    s.Get("/cookie/then-redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "hop=1; Path=/");
        res.set_redirect("/cookie/get");
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/onca/xml?x=1"); });
    s.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        // 300000 bytes. downloadReportsProgress checks the reported total and the last progress
        // count against this size.
        res.set_content(std::string(300000, 'z'), "application/octet-stream");
    });
    m_server.start();
}

void TestHttp::cleanupTestCase()
{
    m_server.stop();
}

void TestHttp::getReturnsTheWholeBody()
{
    HttpClient client;
    QCOMPARE(client.get(m_server.url("/onca/xml?Service=AWSECommerceService")), m_reply);
    // The chunks must come back joined into one body, with nothing from the chunked framing left
    // in it.
    QCOMPARE(client.get(m_server.url("/chunked")), QByteArray("012345678901234567890123456789"));
}

void TestHttp::urlGoesOutByteForByte_data()
{
    // Each row holds a path to request and the request targets the server must record, in order,
    // one per request, including each redirect hop.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QList<QByteArray>>("targets");
    const QByteArray query = "/onca/xml?Service=AWSECommerceService&Version=2005-07-26&SearchIndex=Books"
                             "&Keywords=C%2B%2B+books+%2D%2E%5F%7E+caf%E9&ResponseGroup=Accessories,Tracks";
    QTest::newRow("query") << query << QList<QByteArray>{query};
    QTest::newRow("dot segments and escapes") << QByteArray("/a/./b/../%2e%2E/c%2Fd?x=%7e&y=/../")
                                              << QList<QByteArray>{"/a/./b/../%2e%2E/c%2Fd?x=%7e&y=/../"};
    // The fragment is never sent, so the recorded target ends at the query.
    QTest::newRow("fragment left out") << QByteArray("/onca/xml?a=1#part") << QList<QByteArray>{"/onca/xml?a=1"};
    // The server's Location goes out as the server wrote it.
    QTest::newRow("after a redirect") << QByteArray("/redirect/absolute-path")
                                      << QList<QByteArray>{"/redirect/absolute-path",
                                                           "/b/../c/%2E/onca%2Fxml?k=caf%E9+%7E"};
    QTest::newRow("after a relative redirect")
        << QByteArray("/dir/redirect?x=1") << QList<QByteArray>{"/dir/redirect?x=1", "/dir/next%2E?q=1"};
}

void TestHttp::urlGoesOutByteForByte()
{
    QFETCH(QByteArray, path);
    QFETCH(QList<QByteArray>, targets);
    // Clearing here makes targets() hold only this row's requests.
    m_server.clearRequests();
    HttpClient client;
    try {
        client.get(m_server.url(path));
    } catch (const HttpError&) {
        // Most of these paths lead nowhere on this server; what was sent counts.
    }
    QCOMPARE(m_server.targets(), targets);
}

void TestHttp::sendsUserAgentAndHeaders()
{
    HttpClient client;
    client.setUserAgent("Quobex 1.0.8.49 Linux");
    client.setHeader("Accept", "text/html, */*");
    client.setHeader("Cache-control", "no-cache");
    // The echoed order is User-Agent, Accept, Cache-control, matching the '|' layout of the
    // /echo-headers handler.
    QCOMPARE(client.get(m_server.url("/echo-headers")), QByteArray("Quobex 1.0.8.49 Linux|text/html, */*|no-cache"));
}

namespace {

// How a request failed; fails the test when it did not.
std::optional<HttpError> failureOf(const std::function<void()>& request)
{
    // Only HttpError is caught. Any other exception passes through to QTest. A request that
    // returns normally yields nullopt, which callers reject with QVERIFY.
    try {
        request();
    } catch (const HttpError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

void TestHttp::failures_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<HttpError::Kind>("kind");
    QTest::addColumn<int>("status");
    // Status rows expect Kind::Status carrying the HTTP code. The truncated row expects
    // Kind::CutOff with status 0.
    QTest::newRow("404 with a body") << QByteArray("/status/404") << HttpError::Kind::Status << 404;
    QTest::newRow("500 with a body") << QByteArray("/status/500") << HttpError::Kind::Status << 500;
    QTest::newRow("503") << QByteArray("/status/503") << HttpError::Kind::Status << 503;
    QTest::newRow("truncated body") << QByteArray("/truncated") << HttpError::Kind::CutOff << 0;
}

void TestHttp::failures()
{
    QFETCH(QByteArray, path);
    QFETCH(HttpError::Kind, kind);
    QFETCH(int, status);
    HttpClient client;
    const std::optional<HttpError> failure = failureOf([&] { client.get(m_server.url(path)); });
    QVERIFY(failure);
    QCOMPARE(failure->kind(), kind);
    QCOMPARE(failure->status(), status);
}

void TestHttp::refusedConnectionFails()
{
    // Binding an ephemeral port and closing it again yields a local port with no listener, so
    // connecting to it is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close(); // nobody listens there now
    HttpClient client;
    const auto refused = failureOf([&] { client.get("http://127.0.0.1:" + QByteArray::number(port) + "/"); });
    QVERIFY(refused);
    QCOMPARE(refused->kind(), HttpError::Kind::Refused);
    // A string that does not parse as a URL is expected to fail as Kind::Setup rather than as a
    // connection error.
    const auto invalid = failureOf([&] { client.get("not a url"); });
    QVERIFY(invalid);
    QCOMPARE(invalid->kind(), HttpError::Kind::Setup);
}

void TestHttp::controlBytesNeverReachTheWire()
{
    m_server.clearRequests();
    HttpClient client;
    // Three targets: one with CR LF, one with a trailing LF, and one with an embedded NUL. The
    // last is built with an explicit length of 20 (18 visible bytes, then \0 and 'x'), because
    // building it from the C string alone would stop at the NUL.
    QVERIFY_THROWS_EXCEPTION(HttpError, client.get(m_server.url("/onca/xml?ItemId=1\r\nX-Injected: yes")));
    QVERIFY_THROWS_EXCEPTION(HttpError, client.get(m_server.url("/onca/xml?ItemId=1\n")));
    QVERIFY_THROWS_EXCEPTION(HttpError, client.get(m_server.url(QByteArray("/onca/xml?ItemId=1\0x", 20))));
    // The server recorded nothing, so all three requests were rejected before any bytes were sent.
    QVERIFY(m_server.targets().isEmpty());
}

void TestHttp::inactivityTimesOut()
{
    // The reply is slower than either limit: it fails as a time-out, not by
    // arriving.
    HttpClient client;
    // Only the first limit is set, 300 ms, and the 1500 ms reply exceeds it.
    client.setTimeouts(300, 0);
    const auto inactive = failureOf([&] { client.get(m_server.url("/slow")); });
    QVERIFY(inactive);
    QCOMPARE(inactive->kind(), HttpError::Kind::TimedOut);

    HttpClient overall;
    // The first limit, 10000 ms, is well above the delay, so only the second limit, 300 ms, can
    // end this request.
    overall.setTimeouts(10000, 300);
    const auto late = failureOf([&] { overall.get(m_server.url("/slow")); });
    QVERIFY(late);
    QCOMPARE(late->kind(), HttpError::Kind::TimedOut);
}

void TestHttp::cookiesStayWithTheirClient()
{
    HttpClient first;
    first.get(m_server.url("/cookie/set"));
    QCOMPARE(first.get(m_server.url("/cookie/get")), QByteArray("session=abc123"));
    // One set on the way through a redirect is kept and sent on at once.
    QCOMPARE(first.get(m_server.url("/cookie/then-redirect")), QByteArray("session=abc123; hop=1"));
    HttpClient second;
    // A new client starts with no cookies, so /cookie/get echoes an empty header.
    QCOMPARE(second.get(m_server.url("/cookie/get")), QByteArray());
}

void TestHttp::followsRedirects()
{
    HttpClient client;
    QCOMPARE(client.get(m_server.url("/moved")), m_reply);
}

// An https server on 127.0.0.1 with the test certificate (made for
// 127.0.0.1, valid until 2126), on a thread of its own.
class LoopbackHttpsServer {
public:
    // Loads the test certificate and key by path. The qPrintable temporaries live until the
    // constructor call ends. The test checks is_valid() before using the server.
    LoopbackHttpsServer()
        : m_server(qPrintable(testsupport::fixturePath(QStringLiteral("tls/loopback.crt"))),
                   qPrintable(testsupport::fixturePath(QStringLiteral("tls/loopback.key"))))
    {
    }
    ~LoopbackHttpsServer()
    {
        // listen_after_bind() blocks on the thread until stop() is called. Stopping first lets the
        // join return.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    httplib::SSLServer& server() { return m_server; }
    bool start()
    {
        // Binds an ephemeral port and returns it, or a non-positive value on failure. Listening
        // runs on its own thread, so start() returns to the test at once.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return false;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        return true;
    }
    QByteArray url(const QByteArray& path) const { return "https://127.0.0.1:" + QByteArray::number(m_port) + path; }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    // Stays -1 until start() succeeds, so url() is meaningful only after that.
    int m_port = -1;
};

void TestHttp::httpsNeverRedirectsToHttp()
{
    LoopbackHttpsServer https;
    QVERIFY(https.server().is_valid());
    // The plain http address on the shared server, used as the target of the downgrade redirect.
    const std::string plain = m_server.url("/onca/xml").toStdString();
    https.server().Get(
        "/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    https.server().Get("/to-https",
                       [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secure"); });
    https.server().Get("/to-http",
                       [plain](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain); });
    QVERIFY(https.start());

    HttpClient client;
    client.setCaCertificates(QFile::encodeName(testsupport::fixturePath(QStringLiteral("tls/loopback.crt"))));
    // The https server is reached and its redirects within https followed,
    // so what fails below fails on the redirect's scheme alone.
    QCOMPARE(client.get(https.url("/to-https")), QByteArray("secure"));
    // Any request that reached the plain server would show up in targets() after this clear.
    m_server.clearRequests();
    try {
        client.get(https.url("/to-http"));
        QFAIL("a redirect from https to http was followed");
    } catch (const HttpError& e) {
        QVERIFY2(QByteArray(e.what()).contains("from https to http"), e.what());
    }
    // The plain server saw nothing, so the redirect was refused before any http request was made.
    QVERIFY(m_server.targets().isEmpty());
}

void TestHttp::honoursTheProxyVariables()
{
    // The loopback server stands in for the proxy: it sees the whole address.
    const QByteArray url = "http://shop.test/a/../onca/xml?Keywords=caf%E9+%7E";
    m_server.clearRequests();
    const QByteArray proxyBefore = qgetenv("http_proxy");
    const QByteArray noProxyBefore = qgetenv("no_proxy");
    // Runs on every exit, including a failed QCOMPARE or QVERIFY_THROWS_EXCEPTION returning early.
    // This keeps the proxy variables from leaking into later tests.
    const auto restore = qScopeGuard([&] {
        for (const auto& [name, value] : {std::pair{"http_proxy", proxyBefore}, std::pair{"no_proxy", noProxyBefore}}) {
            // qgetenv gives an empty value for both unset and empty variables, so both cases are
            // restored as unset.
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
    // The proxy is the loopback server's base URL with an empty path.
    qputenv("http_proxy", m_server.url(""));
    qputenv("no_proxy", "127.0.0.2");
    HttpClient client;
    QVERIFY_THROWS_EXCEPTION(HttpError, client.get(url));                   // the stand-in knows no such page
    QVERIFY_THROWS_EXCEPTION(HttpError, client.get("http://127.0.0.2:1/")); // refused, not proxied
    // The loopback server recorded the absolute URL as the target, unchanged, with its dot
    // segments and escapes. Only the first request went through it.
    QCOMPARE(m_server.targets(), QList<QByteArray>{url});
}

void TestHttp::downloadReportsProgress()
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    qint64 total = -1;
    QList<qint64> counts;
    int ends = 0;
    HttpClient client;
    client.download(m_server.url("/file"), sink,
                    {[&](qint64 t) { total = t; }, [&](qint64 c) { counts.append(c); }, [&] { ++ends; }});
    QCOMPARE(total, 300000);
    QCOMPARE(sink.data(), QByteArray(300000, 'z'));
    QVERIFY(!counts.isEmpty());
    QCOMPARE(counts.last(), 300000);
    QVERIFY(std::is_sorted(counts.begin(), counts.end()));
    QCOMPARE(ends, 1);
}

void TestHttp::downloadFailsOnBrokenBody()
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    HttpClient client;
    int ends = 0;
    // The first two callbacks are empty. The end callback must not run when the body breaks off.
    QVERIFY_THROWS_EXCEPTION(HttpError, client.download(m_server.url("/truncated"), sink, {{}, {}, [&] { ++ends; }}));
    QCOMPARE(ends, 0);
}

void TestHttp::worksOnAWorkerAndStopsWhenAsked()
{
    QByteArray body;
    bool stopped = false;
    // The worker captures body and stopped by reference. They are read only after wait() has
    // returned. The first get is quick, and the second hangs on /slow.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        HttpClient client;
        body = client.get(m_server.url("/onca/xml"));
        try {
            client.get(m_server.url("/slow"));
        } catch (const HttpError&) {
            stopped = true;
        }
    }));
    worker->start();
    // After 300 ms the worker is expected to be inside the /slow request.
    QTest::qWait(300);
    worker->requestInterruption();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(worker->wait(5000));
    // About 1200 ms of the delay remain, so finishing under 1000 ms shows the request ended on the
    // interruption and not on the reply.
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(body, m_reply);
    QVERIFY(stopped);
}

// A test case that ends before sending any request stops its server right
// after starting it; that must never leave the listening thread behind.
void TestHttp::serverStoppedAtOnceEnds()
{
    // Each round is bounded on its own: a thread left behind shows as a
    // stop that hangs, while the total of 200 rounds depends on the machine.
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer clock;
        clock.start();
        LoopbackServer server;
        server.start();
        server.stop();
        // The round's elapsed time is printed if it exceeds the bound.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }
}

void TestHttp::postSendsBodyAndHeaders()
{
    m_server.clearRequests();
    HttpClient client;
    client.setHeader("X-Client", "kept");
    // Over 1 KiB: libcurl would otherwise ask "Expect: 100-continue" first.
    const QByteArray body = "{\"keywords\":\"" + QByteArray(2000, 'k') + "\"}";
    // Per-request headers are passed here. The header set with setHeader must also go out on the
    // POST.
    const HttpClient::Reply reply = client.post(
        m_server.url("/echo-body"), {{"Content-Type", "application/json"}, {"x-marketplace", "www.amazon.de"}}, body);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, body);
    const auto requests = m_server.requests();
    QCOMPARE(requests.size(), 1);
    const auto& headers = requests.at(0).headers;
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    QCOMPARE(headers.find("Content-Type")->second, std::string("application/json"));
    QCOMPARE(headers.find("x-marketplace")->second, std::string("www.amazon.de"));
    QCOMPARE(headers.find("X-Client")->second, std::string("kept"));
    // Checks that the Expect header was never sent.
    QCOMPARE(headers.count("Expect"), size_t(0));
}

void TestHttp::postReturnsEveryStatusWithItsBody_data()
{
    QTest::addColumn<int>("status");
    // A redirect comes back as it is: a POST is never sent on.
    for (int status : {400, 401, 403, 404, 429, 500, 302})
        QTest::newRow(QByteArray::number(status).constData()) << status;
}

void TestHttp::postReturnsEveryStatusWithItsBody()
{
    QFETCH(int, status);
    m_server.clearRequests();
    HttpClient client;
    // An empty header list and the two-byte body "{}".
    const HttpClient::Reply reply = client.post(m_server.url("/post/" + QByteArray::number(status)), {}, "{}");
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body, "{\"status\":" + QByteArray::number(status) + "}");
    // Exactly one target, so even a 302 was returned as it came and not followed.
    QCOMPARE(m_server.targets().size(), 1);
}

void TestHttp::postRefusesControlBytesInHeaders()
{
    m_server.clearRequests();
    HttpClient client;
    QVERIFY_THROWS_EXCEPTION(
        HttpError, client.post(m_server.url("/echo-body"), {{"Authorization", "Bearer a\r\nX-Injected: yes"}}, "{}"));
    QVERIFY_THROWS_EXCEPTION(HttpError, client.post(m_server.url("/echo-body"), {{"X-A: b", "c"}}, "{}"));
    QVERIFY(m_server.targets().isEmpty());
}

void TestHttp::postKeepsTheSizeLimit()
{
    HttpClient client;
    // The limit is 100 bytes, and the 101-byte body is one over it. The echo would return the same
    // 101 bytes, so either direction exceeds the limit, and the failure must be Kind::TooLarge.
    client.setMaxBodyBytes(100);
    const auto failure = failureOf([&] { client.post(m_server.url("/echo-body"), {}, QByteArray(101, 'x')); });
    QVERIFY(failure);
    QCOMPARE(failure->kind(), HttpError::Kind::TooLarge);
}

void TestHttp::getAfterPostIsAGet()
{
    // One client keeps its libcurl handle, and with it the options of its last request.
    m_server.clearRequests();
    HttpClient client;
    client.post(m_server.url("/echo-body"), {}, "first");
    QCOMPARE(client.get(m_server.url("/onca/xml")), m_reply);
    const auto requests = m_server.requests();
    QCOMPARE(requests.size(), 2);
    // Although the same client sent a POST with a body just before, the second request must be a
    // GET with no body.
    QCOMPARE(requests.at(1).method, QByteArray("GET"));
    QVERIFY(requests.at(1).body.isEmpty());
}

// Supplies main() with a non-GUI application object. The moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
