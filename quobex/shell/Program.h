#pragma once

#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/core/workspace/SettingsInEffect.h"
#include "quobex/gui/Services.h"

#include <memory>

namespace platform {
class Shell;
}
namespace platform::ui {
class MessageBoxes;
class Tray;
} // namespace platform::ui

namespace quobex {

namespace connect {
class AccountStore;
class SecretStore;
} // namespace connect

class ChannelStore;
class ChannelVault;
class Notifier;
class TfrmAddAlert;
class TfrmMainForm;
class TfrmSettings;
class TfrmStoreAccount;

// The program's windows, made in their fixed order: the main window, the
// add-alert dialog, the settings dialog (which loads the settings and sets
// the fetch interval); then the main window starts up.
class Program {
public:
    // Services left empty are filled with the real ones.
    explicit Program(Services services = {});
    ~Program();

    TfrmMainForm* mainForm() const { return m_mainForm.get(); }
    TfrmAddAlert* addAlertForm() const { return m_addAlert; }
    TfrmSettings* settingsForm() const { return m_settings; }
    connect::AccountStore& accountStore() const { return *m_account; }
    TfrmStoreAccount* accountForm() const { return m_storeAccount; }
    Notifier* notifier() const { return m_notifier.get(); }

    // StartUp, then the main window is shown.
    void start();

    // Ends the program the way Exit does, whatever is on screen: the open
    // dialogs and messages are closed as cancelled and none opened later
    // waits, then the main window gives up a fetch, saves and asks for the
    // end. The system's termination signals and the desktop session's end
    // come here.
    void endNow(AlertWorkspace::EndReason reason);

    // The whole start of the installed program: application title, style,
    // system signals and session end, the windows. Returns the exit code.
    static int run(int argc, char** argv);

private:
    std::unique_ptr<platform::ui::Tray> m_ownTray;
    std::unique_ptr<platform::ui::MessageBoxes> m_ownMessages;
    std::unique_ptr<connect::SecretStore> m_ownSecrets;
    std::unique_ptr<connect::AccountStore> m_account;
    // Before the window, which reads it until it goes.
    std::unique_ptr<SettingsInEffect> m_effective;
    // The notification channels: where they are kept, and who sends to them.
    std::unique_ptr<ChannelVault> m_channelKeychain;
    std::unique_ptr<ChannelVault> m_channelFile;
    std::unique_ptr<ChannelStore> m_channels;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<TfrmMainForm> m_mainForm;
    TfrmAddAlert* m_addAlert = nullptr;
    TfrmSettings* m_settings = nullptr;
    TfrmStoreAccount* m_storeAccount = nullptr;
};

} // namespace quobex
