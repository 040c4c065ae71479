/*
 * Takes each check's news to the desktop signal and to every channel, or, during the quiet hours,
 * holds it in m_held and in the digest file. Sending works through the outbox: enqueue writes one
 * entry per channel and saves it, and dispatchDue starts due entries on that channel's
 * DeliveryThread while recording their ids in m_inFlight. The worker queues its result back to the
 * main thread as finished(), which updates the channel's record, removes or reschedules the entry,
 * saves, and dispatches again. tick() releases a digest whose quiet hours are over and drops
 * entries that are too old. Each of these runs on the main thread only; the workers touch only
 * their own queue.
 */
#include "quobex/core/notify/Notifier.h"

#include "platform/Errors.h"
#include "quobex/core/config/DataFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/SaveFile.h"

namespace quobex {

// One channel's sends, one after another, on a thread of their own: a
// channel that never answers holds up only itself.
class DeliveryThread : public QThread {
public:
    using Job = std::function<void()>;

    // Called from the main thread. The lock covers only the queue, and the notify comes after the
    // lock is released, so the woken worker does not block on the mutex.
    void post(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    // Jobs still queued are dropped. wait() blocks until any job already running has returned and
    // run() has seen m_stopping.
    void stop()
    {
        requestInterruption();
        {
            std::lock_guard lock(m_mutex);
            m_jobs.clear();
            m_stopping = true;
        }
        m_wake.notify_one();
        wait();
    }

protected:
    void run() override
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                // The predicate guards against spurious wakeups. Because m_stopping is checked
                // before the queue, a stop wins over jobs posted in the meantime.
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Runs outside the lock, so post() and stop() are not held up by a slow send.
            job();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    // Set only under m_mutex; once it is true, run() returns and never takes another job.
    bool m_stopping = false;
};

namespace {

// What a test send says.
const ChannelMessage kTestMessage{QCoreApplication::translate("Notifier", "Quobex: test"),
                                  QCoreApplication::translate("Notifier", "This channel will tell you what Quobex finds.")};

} // namespace

Notifier::Notifier(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_outbox(m_options.dataFolder + DataFiles::kNotifyOutbox)
{
    // With tickMs 0 there is no timer, and tick() runs only when start() or a caller invokes it.
    if (m_options.tickMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_options.tickMs);
        connect(m_timer, &QTimer::timeout, this, &Notifier::tick);
    }
}

Notifier::~Notifier()
{
    // Each thread is stopped before it is deleted, because Qt does not allow destroying a QThread
    // that is still running.
    for (DeliveryThread* thread : std::as_const(m_threads)) {
        thread->stop();
        delete thread;
    }
}

QDateTime Notifier::now() const
{
    return m_options.clock ? m_options.clock() : QDateTime::currentDateTimeUtc();
}

void Notifier::start()
{
    const QString error = m_outbox.load();
    if (!error.isEmpty())
        Q_EMIT note(QCoreApplication::translate("Notifier", "The messages waiting for the notification channels could not be read (%1).").arg(error));
    loadHeld();
    if (m_timer)
        m_timer->start();
    // Runs at once instead of after a full interval, so a digest held from before a restart and
    // entries already due go out now.
    tick();
}

void Notifier::setChannels(const QStringList& addresses)
{
    m_channels.clear();
    // Whether the apprise program is found changes which addresses parse; it is looked up once per
    // call.
    const bool apprise = !FindApprise(m_options.send.appriseProgram).isEmpty();
    for (const QString& text : addresses) {
        const ChannelParse parsed = ParseChannel(text, apprise);
        if (parsed.address)
            m_channels.append(*parsed.address);
        else
            Q_EMIT note(QCoreApplication::translate("Notifier", "The channel %1 is left out: %2").arg(RedactedChannel(text), parsed.error));
    }
    // Entries that were waiting for a channel missing until now can go out.
    dispatchDue();
}

const ChannelAddress* Notifier::channelOf(const QByteArray& key) const
{
    for (const ChannelAddress& c : m_channels) {
        // Matched by key, the same key the outbox stores. The pointer points into m_channels and
        // is valid until setChannels clears the list.
        if (c.key() == key)
            return &c;
    }
    return nullptr;
}

void Notifier::announce(const News& news)
{
    if (news.isEmpty())
        return;
    if (isQuiet()) {
        // Checks go on; what they find waits for the end of the quiet hours.
        m_held.items += news.items;
        // Saved so that held news outlasts a restart; start() reads it back through loadHeld.
        saveHeld();
        return;
    }
    Q_EMIT desktop(news, false);
    enqueue(MessageOf(news));
}

void Notifier::tick()
{
    if (!m_held.isEmpty() && !isQuiet()) {
        // m_held is emptied before saveHeld, so saveHeld removes the digest file and the digest is
        // not told again at the next start.
        const News digest = std::exchange(m_held, {});
        saveHeld();
        Q_EMIT desktop(digest, true);
        enqueue(MessageOf(digest, true));
    }
    // What is too old is dropped, and said.
    const QDateTime t = now();
    bool changed = false;
    // An index loop, because entries are removed while walking; i advances only when nothing was
    // removed. An entry in flight is never dropped, because finished() still has to find it.
    for (qsizetype i = 0; i < m_outbox.entries().size();) {
        const OutboxEntry& e = m_outbox.entries().at(i);
        // For example, an entry created at 10:00 is dropped at the first tick at or after 10:00
        // the next day, 86400 s later.
        if (!m_inFlight.contains(e.id) && e.created.secsTo(t) >= Outbox::kGiveUpSeconds) {
            Q_EMIT note(QCoreApplication::translate("Notifier", "A message to %1 could not be delivered for a day and has been dropped: \"%2\"%3")
                            .arg(e.shown, e.message.title,
                                 e.lastError.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.lastError)));
            m_outbox.entries().removeAt(i);
            changed = true;
            continue;
        }
        ++i;
    }
    if (changed)
        saveOutbox();
    dispatchDue();
}

void Notifier::enqueue(const ChannelMessage& message)
{
    // With no channels, nothing is stored; the desktop signal is all that is told.
    if (m_channels.isEmpty())
        return;
    const QDateTime t = now();
    for (const ChannelAddress& c : std::as_const(m_channels)) {
        OutboxEntry e;
        // A fresh id per entry is what ties the worker's reply back to this entry in finished().
        e.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        e.channel = c.key();
        e.shown = c.redacted();
        e.message = message;
        e.created = t;
        e.due = t;
        m_outbox.entries().append(e);
    }
    // Written down before it is sent: a crash meanwhile sends it at the next start.
    saveOutbox();
    dispatchDue();
}

void Notifier::dispatchDue()
{
    const QDateTime t = now();
    for (const OutboxEntry& e : std::as_const(m_outbox.entries())) {
        // An entry that is under way, or still waiting out its back-off, is skipped.
        if (m_inFlight.contains(e.id) || e.due > t)
            continue;
        // Only one message of a channel is under way at a time, in order.
        bool busy = false;
        // A channel is busy when any of its entries is in m_inFlight. Because the entry started
        // below is inserted at once, at most one entry per channel starts in each call.
        for (const OutboxEntry& other : std::as_const(m_outbox.entries())) {
            if (other.channel == e.channel && m_inFlight.contains(other.id))
                busy = true;
        }
        if (busy)
            continue;
        const ChannelAddress* channel = channelOf(e.channel);
        if (!channel)
            continue; // not among the channels now: it waits, until too old
        m_inFlight.insert(e.id);
        const QPointer<Notifier> self(this);
        // The job captures the address, the message, the options and the id by value, never the
        // entry, since the entry can move or be removed before the worker runs. The QPointer lets
        // the queued reply skip finished() if the Notifier is gone.
        threadFor(e.channel).post([self, address = *channel, message = e.message, send = m_options.send, id = e.id] {
            const SendResult result = SendToChannel(address, message, send);
            QMetaObject::invokeMethod(
                self, [self, id, result] { if (self) self->finished(id, result); }, Qt::QueuedConnection);
        });
    }
}

void Notifier::finished(const QString& entryId, const SendResult& result)
{
    // Removed first, so the channel is free again even when no entry matches.
    m_inFlight.remove(entryId);
    const QDateTime t = now();
    auto& entries = m_outbox.entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const OutboxEntry& e) { return e.id == entryId; });
    if (it == entries.end())
        return;
    ChannelRecord& record = m_outbox.channels()[it->channel];
    record.shown = it->shown;
    if (result.ok()) {
        record.lastSuccess = t;
        entries.erase(it);
    } else if (result.kind != SendResult::Kind::Cancelled) {
        record.lastFailure = t;
        record.why = result.message;
        it->attempts += 1;
        it->lastError = result.message;
        // Attempt 1 waits 60 s, attempt 2 waits 120 s and attempt 3 waits 240 s; from attempt 7
        // on, the wait is 3600 s.
        it->due = t.addSecs(Outbox::backOffSeconds(it->attempts));
    }
    saveOutbox();
    Q_EMIT channelsChanged();
    dispatchDue();
}

