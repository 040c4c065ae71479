#pragma once

#include "quobex/core/model/News.h"
#include "quobex/core/notify/ChannelAddress.h"
#include "quobex/core/notify/ChannelSender.h"
#include "quobex/core/notify/Outbox.h"
#include "quobex/core/notify/QuietHours.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

namespace quobex {

class DeliveryThread;

// Tells what the checks found: the desktop (through the window) and every
// notification channel, one message per channel and check. During the quiet
// hours it holds everything back and, once they have ended (or at the next
// start), tells it as one digest.
//
// It lives on the main thread and never waits for a channel: each channel's
// messages go out from a worker thread of its own, one at a time, with a
// time-out. A message is written to the outbox before it is sent and leaves
// it once delivered; a failed one is tried again later, one minute after,
// then doubling up to an hour, across restarts, and dropped (with a note)
// once a day old.
class Notifier : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    struct Options {
        // The data folder with its trailing separator (outbox and digest).
        QString dataFolder;
        SendOptions send;
        // The time deliveries and quiet hours go by; empty: the current time.
        Clock clock;
        // How often what is due is looked at (tick()); 0: only when asked.
        int tickMs = 30000;
    };

    explicit Notifier(Options options, QObject* parent = nullptr);
    // Gives up the sends under way; what was not delivered stays in the outbox.
    ~Notifier() override;

    // The outbox and a held digest as the files hold them, then what is due.
    void start();

    // The addresses messages go to. Ones that do not read are left out and told.
    void setChannels(const QStringList& addresses);
    const QList<ChannelAddress>& channels() const { return m_channels; }
    void setQuietHours(const QuietHours& quiet) { m_quiet = quiet; }
    const QuietHours& quietHours() const { return m_quiet; }
    bool isQuiet() const { return m_quiet.covers(now()); }

    // A check's news (nothing for none): told now, or held for the digest.
    void announce(const News& news);
    // A short message to `address` now, beside the outbox; testFinished
    // tells what came back. Returns the test's number.
    int test(const ChannelAddress& address);
    // Tells a digest whose quiet hours have ended, sends what is due again
    // and drops what is too old.
    void tick();

    // How `channel`'s deliveries went, and how many of its messages wait.
    struct ChannelState {
        ChannelRecord record;
        int waiting = 0;
    };
    ChannelState stateOf(const ChannelAddress& channel) const;
    const Outbox& outbox() const { return m_outbox; }
    // The news held for the digest.
    const News& heldNews() const { return m_held; }
    // Sends still under way.
    int sending() const { return int(m_inFlight.size()); }

Q_SIGNALS:
    // What the window tells: balloon, sound, window (a digest: the balloon).
    void desktop(const News& news, bool digest);
    // Something the user should read (a message dropped, a file that could not be written).
    void note(const QString& text);
    // A delivery came back; the channels' states may have changed.
    void channelsChanged();
    void testFinished(int id, const SendResult& result);

private:
    QDateTime now() const;
    void enqueue(const ChannelMessage& message);
    void dispatchDue();
    void finished(const QString& entryId, const SendResult& result);
    DeliveryThread& threadFor(const QByteArray& key);
    void saveOutbox();
    void saveHeld();
    void loadHeld();
    const ChannelAddress* channelOf(const QByteArray& key) const;

    Options m_options;
    Outbox m_outbox;
    QList<ChannelAddress> m_channels;
    QuietHours m_quiet;
    News m_held;
    QSet<QString> m_inFlight;
    QHash<QByteArray, DeliveryThread*> m_threads;
    QTimer* m_timer = nullptr;
    int m_nextTest = 0;
    bool m_toldSaveFailure = false;
};

} // namespace quobex
