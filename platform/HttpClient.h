#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class QIODevice;

namespace platform {

// A blocking HTTP/1.1 GET over libcurl. It blocks the calling thread and runs
// no event loop, so it belongs on a worker thread (the fetch, the page view's
// loaders, the installer download); the window's thread never calls it.
// The path and query of the URL go on the wire byte for byte as the caller
// built them; a URL holding a control byte (CR, LF, NUL ...) fails without
// being sent. Any failure throws HttpError: no connection, an HTTP error
// status, a time-out, a body that broke off, headers or a body over their
// limit, a worker asked to stop. Cookies that the server sets are kept in
// memory for the life of the client (never on disk) and sent back with its
// later requests. Redirects are followed (http and https only, never from
// https to http, at most kMaxRedirects). The standard proxy variables
// (http_proxy, https_proxy, no_proxy ...) are honoured.
class HttpClient {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // What a POST brought back: the status and body of whatever the server
    // answered, error statuses included.
    struct Reply {
        int status = 0;
        QByteArray body;
    };

    struct Progress {
        std::function<void(qint64 total)> begin;    // body starts; announced size or 0
        std::function<void(qint64 count)> progress; // bytes received so far
        std::function<void()> end;                  // body complete
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setUserAgent(const QByteArray& agent) { m_userAgent = agent; }
    void setHeader(const QByteArray& name, const QByteArray& value);
    // No data for `inactivityMs` fails a request; so does a request that has
    // not ended after `totalMs` (0: no overall limit).
    void setTimeouts(int inactivityMs, int totalMs);
    // The largest body a request accepts; a reply announcing more fails at
    // once, one that sends more fails when it passes the limit. Until set,
    // get() takes kMaxReplyBytes and download() kMaxDownloadBytes.
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    // A PEM file of the certificates https servers are checked against,
    // instead of the system's (tests' loopback servers).
    void setCaCertificates(const QByteArray& pemFile) { m_caCertificates = pemFile; }

    // The whole body of a successful GET of `url` (an encoded absolute URL).
    QByteArray get(const QByteArray& url);

    // Streams the body of a GET of `url` into `sink`.
    void download(const QByteArray& url, QIODevice& sink, const Progress& progress);

    // A POST of `body` to `url`, with `headers` added to the client's for
    // this request alone (Content-Type among them). JSON services put the
    // reason of a failure in the body, so every status comes back with its
    // body rather than as an HttpError; a redirect is not followed either
    // (a POST must not be sent on to where a reply points), it comes back as
    // its status. The size limit and time-outs are get()'s; a header value
    // holding a control byte fails without being sent. Any other failure
    // throws HttpError as get() does.
    Reply post(const QByteArray& url, const Headers& headers, const QByteArray& body);

    static constexpr int kDefaultInactivityMs = 30000;
    static constexpr int kDefaultTotalMs = 120000;
    static constexpr int kMaxRedirects = 10;
    // How long a worker's stop request may go unnoticed.
    static constexpr int kInterruptPollMs = 50;
    // All header lines of one reply together, interim replies included.
    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;
    // Service replies and pages.
    static constexpr qint64 kMaxReplyBytes = 16 * 1024 * 1024;
    static constexpr qint64 kMaxDownloadBytes = qint64(1024) * 1024 * 1024;

private:
    struct Handles;
    struct Transfer;
    struct Post {
        const Headers* headers = nullptr;
        const QByteArray* body = nullptr;
        int status = 0; // of the reply
    };
    void run(QByteArray url, QIODevice* sink, QByteArray* body, const Progress* progress, qint64 maxBody,
             Post* post = nullptr);

    QByteArray m_userAgent;
    Headers m_headers;
    int m_inactivityMs = kDefaultInactivityMs;
    int m_totalMs = kDefaultTotalMs;
    qint64 m_maxBodyBytes = -1;
    QByteArray m_caCertificates;
    std::unique_ptr<Handles> m_handles;
};

} // namespace platform
