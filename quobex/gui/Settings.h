#pragma once

#include "quobex/core/workspace/SettingsInEffect.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

class NumberEdit;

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

    QCheckBox* cbPlaySound;
    QCheckBox* cbShowBaloon;
    QCheckBox* cbShowBrowser;
    NumberEdit* seRefreshInterval;
    NumberEdit* seKeepArticles;
    // "System" (the desktop's) or a language by its own name.
    QComboBox* cmbLanguage;
    QPushButton* btnOk;
    QPushButton* btnCancel;

public Q_SLOTS:
    void btnOkClick();
    void btnCancelClick();

private:
    // The fields as the values in effect, and back.
    NotificationValues fieldValues() const;
    void showValues();

    SettingsInEffect& m_effective;
    platform::ui::MessageBoxes* m_messages;
    bool m_showing = false;
};

} // namespace quobex
