/*
 * Runs blocking HTTP GETs and POSTs on one reused libcurl easy handle, driven through a multi
 * handle so that the calling thread can check for a stop request and time-outs between steps.
 * get(), download() and post() all lead into run(). run() builds the header list once, then
 * handles one hop at a time: it sets every option again, attaches the handle and pumps
 * curl_multi_perform until the transfer ends, stalls or is cancelled. During a hop a Transfer
 * receives libcurl's header and body callbacks, records the first failure or a redirect, and stops
 * libcurl by returning 0. After each hop run() rethrows a captured exception, follows a redirect
 * itself, or turns the recorded failure or libcurl's result into an HttpError; cookies stay in the
 * easy handle, so they carry across hops and calls.
 */
#include "platform/HttpClient.h"

#include "platform/Errors.h"
#include "platform/UrlParts.h"

#include <QIODevice>
#include <QString>
#include <QThread>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

namespace platform {

using urlparts::Address;
using urlparts::resolveLocation;
using urlparts::splitUrl;

namespace {

using Clock = std::chrono::steady_clock;

// What a libcurl result means for the caller.
HttpError::Kind kindOf(CURLcode result)
{
    // Any code not listed falls to NoAnswer.
    switch (result) {
    case CURLE_COULDNT_CONNECT:
        return HttpError::Kind::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Kind::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpError::Kind::TooLarge;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpError::Kind::RedirectRefused;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
        return HttpError::Kind::CutOff;
    case CURLE_URL_MALFORMAT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
        return HttpError::Kind::Setup;
    case CURLE_WRITE_ERROR:
        return HttpError::Kind::LocalWrite;
    default:
        return HttpError::Kind::NoAnswer; // not found, no route, nothing said, TLS refused ...
    }
}

// The result is cached but checked on every call, so once the global setup has failed, each later
// client throws too.
void initCurlOnce()
{
    // The first client on any thread sets libcurl up; the statics' own guard
    // makes that safe when two threads get there together.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        throw HttpError(HttpError::Kind::Setup, std::string("Cannot set up HTTP: ") + curl_easy_strerror(result));
}

bool isRedirect(long status)
{
    // Only these five codes count as redirects; 300 and 304 are treated as ordinary statuses, so a
    // GET fails on them as it does on any other status outside 2xx.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool startsWithName(const QByteArray& line, const char* name)
{
    const qsizetype n = qsizetype(qstrlen(name));
    // Matches the name in any letter case when a colon follows it directly: "Location: x" matches
    // "Location", but "Locations: x" does not, because line[8] is 's'. The size test keeps line[n]
    // in range.
    return line.size() > n && line[n] == ':' && qstrnicmp(line.constData(), name, n) == 0;
}

} // namespace

// Owns the easy and multi handles of one client; every request reuses both, so options and cookies
// persist on the easy handle between calls.
struct HttpClient::Handles {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;

    Handles()
    {
        initCurlOnce();
        easy = curl_easy_init();
        multi = curl_multi_init();
        // A constructor that throws runs no destructor, so release() frees whichever handle was
        // made before the throw.
        if (!easy || !multi) {
            release();
            throw HttpError(HttpError::Kind::Setup, "Cannot set up HTTP");
        }
        // An empty cookie file name turns the cookie engine on without
        // reading a file; no jar is ever named, so nothing goes to disk.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
        // A request given up while its host name is still being looked up
        // leaves the lookup to end on its own thread (which then frees it)
        // instead of waiting for it: a stopped worker must not sit out a
        // slow name server.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    }
    ~Handles() { release(); }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;

    void release()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        // Nulling both pointers makes a repeated release() free nothing twice.
        easy = nullptr;
        multi = nullptr;
    }
};

// One hop of a request: what libcurl's callbacks see and decide.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    QIODevice* sink = nullptr;
    QByteArray* body = nullptr;
    const Progress* progress = nullptr;
    qint64 maxBody = 0;
    bool anyStatus = false; // a POST: every status is a reply, none is followed

    qint64 headerBytes = 0; // of every reply on this hop, interim ones too
    // The current reply's Content-Length, or -1 when it is missing, unparsable or negative.
    qint64 announced = -1;
    bool chunked = false;
    QByteArray location;
    // Set once a final reply passes the header checks; until then, onBody ignores data and does
    // not count it.
    bool begun = false;
    bool redirect = false;
    qint64 received = 0;
    // The first failure only; empty means none.
    QString failure;
    HttpError::Kind failureKind = HttpError::Kind::NoAnswer;
    int failureStatus = 0;
    std::exception_ptr thrown;
    // Refreshed by each callback; run() compares it with the inactivity limit.
    Clock::time_point lastActivity = Clock::now();

