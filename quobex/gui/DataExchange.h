#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

class AlertWorkspace;
class SettingsInEffect;

// "Export..." and "Import..." of the tray menu: everything the user made,
// to and from one file, as quobex-cli exports and imports it.
class DataExchange {
    Q_DECLARE_TR_FUNCTIONS(DataExchange)

public:
    DataExchange(AlertWorkspace& workspace, SettingsInEffect& settings, platform::ui::MessageBoxes* messages,
                 QWidget* window)
        : m_workspace(workspace), m_settings(settings), m_messages(messages), m_window(window)
    {
    }

    // Ask for the file, then export or import.
    void askAndExport();
    void askAndImport();

    // Says how it went in a message box.
    void exportTo(const QString& path);
    void importFrom(const QString& path);

private:
    static QString fileFilter();
    AlertWorkspace& m_workspace;
    SettingsInEffect& m_settings;
    platform::ui::MessageBoxes* m_messages;
    QWidget* m_window;
};

} // namespace quobex