int Notifier::test(const ChannelAddress& address)
{
    // Test ids start at 1 and only grow; testFinished carries the id so the caller can match the
    // reply to its test.
    const int id = ++m_nextTest;
    const QPointer<Notifier> self(this);
    // Runs on the channel's own thread, behind that channel's queued sends, but a test is never
    // written to the outbox and never retried.
    threadFor(address.key()).post([self, address, send = m_options.send, id] {
        const SendResult result = SendToChannel(address, kTestMessage, send);
        QMetaObject::invokeMethod(
            self, [self, id, result] { if (self) Q_EMIT self->testFinished(id, result); }, Qt::QueuedConnection);
    });
    return id;
}

Notifier::ChannelState Notifier::stateOf(const ChannelAddress& channel) const
{
    ChannelState state;
    const QByteArray key = channel.key();
    state.record = m_outbox.channels().value(key);
    for (const OutboxEntry& e : m_outbox.entries())
        state.waiting += e.channel == key ? 1 : 0;
    return state;
}

DeliveryThread& Notifier::threadFor(const QByteArray& key)
{
    // A reference into the hash: operator[] inserts a null pointer for a new key, which is then
    // filled in. A thread lives until the destructor stops it.
    DeliveryThread*& thread = m_threads[key];
    if (!thread) {
        thread = new DeliveryThread;
        thread->start();
    }
    return *thread;
}

