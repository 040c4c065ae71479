/*
 * Runs a set of local HTTP servers that share one catalogue and one clock of elapsed minutes: an
 * image host, a maker site, one server per store and the Creators API. The constructor loads the
 * catalogue, and start() binds every server, wires each handler to its answering object, then runs
 * each server on its own thread. elapsedMinutes() drives what the catalogue shows and comes either
 * from a fixed minute or from wall time since the start, scaled by the speed option. stop() shuts
 * every server down and joins its thread, so start() can run again afterwards.
 */
#include "standin/StandinServer.h"

#include "standin/Pictures.h"

#include <QDateTime>
#include <QRegularExpression>

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace standin {

namespace {

// Copies the reply's status, body and content type onto the httplib response; every handler
// answers through it.
void send(httplib::Response& response, const HttpReply& reply)
{
    response.status = reply.status;
    response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

} // namespace

StandinServer::StandinServer(StandinOptions options)
    : m_options(std::move(options)), m_catalogue(Catalogue::load(m_options.cataloguePath)),
      m_maker(std::make_unique<MakerSite>(m_options.downloads, m_options.announcedVersion)),
      m_creators(std::make_unique<CreatorsService>(m_catalogue)), m_fixedMinutes(m_options.fixedMinutes)
{
    // A start time of zero or less means the clock starts at construction.
    if (m_options.startMs <= 0)
        m_options.startMs = QDateTime::currentMSecsSinceEpoch();
}

StandinServer::~StandinServer()
{
    stop();
}

QByteArray StandinServer::hostAndPort(int port) const
{
    // Gives the catalogue the image server's address, so the picture URLs it builds point at the
    // local image host.
    return m_options.bindAddress + ":" + QByteArray::number(port);
}

int StandinServer::elapsedMinutes() const
{
    // A fixed minute of zero or more overrides the clock entirely.
    const int fixed = m_fixedMinutes.load();
    if (fixed >= 0)
        return fixed;
    // Scaled wall time: with speed 60, 2000 ms of real time gives 120000 ms, which is minute 2. A
    // start time in the future is clamped to minute 0.
    const double ms = double(QDateTime::currentMSecsSinceEpoch() - m_options.startMs) * m_options.speed;
    return ms <= 0 ? 0 : int(ms / 60000.0);
}

void StandinServer::log(const QByteArray& role, const void* request, int status, qsizetype bytes) const
{
    if (!m_options.log)
        return;
    // The request arrives as void* and is cast back here; its only caller is the logger set in
    // addServer, which always passes an httplib::Request.
    const auto* r = static_cast<const httplib::Request*>(request);
    m_options.log(QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + " " + role + " " +
                  QByteArray::fromStdString(r->method) + " " + QByteArray::fromStdString(r->target) + " -> " +
                  QByteArray::number(status) + " " + QByteArray::number(bytes) + " bytes (minute " +
                  QByteArray::number(elapsedMinutes()) + ")");
}

httplib::Server& StandinServer::addServer(const QByteArray& role, int port, int* boundPort)
{
    auto server = std::make_unique<httplib::Server>();
    const std::string address = m_options.bindAddress.toStdString();
    // Port 0 asks for any free port, and bind_to_any_port returns the port it chose. A fixed port
    // maps bind_to_port's result to that port, or to -1 on failure.
    const int bound = port == 0 ? server->bind_to_any_port(address) : (server->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + " for the " +
                                 role.toStdString());
    }
    *boundPort = bound;
    // Logs every answered request under the server's role; role is captured by value.
    server->set_logger([this, role](const httplib::Request& request, const httplib::Response& response) {
        log(role, &request, response.status, qsizetype(response.body.size()));
    });
    // The reference stays valid after the move because the server lives on the heap, even if
    // m_servers reallocates.
    httplib::Server& ref = *server;
    m_servers.push_back({role, std::move(server), {}});
    return ref;
}

HttpReply StandinServer::imageHost(const QByteArray& target) const
{
    static const QRegularExpression starPath(
        QStringLiteral("^/images/G/01/x-locale/common/customer-reviews/stars-([0-9]+-[0-9]+)\\.gif$"));
    static const QRegularExpression picturePath(QStringLiteral("^/images/P/([0-9A-Z]+)\\.01\\.[_A-Z]+\\.jpg$"));
    static const QRegularExpression productPath(QStringLiteral("^/exec/obidos/ASIN/([0-9A-Z]+)/([a-z]+)$"));
    // Drops any query string before matching, so "/images/P/X.01.MZZ.jpg?x=1" is matched without
    // "?x=1".
    const QString path =
        QString::fromLatin1(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
    if (const auto match = starPath.match(path); match.hasMatch()) {
        const QByteArray picture = starPicture(match.captured(1));
        // A star rating with no picture falls through to the remaining patterns and ends in a 404.
        if (!picture.isEmpty())
            return {200, "image/png", picture};
    }
    if (const auto match = picturePath.match(path); match.hasMatch()) {
        // Covers are served for any entry with that ASIN, whatever its store or the current
        // minute.
        for (const CatalogueEntry& entry : m_catalogue.entries()) {
            if (entry.asin == match.captured(1))
                return {200, "image/png", coverPicture(entry.asin, entry.title, entry.byline)};
        }
    }
    if (const auto match = productPath.match(path); match.hasMatch()) {
        // US is the default when the store name in the path is not recognised.
        Store store = Store::US;
        storeFromName(match.captured(2).toLatin1(), &store);
        const int minutes = elapsedMinutes();
        if (const CatalogueEntry* entry = m_catalogue.find(store, match.captured(1), minutes)) {
            // Prices and image URL come from the entry's state at the current minute, so the page
            // changes as the clock advances.
            const servicereplies::Product p = m_catalogue.product(m_catalogue.at(*entry, minutes));
            return {200, "text/html; charset=UTF-8",
                    page(entry->title,
                         QStringLiteral("<p><img src=\"%1\" align=\"left\" hspace=\"12\">by %2<br>List price: %3<br>"
                                        "Our price: <b>%4</b></p><p>%5</p>")
                             .arg(p.mediumImageUrl, entry->byline.toHtmlEscaped(), p.listPrice, p.lowestNewPrice,
                                  entry->review))};
        }
    }
    return {404, "text/plain", "Not Found"};
}

void StandinServer::start()
{
    // A second start() while servers exist does nothing.
    if (!m_servers.empty())
        return;

    httplib::Server& images = addServer("images", m_options.imagePort, &m_imagePort);
    // The image server is bound first so its port is known before any store server can hand out
    // image URLs.
    m_catalogue.setImageHost(hostAndPort(m_imagePort));
    images.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, imageHost(QByteArray::fromStdString(request.target)));
    });

    httplib::Server& maker = addServer("maker", m_options.makerPort, &m_makerPort);
    maker.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        send(response, m_maker->answer(QByteArray::fromStdString(request.target),
                                       QByteArray::fromStdString(request.get_header_value("User-Agent"))));
    });

    for (const Store store : kStores) {
        int bound = 0;
        // A store missing from storePorts gets port 0 and thus any free port.
        httplib::Server& server = addServer("store-" + storeName(store), m_options.storePorts.value(store), &bound);
        m_storePorts.insert(store, bound);
        server.Get(".*", [this, store](const httplib::Request& request, httplib::Response& response) {
            send(response,
                 answerServiceRequest(m_catalogue, store, QByteArray::fromStdString(request.target), elapsedMinutes()));
        });
    }

    httplib::Server& creators = addServer("creators", m_options.creatorsPort, &m_creatorsPort);
    const auto creatorsRequest = [this](const httplib::Request& request, httplib::Response& response) {
        CreatorsService::Request r;
        r.method = QByteArray::fromStdString(request.method);
        r.path = QByteArray::fromStdString(request.path);
        r.contentType = QByteArray::fromStdString(request.get_header_value("Content-Type"));
        r.authorization = QByteArray::fromStdString(request.get_header_value("Authorization"));
        r.marketplace = QByteArray::fromStdString(request.get_header_value("x-marketplace"));
        r.body = QByteArray::fromStdString(request.body);
        // Token lifetimes use steady_clock, which wall-clock changes cannot move; elapsedMinutes
        // uses wall time.
        const qint64 nowMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        send(response, m_creators->answer(r, nowMs, elapsedMinutes()));
    };
    // POST and GET share one handler; CreatorsService tells them apart by method.
    creators.Post(".*", creatorsRequest);
    creators.Get(".*", creatorsRequest);

    // Threads are started only after every bind has succeeded, so a failed bind throws before any
    // server runs.
    for (Running& running : m_servers) {
        httplib::Server* server = running.server.get();
        running.thread = std::thread([server] { server->listen_after_bind(); });
    }
    // stop() is ignored until a server's loop has begun, so wait for every
    // one of them (bounded) before anyone may call it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (Running& running : m_servers) {
        while (!running.server->is_running()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // On timeout, stop() stops and joins the servers already running and empties the
                // list before the error is thrown.
                stop();
                throw std::runtime_error("the " + running.role.toStdString() + " server did not start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void StandinServer::stop()
{
    // Stopping all servers before joining any lets them shut down together. With no servers, as
    // after a failed start or a second call, nothing happens.
    for (Running& running : m_servers)
        running.server->stop();
    for (Running& running : m_servers) {
        if (running.thread.joinable())
            running.thread.join();
    }
    // Clearing the list lets a later start() bind everything afresh.
    m_servers.clear();
}

} // namespace standin