    size_t fail(HttpError::Kind kind, const QString& why, int status = 0)
    {
        // A later failure never overwrites the first. After a return of 0, libcurl's result is a
        // write error, but run() checks failure before that result, so the recorded kind wins.
        if (failure.isEmpty()) {
            failure = why;
            failureKind = kind;
            failureStatus = status;
        }
        return 0; // libcurl ends the transfer
    }

    QString tooLarge() const { return QStringLiteral("The reply is larger than the limit of %1 bytes").arg(maxBody); }

    // Called once per line of each reply on the hop, including the status line and the final blank
    // line.
    size_t onHeader(const char* data, size_t size)
    {
        lastActivity = Clock::now();
        const QByteArray line = QByteArray::fromRawData(data, qsizetype(size));
        // Clearing on each status line keeps an interim reply's values out of the final one.
        if (line.startsWith("HTTP/")) { // a reply begins (after an interim one too)
            announced = -1;
            chunked = false;
            location.clear();
        }
        headerBytes += qint64(size);
        // The sum is never reset within a hop, so with 64 KiB as the limit, a header of 65,537
        // bytes fails even when split across a 100 reply and the final one.
        if (headerBytes > kMaxHeaderBytes)
            return fail(HttpError::Kind::TooLarge,
                        QStringLiteral("The reply's header is longer than %1 bytes").arg(kMaxHeaderBytes));
        const QByteArray trimmed = line.trimmed();
        if (startsWithName(trimmed, "Location")) {
            // mid(9) skips "Location" and its colon.
            location = trimmed.mid(9).trimmed();
        } else if (startsWithName(trimmed, "Content-Length")) {
            bool ok = false;
            // mid(15) skips "Content-Length:".
            const qint64 length = trimmed.mid(15).trimmed().toLongLong(&ok);
            announced = ok && length >= 0 ? length : -1;
        } else if (startsWithName(trimmed, "Transfer-Encoding")) {
            // Any value that mentions chunked, such as "gzip, chunked", sets the flag, and chunked
            // then overrides Content-Length below.
            chunked = trimmed.toLower().contains("chunked");
        }
        if (!trimmed.isEmpty())
            return size;

        // The blank line: this reply's headers are complete.
        long status = 0;
        // Read at the blank line, when libcurl already knows this reply's status.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200)
            return size; // an interim reply; the real one follows
        // A redirect without a Location is handled as an ordinary status, so a GET that gets a 302
        // with no Location fails as HTTP error 302.
        if (isRedirect(status) && !location.isEmpty() && !anyStatus) {
            redirect = true;
            return 0; // its body is of no interest
        }
        if ((status < 200 || status >= 300) && !anyStatus)
            return fail(HttpError::Kind::Status, QStringLiteral("HTTP error %1").arg(status), int(status));
        // An unknown size is -1, which never exceeds maxBody, so such replies are checked only in
        // onBody. With the 16 MiB default, a reply that announces 20 MiB fails here, before any
        // body arrives.
        const qint64 total = chunked ? -1 : announced;
        if (total > maxBody)
            return fail(HttpError::Kind::TooLarge, tooLarge());
        begun = true;
        if (progress && progress->begin)
            progress->begin(qMax<qint64>(total, 0));
        return size;
    }

    size_t onBody(const char* data, size_t size)
    {
        lastActivity = Clock::now();
        if (!begun || size == 0)
            return size;
        // Compared as a difference so that the sum cannot overflow: with maxBody 100 and received
        // 90, a chunk of 11 fails.
        if (qint64(size) > maxBody - received)
            return fail(HttpError::Kind::TooLarge, tooLarge());
        received += qint64(size);
        if (body)
            body->append(data, qsizetype(size));
        // A short write to the sink fails the hop with LocalWrite, and the device's own error text
        // goes into the message.
        if (sink && sink->write(data, qint64(size)) != qint64(size))
            return fail(HttpError::Kind::LocalWrite,
                        QStringLiteral("Cannot write the downloaded data: %1").arg(sink->errorString()));
        if (progress && progress->progress)
            progress->progress(received);
        return size;
    }

    // Nothing may unwind through libcurl: what a callback throws (a full
    // memory, a throwing progress handler) waits here until it returns.
    template <typename F> size_t guarded(F&& f)
    {
        try {
            return f();
        } catch (...) {
            // Only the first exception is kept; run() rethrows it before it looks at any other
            // outcome of the hop.
            if (!thrown)
                thrown = std::current_exception();
            return 0;
        }
    }