void Notifier::saveOutbox()
{
    try {
        m_outbox.save();
        // A success re-arms the note, so that a run of failures is told once and a later failure
        // is told again.
        m_toldSaveFailure = false;
    } catch (const std::exception& e) {
        if (!std::exchange(m_toldSaveFailure, true))
            Q_EMIT note(QCoreApplication::translate("Notifier", "The messages for the notification channels could not be written down: %1")
                            .arg(QString::fromLocal8Bit(e.what())));
    }
}

void Notifier::loadHeld()
{
    QFile file(m_options.dataFolder + DataFiles::kNotifyDigest);
    // A missing, unreadable or over-16 MiB file leaves m_held as it is. JSON that does not parse
    // gives an empty News.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    m_held = NewsFromJson(doc.object().value(QStringLiteral("news")).toArray());
}

void Notifier::saveHeld()
{
    const QString path = m_options.dataFolder + DataFiles::kNotifyDigest;
    try {
        if (m_held.isEmpty()) {
            // With no held news the file is removed rather than written empty, so loadHeld finds
            // nothing to read.
            QFile::remove(path);
            return;
        }
        platform::SaveFile::write(path, QJsonDocument(QJsonObject{{QStringLiteral("news"), NewsToJson(m_held)}}).toJson());
    } catch (const std::exception& e) {
        Q_EMIT note(QCoreApplication::translate("Notifier", "What the quiet hours hold could not be written down: %1")
                        .arg(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace quobex
