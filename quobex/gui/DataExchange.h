#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

class AlertWorkspace;
class SettingsInEffect;
class TfrmSettings;

// "Export..." and "Import..." of the tray menu: everything the user made,
// to and from one file, as quobex-cli exports and imports it.
class DataExchange {
    Q_DECLARE_TR_FUNCTIONS(DataExchange)

public:
    // `channels`: the Notification Settings dialog that keeps the channels
    // (asked each time; none: no channels travel).
    DataExchange(AlertWorkspace& workspace, SettingsInEffect& settings, platform::ui::MessageBoxes* messages,
                 QWidget* window, std::function<TfrmSettings*()> channels = {})
        : m_workspace(workspace), m_settings(settings), m_messages(messages), m_window(window),
          m_channels(std::move(channels))
    {
    }

    // Ask for the file, then export or import.
    void askAndExport();
    void askAndImport();

    // Says how it went in a message box. The window's export holds the
    // channels redacted: tokens and passwords stay on this machine
    // (quobex-cli export --with-secrets writes them whole).
    void exportTo(const QString& path);
    void importFrom(const QString& path);

private:
    static QString fileFilter();
    AlertWorkspace& m_workspace;
    SettingsInEffect& m_settings;
    platform::ui::MessageBoxes* m_messages;
    QWidget* m_window;
    std::function<TfrmSettings*()> m_channels;
};

} // namespace quobex