    // libcurl hands over size*count bytes; self is the Transfer that was set as HEADERDATA or
    // WRITEDATA for this hop.
    static size_t headerCallback(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        return t->guarded([&] { return t->onHeader(data, size * count); });
    }
    static size_t bodyCallback(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        return t->guarded([&] { return t->onBody(data, size * count); });
    }
};

// Handles throws HttpError when setup fails, so a constructed client holds both handles.
HttpClient::HttpClient() : m_handles(std::make_unique<Handles>()) {}

HttpClient::~HttpClient() = default;

// A name that is already set in any letter case has its value replaced, so each name appears once
// in m_headers; a new name goes to the end.
void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

void HttpClient::setTimeouts(int inactivityMs, int totalMs)
{
    // run() reads both values when it starts, so they take effect from the next request.
    m_inactivityMs = inactivityMs;
    m_totalMs = totalMs;
}

QByteArray HttpClient::get(const QByteArray& url)
{
    QByteArray body;
    // A negative m_maxBodyBytes means no limit was set, and the default for the call applies.
    run(url, nullptr, &body, nullptr, m_maxBodyBytes >= 0 ? m_maxBodyBytes : kMaxReplyBytes);
    return body;
}

void HttpClient::download(const QByteArray& url, QIODevice& sink, const Progress& progress)
{
    run(url, &sink, nullptr, &progress, m_maxBodyBytes >= 0 ? m_maxBodyBytes : kMaxDownloadBytes);
}

HttpClient::Reply HttpClient::post(const QByteArray& url, const Headers& headers, const QByteArray& body)
{
    // Any byte below 0x20 except tab counts, CR and LF among them, so a value cannot begin a
    // second header line.
    const auto hasControlByte = [](const QByteArray& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; });
    };
    for (const auto& [name, value] : headers) {
        // An empty name, or one holding a colon, is refused as well, since run() joins name and
        // value with ": ".
        if (name.isEmpty() || hasControlByte(name) || name.contains(':') || hasControlByte(value))
            throw HttpError(HttpError::Kind::Setup, "A request header holds a control byte: " + name.toStdString());
    }
    Reply reply;
    // run() writes the final status into post.status, which is copied into the reply.
    Post post{&headers, &body};
    run(url, nullptr, &reply.body, nullptr, m_maxBodyBytes >= 0 ? m_maxBodyBytes : kMaxReplyBytes, &post);
    reply.status = post.status;
    return reply;
}

namespace {

// Owns a curl_slist. list is replaced only after an append succeeds, so on failure the destructor
// still frees everything built so far.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void add(const QByteArray& line)
    {
        curl_slist* grown = curl_slist_append(list, line.constData());
        if (!grown)
            throw std::bad_alloc();
        list = grown;
    }
};

// Takes the transfer off the multi handle however the hop ends; a transfer
// taken off before its end has its connection closed.
struct Attached {
    CURLM* multi;
    CURL* easy;
    ~Attached()
    {
        curl_multi_remove_handle(multi, easy);
        // The handle outlives this hop's buffers and header list.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    }
};

} // namespace

