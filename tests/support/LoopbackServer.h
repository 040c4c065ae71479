#pragma once

#include <QByteArray>
#include <QList>

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

namespace testsupport {

// A real HTTP server on 127.0.0.1 at a free port, on a thread of its own.
// Add handlers to server() before start(). Every request is recorded with
// its raw target (path and query exactly as sent), headers, method and body.
class LoopbackServer {
public:
    struct Request {
        QByteArray target;
        QByteArray userAgent;
        httplib::Headers headers;
        QByteArray method;
        QByteArray body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return m_server; }
    // On a free port, or on `port` (a server coming back where it was).
    void start(int port = 0);
    void stop();

    int port() const { return m_port; }
    // "127.0.0.1:<port>"
    QByteArray hostAndPort() const;
    // "http://127.0.0.1:<port>" + path
    QByteArray url(const QByteArray& path) const;

    QList<Request> requests() const;
    QList<QByteArray> targets() const;
    void clearRequests();

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    std::map<const httplib::Request*, qsizetype> m_pending; // index of a request whose body is still to come
};

} // namespace testsupport
