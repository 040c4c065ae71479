#pragma once

#include "quobex/core/workspace/SettingsInEffect.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

class ChannelStore;
class NumberEdit;
class Notifier;

// The notification settings. It edits the settings in effect as the user
// types: others read them at the moment they need them, also while the
// dialog is open. OK stores them, Cancel brings back what is stored.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMsPerHour = SettingsInEffect::kMsPerHour;

    // Shows the settings in effect; `settings` must outlive the dialog.
    TfrmSettings(SettingsInEffect& settings, platform::ui::MessageBoxes* messages, QWidget* parent = nullptr);

    bool playSound() const;
    bool showBaloon() const;
    bool showBrowser() const;
    // Hours between fetches and the number of latest alerts to keep, in range.
    int refreshInterval() const;
    int keepArticles() const;

    void LoadSettings();
    void SaveSettings();

    // The notification channels the dialog edits: the notifier that sends
    // to them and the store that keeps them. Without, the channels are not shown.
    struct Channels {
        Notifier* notifier = nullptr;
        ChannelStore* store = nullptr;
        // The addresses as stored, and whether in the file.
        QStringList stored;
        bool inFile = false;
        // QUOBEX_NOTIFY_URLS sets the channels of this run: they are shown, not edited.
        bool fromEnvironment = false;
    };
    void setChannels(Channels channels);
    // The addresses being edited.
    const QStringList& channelAddresses() const { return m_addresses; }
    // Checks the address in edChannel and adds it; false (and said in
    // lblChannelResult) when it does not read.
    bool addChannel();
    void removeChannel();
    // Sends a short message to the chosen channel (or the address typed).
    void testChannel();

    QCheckBox* cbPlaySound;
    QCheckBox* cbShowBaloon;
    QCheckBox* cbShowBrowser;
    NumberEdit* seRefreshInterval;
    NumberEdit* seKeepArticles;
    // "System" (the desktop's) or a language by its own name.
    QComboBox* cmbLanguage;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QLineEdit* edQuietFrom;
    QLineEdit* edQuietUntil;
    QGroupBox* gbChannels;
    QListWidget* lbChannels;
    QLineEdit* edChannel;
    QPushButton* btnAddChannel;
    QPushButton* btnRemoveChannel;
    QPushButton* btnTestChannel;
    QCheckBox* cbChannelsInFile;
    QLabel* lblChannelResult;

public Q_SLOTS:
    void btnOkClick();
    void btnCancelClick();

private:
    // The fields as the values in effect, and back.
    NotificationValues fieldValues() const;
    void showValues();

    void showChannels();

    SettingsInEffect& m_effective;
    Channels m_channels;
    QStringList m_addresses;
    int m_testId = 0;
    platform::ui::MessageBoxes* m_messages;
    bool m_showing = false;
};

} // namespace quobex
