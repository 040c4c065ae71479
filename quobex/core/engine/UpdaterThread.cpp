#include "quobex/core/engine/UpdaterThread.h"

#include <QCoreApplication>

#include "platform/CodePage.h"
#include "platform/Errors.h"

#include <exception>
#include <utility>

namespace quobex {

TUpdaterThread::TUpdaterThread(const Endpoints& endpoints, FetchSnapshot snapshot, QObject* parent)
    : QThread(parent), m_session(endpoints)
{
    m_session.setSnapshot(std::move(snapshot));
    m_session.setWithdrawn([this](const AlertKey& key) { return isWithdrawn(key); });
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TUpdaterThread::~TUpdaterThread()
{
    // Freed on the main thread after the worker's end, which Qt reports
    // through its own event queue; see run().
    m_ended.load(std::memory_order_acquire);
}

void TUpdaterThread::run()
{
    Execute();
    // What the worker wrote of its own is seen by the main thread, which
    // frees it; ThreadSanitizer cannot see that order through Qt.
    m_ended.store(true, std::memory_order_release);
}

void TUpdaterThread::withdrawAlert(const AlertKey& key)
{
    const QMutexLocker lock(&m_withdrawnLock);
    m_withdrawn.insert(key);
}

bool TUpdaterThread::isWithdrawn(const AlertKey& key)
{
    const QMutexLocker lock(&m_withdrawnLock);
    return m_withdrawn.contains(key);
}

void TUpdaterThread::stopWhenAsked()
{
    if (QThread::currentThread()->isInterruptionRequested())
        throw platform::Interrupted();
}

void TUpdaterThread::handOver(Handover handover)
{
    {
        const QMutexLocker lock(&m_outboxLock);
        m_outbox.append(std::move(handover));
    }
    Q_EMIT handedOver();
}

QList<TUpdaterThread::Handover> TUpdaterThread::takeHandovers()
{
    const QMutexLocker lock(&m_outboxLock);
    return std::exchange(m_outbox, {});
}

void TUpdaterThread::status(const QString& text)
{
    stopWhenAsked();
    handOver({Handover::Kind::Status, text, {}});
}

void TUpdaterThread::Execute()
{
    try {
        const AlertDefinitions alerts = m_session.snapshot().alerts;
        for (qsizetype i = 0; i < alerts.count(); ++i) {
            const QByteArray& keyword = alerts.KeywordList.at(i);
            const QByteArray& itemType = alerts.ItemTypeList.at(i);
            const QByteArray& localization = alerts.LocalizationList.at(i);
            status(QCoreApplication::translate("FetchStatus", "Fetching results for %1 (%2, %3)")
                       .arg(platform::CodePage::toUnicode(keyword), platform::CodePage::toUnicode(itemType),
                            platform::CodePage::toUnicode(localization)));
            // One deleted meanwhile is not searched; a delete never shifts
            // another alert out of this fetch.
            if (isWithdrawn({platform::CodePage::toUnicode(itemType), platform::CodePage::toUnicode(keyword),
                             platform::CodePage::toUnicode(localization)}))
                continue;
            // A result that is whole is handed over even when the worker is
            // now asked to stop: what was found is kept.
            handOver({Handover::Kind::Result, {}, m_session.SearchKeywordAlert(itemType, keyword, localization)});
            stopWhenAsked();
        }

        QString currentGroup;
        const QList<FetchSession::ListRow> lists = FetchSession::builtInLists();
        for (const FetchSession::ListRow& row : lists) {
            status(FetchSession::statusOf(row));
            const bool first = currentGroup != row.group;
            currentGroup = row.group;
            handOver({Handover::Kind::Result, {}, m_session.FetchList(row, first)});
            stopWhenAsked();
        }

        for (const QString& store : m_session.watchedStores()) {
            status(FetchSession::watchStatusOf(store));
            handOver({Handover::Kind::Result, {}, m_session.CheckWatches(store)});
            stopWhenAsked();
        }

        stopWhenAsked();
        handOver({Handover::Kind::CycleEnded, {}, {}});
        handOver({Handover::Kind::Status, QCoreApplication::translate("FetchStatus", "Ready."), {}});
    } catch (const std::exception&) {
        // A worker asked to stop: the cycle ends here, and nobody is told.
    }
}

} // namespace quobex
