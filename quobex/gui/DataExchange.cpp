/*
 * Carries the user's alerts, price watches, settings and, where a settings dialog is at hand, its
 * channels to and from one JSON file, and tells the outcome in message boxes. The ask methods only
 * pick a path through a file dialog and pass it on, and a cancelled dialog gives an empty path
 * that does nothing. Exporting collects a document from the workspace and settings in effect and
 * saves it. Importing reads, vets and merges it, then adds the channels the merge asks for through
 * the dialog, which is fetched anew on each call.
 */
#include "quobex/gui/DataExchange.h"

#include "platform/SaveFile.h"
#include "platform/SpecialFolders.h"
#include "platform/ui/MessageBoxes.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/core/workspace/Exchange.h"
#include "quobex/gui/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace quobex {

QString DataExchange::fileFilter()
{
    return tr("Quobex exports (*.json);;All files (*)");
}

void DataExchange::askAndExport()
{
    const QString path = QFileDialog::getSaveFileName(
        m_window, tr("Export"), QDir::home().filePath(QStringLiteral("quobex-export.json")), fileFilter());
    if (!path.isEmpty())
        exportTo(path);
}

void DataExchange::askAndImport()
{
    const QString path = QFileDialog::getOpenFileName(m_window, tr("Import"), QDir::homePath(), fileFilter());
    if (!path.isEmpty())
        importFrom(path);
}

void DataExchange::exportTo(const QString& path)
{
    // No callback, or a callback that returns none, gives an empty channel list, so the export
    // carries no channels.
    TfrmSettings* channels = m_channels ? m_channels() : nullptr;
    const Exchange::Document document =
        Exchange::collect(m_workspace, m_settings.values(), channels ? channels->storedChannels() : QStringList());
    // A failed write throws; its message is shown and the success note is skipped.
    try {
        platform::SaveFile::write(path, Exchange::write(document));
    } catch (const std::exception& e) {
        m_messages->error(m_window, QString::fromLocal8Bit(e.what()));
        return;
    }
    m_messages->inform(m_window, tr("Exported %1 alerts and %2 price watches, with the settings, to \"%3\".")
                                     .arg(document.alerts.size())
                                     .arg(document.watches.size())
                                     .arg(platform::NativePath(path)));
}

void DataExchange::importFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages->error(m_window,
                          tr("\"%1\" cannot be read: %2").arg(platform::NativePath(path), file.errorString()));
        return;
    }
    // Reads at most one byte past the limit, which is enough for a larger file to show up as
    // larger than the limit without loading all of it.
    const Exchange::Reading reading = Exchange::read(file.read(Exchange::kMaxDocumentBytes + 1));
    // No document means the reading was refused; nothing is merged and its reason is the only
    // message.
    if (!reading.document) {
        m_messages->error(m_window, reading.refusal);
        return;
    }
    TfrmSettings* channels = m_channels ? m_channels() : nullptr;
    Exchange::Merged merged = Exchange::merge(*reading.document, m_workspace, m_settings,
                                              channels ? channels->storedChannels() : QStringList());
    // Channels the export has but this machine lacks can only be kept through the dialog; without
    // it they become one failure line.
    if (!merged.channelsToAdd.isEmpty()) {
        if (channels)
            merged.failures += channels->keepMoreChannels(merged.channelsToAdd);
        else
            merged.failures.append(tr("The export's channels cannot be kept here."));
    }

    // %5 is the settings clause or empty, e.g. "Imported 3 alerts (1 were here already) and 0
    // price watches (0 were here already)."
    QString text = tr("Imported %1 alerts (%2 were here already) and %3 price watches (%4 were here "
                      "already)%5.")
                       .arg(merged.alertsAdded)
                       .arg(merged.alertsKept)
                       .arg(merged.watchesAdded)
                       .arg(merged.watchesKept)
                       .arg(merged.settingsApplied ? tr("; the settings are the export's") : QString());
    if (merged.channelsRedacted > 0)
        text += QLatin1Char(' ') + tr("The export holds its %n channel(s) without their secrets: add them again in "
                                      "Notification Settings.",
                                      nullptr, merged.channelsRedacted);
    if (merged.alertsAdded > 0)
        text += tr(" The new alerts are checked at the next check.");
    m_messages->inform(m_window, text);
    // Each failure gets its own error box, after the summary.
    for (const QString& failure : merged.failures)
        m_messages->error(m_window, failure);
}

} // namespace quobex