// Sends one request and follows redirects itself. It returns after a complete reply or throws
// HttpError, or whatever a callback threw.
void HttpClient::run(QByteArray url, QIODevice* sink, QByteArray* body, const Progress* progress, qint64 maxBody,
                     Post* post)
{
    CURL* const easy = m_handles->easy;
    CURLM* const multi = m_handles->multi;
    const Clock::time_point started = Clock::now();
    const auto inactivity = std::chrono::milliseconds(m_inactivityMs);
    const auto total = std::chrono::milliseconds(m_totalMs);
    QThread* const thread = QThread::currentThread();

    HeaderList headers;
    bool accept = false;
    bool contentType = false;
    // The client's headers come first, then the POST's; every entry goes into the list, even when
    // a name repeats.
    Headers all = m_headers;
    if (post)
        all += *post->headers;
    for (const auto& [name, value] : all) {
        headers.add(name + ": " + value);
        accept = accept || name.compare("Accept", Qt::CaseInsensitive) == 0;
        contentType = contentType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!accept)
        headers.add("Accept:"); // no header the caller did not ask for
    if (post) {
        // Same for POST, where libcurl would otherwise add a form Content-Type.
        if (!contentType)
            headers.add("Content-Type:");
        // The body goes at once, without first asking whether it may.
        headers.add("Expect:");
    }

    std::optional<Address> address = splitUrl(url);
    // redirects counts the hops followed so far; with kMaxRedirects at 10, ten redirects are
    // followed and the eleventh throws.
    for (int redirects = 0;; ++redirects) {
        if (!address)
            throw HttpError(HttpError::Kind::Setup, "Invalid URL: " + url.toStdString());

        // A fresh Transfer for each hop, so nothing of a redirect's reply carries into the next
        // hop.
        Transfer t;
        t.easy = easy;
        t.sink = sink;
        t.body = body;
        t.progress = progress;
        t.maxBody = maxBody;
        t.anyStatus = post != nullptr;
        // Zeroed, so below, curlError[0] shows whether libcurl wrote a message.
        char curlError[CURL_ERROR_SIZE] = {};

        // Set in full for every hop: the handle keeps options between requests.
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        // The path and query exactly as given: no "." or ".." taken out.
        curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // followed below, to keep their bytes
        if (post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size is given, so a body holding NUL bytes goes out whole; libcurl reads it from
            // the caller's buffer, which outlives the hop.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post->body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post->body->constData());
        } else {
            // Turns off the POST mode an earlier post() left on the shared handle.
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // other threads run: no signals
        // An empty agent passes nullptr, which sends no User-Agent header.
        curl_easy_setopt(easy, CURLOPT_USERAGENT, m_userAgent.isEmpty() ? nullptr : m_userAgent.constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
        // A proxy's CONNECT reply never reaches onHeader, so its status line cannot be taken for
        // the server's.
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        // libcurl also refuses an announced size over maxBody, with CURLE_FILESIZE_EXCEEDED, which
        // kindOf maps to TooLarge.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::headerCallback);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::bodyCallback);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
        if (!m_caCertificates.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, m_caCertificates.constData());

        CURLcode result = CURLE_OK;
        {
            if (curl_multi_add_handle(multi, easy) != CURLM_OK)
                throw HttpError(HttpError::Kind::Setup, "Cannot start the request");
            // Created only after the add succeeds, so the handle is removed only when it was
            // attached.
            Attached attached{multi, easy};
            for (;;) {
                int running = 0;
                if (curl_multi_perform(multi, &running) != CURLM_OK) {
                    t.fail(HttpError::Kind::NoAnswer, QStringLiteral("The request failed"));
                    break;
                }
                // With nothing running, the hop is over; if no DONE message for this handle is
                // queued, result stays CURLE_OK.
                if (running == 0) {
                    int queued = 0;
                    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                            result = message->data.result;
                    }
                    break;
                }
                // A worker asked to stop gives up its request instead of waiting for it.
                if (thread->isInterruptionRequested()) {
                    t.fail(HttpError::Kind::Cancelled, QStringLiteral("The request was cancelled"));
                    break;
                }
                const Clock::time_point now = Clock::now();
                // With a 30000 ms inactivity limit, a hop with no callback for 30 s fails. The
                // total limit counts from before the first hop, so it spans all redirects.
                if (now - t.lastActivity >= inactivity || (m_totalMs > 0 && now - started >= total)) {
                    t.fail(HttpError::Kind::TimedOut, QStringLiteral("The request timed out"));
                    break;
                }
                // Waits at most kInterruptPollMs for socket activity, so a stop request or a
                // time-out is noticed within about that time.
                curl_multi_poll(multi, nullptr, 0, kInterruptPollMs, nullptr);
            }
        }

        if (t.thrown)
            std::rethrow_exception(t.thrown);
        // Checked before failure and result: a redirect stops libcurl with a return of 0, which
        // leaves an error result behind.
        if (t.redirect) {
            if (redirects >= kMaxRedirects)
                throw HttpError(HttpError::Kind::RedirectRefused, "Too many redirects");
            url = resolveLocation(*address, t.location);
            std::optional<Address> next = splitUrl(url);
            if (!next)
                throw HttpError(HttpError::Kind::RedirectRefused,
                                "A redirect to an address that is not http or https is refused: " + url.toStdString());
            if (!mayFollow(*address, next))
                throw HttpError(HttpError::Kind::RedirectRefused,
                                "A redirect from https to http is refused: " + url.toStdString());
            // The redirect's target becomes the base that the next Location is resolved against
            // and the origin that the next mayFollow check compares.
            address = std::move(next);
            continue;
        }
        if (!t.failure.isEmpty())
            throw HttpError(t.failureKind, t.failure.toStdString(), t.failureStatus);
        if (result != CURLE_OK) {
            throw HttpError(kindOf(result), std::string(curl_easy_strerror(result)) +
                                                (curlError[0] ? std::string(": ") + curlError : std::string()));
        }
        // A transfer that ended without error, but without a final reply's headers being accepted
        // (an empty response, say), throws CutOff.
        if (!t.begun)
            throw HttpError(HttpError::Kind::CutOff, "The request did not complete");
        // Only a POST needs the status, since a GET that reaches this point had a 2xx reply.
        if (post) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            post->status = int(status);
        }
        if (progress && progress->end)
            progress->end();
        return;
    }
}

} // namespace platform
