#pragma once

#include "quobex/core/files/Preferences.h"
#include "quobex/core/update/UpdateCheck.h"
#include "quobex/core/update/UpdateOffer.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/gui/Services.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QRect;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;

namespace platform::ui {
class ElidedLabel;
class WebView;
} // namespace platform::ui

namespace quobex {

class AlertTreeView;
class LatestAlertsGrid;
class TfrmAddAlert;
class TfrmSettings;
class SettingsInEffect;
class TfrmStoreAccount;
class TUpdaterThread;
class UpdateFlow;
class ProductDetails;
class DataExchange;
class UsagePing;

// The main window: the alert tree with the latest alerts above it, the
// details of the selected product, the tray icon with its menu and the
// timers that drive everything that happens without the user. The data and
// their rules are the workspace's; the window shows them and tells the user.
class TfrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TfrmMainForm(const Services& services, QWidget* parent = nullptr);
    ~TfrmMainForm() override;

    void setDialogs(TfrmAddAlert* addAlert, TfrmSettings* settings);
    TfrmAddAlert* addAlertForm() const { return m_addAlert; }
    TfrmSettings* settingsForm() const { return m_settings; }
    void setAccountDialog(TfrmStoreAccount* account) { m_storeAccount = account; }
    TfrmStoreAccount* accountForm() const { return m_storeAccount; }
    const Services& services() const { return m_services; }

    void StartUp();

    QString statusText() const;
    void setStatusText(const QString& text);

    // Export and import of everything the user made.
    DataExchange& dataExchange() { return *m_exchange; }

    // The alerts' data and rules: the tree, the definitions, the records,
    // the latest alerts and the fetch.
    AlertWorkspace& workspace() { return m_workspace; }
    const AlertWorkspace& workspace() const { return m_workspace; }

    // Fields
    QByteArray VersionText;
    QByteArray AgentText;
    bool ExitRequested = false;
    AlertNode* CurrentItemNode = nullptr; // the product the details show

    // Controls
    QGroupBox* sGroupBox1;
    LatestAlertsGrid* grdLatestAlerts;
    QPushButton* btnAddAlert;
    AlertTreeView* vtvCurrentAlerts;
    QPushButton* btnTellFriend;
    QPushButton* btnContact;
    QSplitter* Splitter1;
    QGroupBox* sGroupBox2;
    platform::ui::WebView* wbPicture;
    QPushButton* btnBuy;
    QPushButton* btnWatchPrice;
    QStatusBar* mainStatusBar;
    QMenu* popupTray;
    QMenu* popupTreeView;
    QAction* ShowCurrentAlerts2;
    QAction* QueryAmazonNow2;
    QAction* CheckForUpdates1;
    QAction* NotificationSettings1;
    QAction* StoreAccount1;
    QAction* Export1;
    QAction* Import1;
    QAction* SendUsagePing1;
    QAction* Exit2;
    QAction* AddAlert1;
    QAction* DeleteAlert1;
    QAction* AlertFilters1;
    QAction* WatchPrice1;
    QAction* StopWatching1;
    QAction* DeleteEntry1;
    QTimer* timerStartup;
    QTimer* timerFetchAmazon;
    QTimer* timerPing;
    QTimer* timerCheckForUpdates;

    static constexpr int kStartupMs = 10000;
    static constexpr int kPingMs = 60000;
    static constexpr int kCheckForUpdatesMs = 3600000;
    static constexpr int kBalloonTimeHintMs = 100000;

public Q_SLOTS:
    // Tray menu and tray icon
    void ShowCurrentAlerts1Click();
    void JvTrayIcon1DblClick();
    void QueryAmazonNow1Click();
    void CheckForUpdates1Click();
    void NotificationSettings1Click();
    void StoreAccount1Click();
    // Turns the usage ping on or off, for this run and the next ones.
    void SendUsagePing1Toggled(bool on);
    void Exit1Click();

    // Timers
    void timerStartupTimer();
    void timerFetchAmazonTimer();
    void timerPingTimer();
    void timerCheckForUpdatesTimer();

    // Alert tree commands
    void AddAlert1Click();
    void DeleteAlert1Click();
    void AlertFilters1Click();
    void WatchPrice1Click();
    void StopWatching1Click();
    void DeleteEntry1Click();

    // Latest alerts list: a row became the current row.
    void grdLatestAlertsSelectCell(int ACol, int ARow);

    // The selection of the alert tree changed to `node` (none: nothing selected).
    void vtvCurrentAlertsChange(quobex::AlertNode* node);

    // Buttons that lead out of the program
    void btnBuyClick();
    void btnTellFriendClick();
    void btnContactClick();

    // Ends the program the way Exit does, also while a fetch runs: the
    // signal of the system or the end of the desktop session.
    void EndSession(AlertWorkspace::EndReason reason = AlertWorkspace::EndReason::Signal);

Q_SIGNALS:
    void statusTextChanged(const QString& text);

public:
    // The program ends as soon as its message loop runs.
    void requestApplicationEnd(int exitCode);

    // Fills the latest alerts list from the workspace's, reading the index again.
    void RefreshLatestAlerts();
    // A timed update check: silent whatever it comes to.
    void CheckForNewVersion();
    // The usage ping's sender: whether a ping is in flight, how many went out.
    UsagePing& usagePing() const { return *m_ping; }
    // How long the update check waits for the maker's server.
    void setUpdateCheckTimeouts(const UpdateCheck::Timeouts& timeouts);
    // The executable beside which Updater is looked for (the running one unless set).
    void setExecutablePath(const QString& path);
    // The number of items kept per alert and in the latest alerts, as the
    // settings hold it now.
    int keepArticles() const;

    // The data folder with its trailing separator.
    QString dataFolder() const;
    QByteArray helpPageAddress() const;
    // The first selected node of the alert tree in pre-order, or none.
    AlertNode* firstSelectedNode() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void connectWorkspace();
    void FormCreate();
    void FormShow();
    void checkDataFolder(const QString& path);
    // Shows how the last fetch went: the tray icon's tooltip, and a line on the
    // status bar while alerts failed.
    void showCheckResults();
    // The balloon, sound and window for what a fetch found new, as the
    // notifier decides (a digest after the quiet hours: the balloon).
    void announceNewProducts(const News& news, bool digest);
    void showError(const QString& text);
    // Where the window was and how its columns were split, kept across runs.
    void restorePlace();
    void keepPlace();

    Services m_services;
    // The settings in effect: the program's, or else the window's own.
    SettingsInEffect* m_effective;
    std::unique_ptr<SettingsInEffect> m_ownSettings;
    Preferences m_preferences;
    // Tells what is new: the program's, or else the window's own (desktop only).
    Notifier* m_notifier;
    std::unique_ptr<Notifier> m_ownNotifier;
    AlertWorkspace m_workspace;
    TfrmAddAlert* m_addAlert = nullptr;
    TfrmSettings* m_settings = nullptr;
    TfrmStoreAccount* m_storeAccount = nullptr;
    platform::ui::ElidedLabel* m_statusLabel = nullptr;
    QLabel* m_checksLabel = nullptr;
    bool m_shown = false;
    // The usage ping and the update check.
    std::unique_ptr<UsagePing> m_ping;
    UpdateFlow* m_updates = nullptr;
    ProductDetails* m_details = nullptr;
    std::unique_ptr<DataExchange> m_exchange;
    // The start-up tick's fetch has not started yet.
    bool m_firstFetchDue = false;
    // Turns the deletion or reload of CurrentItemNode into a selection of none.
    std::unique_ptr<AlertTreeObserver> m_currentItemGuard;
};

} // namespace quobex
