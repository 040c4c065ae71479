#include "quobex/gui/MainForm.h"

#include "quobex/core/workspace/SettingsInEffect.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/SpecialFolders.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Tray.h"
#include "quobex/core/config/Version.h"
#include "quobex/core/files/DataFolder.h"
#include "quobex/core/files/LatestAlerts.h"
#include "quobex/core/model/NodeWatch.h"
#include "quobex/core/notify/Message.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/core/update/UsagePing.h"
#include "quobex/core/update/WinVersions.h"
#include "quobex/gui/AddAlert.h"
#include "quobex/gui/AlertFiltersDialog.h"
#include "quobex/gui/AlertTreeModel.h"
#include "quobex/gui/AlertTreeView.h"
#include "quobex/gui/DataExchange.h"
#include "quobex/gui/LatestAlertsGrid.h"
#include "quobex/gui/ProductDetails.h"
#include "quobex/gui/Settings.h"
#include "quobex/gui/StoreAccount.h"
#include "quobex/gui/UpdateFlow.h"
#include "quobex/gui/WatchPriceDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include <memory>
#include <utility>

namespace quobex {

namespace {

// CurrentItemNode must never outlive its node: deleting it, alone or with
// its alert or group, and reloading the tree are a selection of none.
class CurrentItemGuard : public AlertTreeObserver {
public:
    explicit CurrentItemGuard(TfrmMainForm& form) : m_form(form) { m_form.workspace().viewedTree().addObserver(this); }
    ~CurrentItemGuard() override { m_form.workspace().viewedTree().removeObserver(this); }

    void nodesAboutToBeRemoved(AlertNode* parent, int first, int last) override
    {
        if (m_form.CurrentItemNode && NodeWatch::removes(parent, first, last, m_form.CurrentItemNode))
            m_form.vtvCurrentAlertsChange(nullptr);
    }
    void treeAboutToBeReset() override
    {
        if (m_form.CurrentItemNode)
            m_form.vtvCurrentAlertsChange(nullptr);
    }

private:
    TfrmMainForm& m_form;
};

AlertWorkspace::Options workspaceOptions(const Services& services, const TfrmMainForm* form, Notifier* notifier)
{
    AlertWorkspace::Options options;
    options.endpoints = services.endpoints;
    options.dataFolder = [] { return DataFolder::path(); };
    options.keepArticles = [form] { return form->keepArticles(); };
    options.startThread = services.startThread;
    options.notifier = notifier;
    return options;
}

} // namespace

TfrmMainForm::TfrmMainForm(const Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_effective(services.settings),
      m_preferences(DataFolder::file(Preferences::kFileName)), m_notifier(services.notifier),
      m_ownNotifier(m_notifier ? nullptr : std::make_unique<Notifier>(Notifier::Options{DataFolder::path(), {}, {}, 30000})),
      m_workspace(workspaceOptions(services, this, m_notifier ? m_notifier : m_ownNotifier.get())),
      m_ping(std::make_unique<UsagePing>())
{
    if (!m_effective) {
        m_ownSettings = std::make_unique<SettingsInEffect>(SettingsFile(SettingsFile::defaultPath()));
        m_effective = m_ownSettings.get();
    }
    buildWindow();
    buildMenus();
    m_updates = new UpdateFlow(
        m_services, m_workspace,
        {this, [this] { return AgentText; }, [this] { keepPlace(); }, [this](const QString& text) { showError(text); }},
        this);
    m_effective->driveTimer(timerFetchAmazon);
    if (!m_notifier)
        m_notifier = m_ownNotifier.get();
    // The quiet hours follow the settings in effect.
    const auto followQuiet = [this] {
        const NotificationValues& v = m_effective->values();
        m_notifier->setQuietHours(QuietHours::fromTexts(v.quietFrom, v.quietUntil));
        m_notifier->tick();
    };
    followQuiet();
    connect(m_effective, &SettingsInEffect::changed, this, followQuiet);
    connect(m_notifier, &Notifier::desktop, this, &TfrmMainForm::announceNewProducts);
    connect(m_notifier, &Notifier::note, this, [this](const QString& text) {
        if (m_services.messages)
            m_services.messages->inform(this, text);
    });
    if (m_ownNotifier)
        m_ownNotifier->start();
    // After the tree's model, so the view has let go of a node before the guard acts.
    m_currentItemGuard = std::make_unique<CurrentItemGuard>(*this);
    connectWorkspace();
    FormCreate();
    restorePlace();
}

TfrmMainForm::~TfrmMainForm()
{
    // A fetch still running is given up, saving nothing, before the views go;
    // what it still says goes nowhere.
    m_workspace.disconnect(this);
    m_workspace.stop();
    // The tree's views go before the tree they observe.
    m_currentItemGuard.reset();
    delete vtvCurrentAlerts;
    vtvCurrentAlerts = nullptr;
}

void TfrmMainForm::setDialogs(TfrmAddAlert* addAlert, TfrmSettings* settings)
{
    m_addAlert = addAlert;
    m_settings = settings;
}

QString TfrmMainForm::statusText() const
{
    return m_statusLabel->fullText();
}

void TfrmMainForm::setStatusText(const QString& text)
{
    m_statusLabel->setFullText(text);
    // The workspace's work lets no events through: what it is doing shows now.
    m_statusLabel->repaint();
    Q_EMIT statusTextChanged(text);
}

void TfrmMainForm::requestApplicationEnd(int exitCode)
{
    if (m_services.requestEnd)
        m_services.requestEnd(exitCode);
}

void TfrmMainForm::showError(const QString& text)
{
    m_services.messages->error(this, text);
}

QString TfrmMainForm::dataFolder() const
{
    return m_workspace.dataFolder();
}

QByteArray TfrmMainForm::helpPageAddress() const
{
    return m_details->helpPageAddress();
}

void TfrmMainForm::connectWorkspace()
{
    connect(&m_workspace, &AlertWorkspace::statusChanged, this, &TfrmMainForm::setStatusText);
    connect(&m_workspace, &AlertWorkspace::problem, this, &TfrmMainForm::showError);
    connect(&m_workspace, &AlertWorkspace::creatorsNote, this, [this](const QString& text) {
        if (m_services.messages)
            m_services.messages->inform(this, text);
    });
    connect(&m_workspace, &AlertWorkspace::fetchFinished, this,
            [this](const QList<QByteArray>& newTitles, int failedChecks) {
                // The check results show with the tray's tooltip and the status bar.
                Q_UNUSED(failedChecks);
                showCheckResults();
                // The tray icon says whether the check found anything, quiet
                // hours or not; the rest is told through the notifier.
                m_services.tray->setImageIndex(newTitles.isEmpty() ? 0 : 1);
                RefreshLatestAlerts();
            });
    // The user's place survives the reload after a save: the product being
    // read stays shown, expanded nodes stay expanded, the view stays put.
    auto place = std::make_shared<std::pair<AlertTreeView::Place, bool>>();
    connect(&m_workspace, &AlertWorkspace::treeAboutToReload, this, [this, place] {
        *place = {vtvCurrentAlerts->place(), CurrentItemNode != nullptr};
        CurrentItemNode = nullptr; // not a selection of none: the page stays
    });
    connect(&m_workspace, &AlertWorkspace::treeReloaded, this, [this, place] {
        AlertNode* again = vtvCurrentAlerts->restorePlace(place->first);
        if (again && !again->data.Title.isEmpty())
            CurrentItemNode = again;
        else if (place->second)
            vtvCurrentAlertsChange(nullptr); // the product is gone
    });
}

// ---------------------------------------------------------------------------
// Start-up

void TfrmMainForm::checkDataFolder(const QString& path)
{
    if (platform::EnsureFolder(path))
        return;
    m_services.messages->inform(this, tr("Error creating config folder: ") + platform::NativePath(path));
    requestApplicationEnd(1);
}

void TfrmMainForm::FormCreate()
{
    VersionText = kVersionText;
    m_updates->setVersion(VersionText);
    AgentText = "Quobex " + VersionText + " " + OSDescription();
    setWindowTitle(tr("Quobex %1 - Current Alerts").arg(QString::fromLatin1(VersionText)));

    checkDataFolder(DataFolder::pathWithoutSeparator());
    // A folder that could not be made has been reported already.
    try {
        if (QFileInfo(dataFolder()).isDir())
            DataFolder::applyVersionMarker(dataFolder(), VersionText);
    } catch (const platform::IoError& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    m_workspace.open();

    CurrentItemNode = nullptr;
    btnBuy->setEnabled(false);
    btnWatchPrice->setEnabled(false);
    ExitRequested = false;
    showCheckResults();
}

void TfrmMainForm::showCheckResults()
{
    const AlertChecks& checks = m_workspace.checks();
    m_services.tray->setToolTip(checks.trayToolTip());
    const QString failures = checks.failuresText();
    m_checksLabel->setText(failures);
    m_checksLabel->setVisible(!failures.isEmpty());
}

void TfrmMainForm::StartUp()
{
    checkDataFolder(dataFolder());
    m_services.tray->activate();
    timerFetchAmazon->start();
    timerStartup->start();
    timerPing->start();
    timerCheckForUpdates->start();
}

void TfrmMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMainForm::FormShow()
{
    m_details->showHelp();
    m_workspace.loadItems();
    RefreshLatestAlerts();
}

// ---------------------------------------------------------------------------
// Hiding, showing and ending

void TfrmMainForm::ShowCurrentAlerts1Click()
{
    m_services.tray->showApplication();
}

void TfrmMainForm::JvTrayIcon1DblClick()
{
    m_services.tray->showApplication();
}

void TfrmMainForm::Exit1Click()
{
    // Dropped while a fetch runs, as the completion saves what it found.
    if (m_workspace.isFetching())
        return;
    ExitRequested = true;
    close();
}

void TfrmMainForm::closeEvent(QCloseEvent* event)
{
    if (!ExitRequested) {
        event->ignore();
        m_services.tray->hideApplication();
        return;
    }
    const AlertWorkspace::EndOutcome outcome = m_workspace.end(AlertWorkspace::EndReason::Exit);
    if (outcome.result == AlertWorkspace::EndOutcome::Result::NotSaved) {
        // The program keeps running; the next close tries the save again.
        event->ignore();
        showError(outcome.error);
        return;
    }
    event->accept();
    if (outcome.ended()) {
        keepPlace();
        requestApplicationEnd(outcome.exitCode);
    }
}

void TfrmMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising puts the program into the tray, where there is one.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        m_services.tray->isAvailable())
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized)
                m_services.tray->hideApplication();
        });
}

void TfrmMainForm::EndSession(AlertWorkspace::EndReason reason)
{
    const AlertWorkspace::EndOutcome outcome = m_workspace.end(reason);
    if (outcome.ended()) {
        keepPlace();
        requestApplicationEnd(outcome.exitCode);
    }
}

// ---------------------------------------------------------------------------
// Timers and tray commands

void TfrmMainForm::timerStartupTimer()
{
    timerStartup->stop();
    // The check's request comes first, then the first fetch; but a question
    // left unanswered (a tray program alone for hours) never holds the fetch
    // back: it starts as soon as there is a question to ask.
    m_firstFetchDue = true;
    const auto fetchOnce = [this] {
        if (std::exchange(m_firstFetchDue, false))
            timerFetchAmazonTimer();
    };
    m_updates->check(fetchOnce, [fetchOnce](const std::optional<UpdateOffer::Result>&) { fetchOnce(); });
}

void TfrmMainForm::timerFetchAmazonTimer()
{
    m_workspace.requestFetch();
}

int TfrmMainForm::keepArticles() const
{
    return m_effective->values().keepArticles;
}

void TfrmMainForm::announceNewProducts(const News& news, bool digest)
{
    platform::ui::Tray* tray = m_services.tray;
    if (news.isEmpty())
        return;
    const NotificationValues& settings = m_effective->values();
    if (settings.showBaloon)
        tray->showBalloon(tr("Quobex Alert"), BalloonTextOf(news), kBalloonTimeHintMs);
    if (digest)
        return;
    if (settings.playSound)
        tray->beep();
    if (settings.showBrowser)
        tray->showApplication(); // up from the tray, and to the front
}

void TfrmMainForm::timerPingTimer()
{
    if (!SendUsagePing1->isChecked())
        return;
    AgentText = "Quobex " + VersionText + " " + OSDescription();
    // Off the main thread, beside fetches and checks; a ping still in
    // flight is not sent twice.
    m_ping->send(m_services.endpoints.makerServer + "/exe/ping.php", AgentText);
}

void TfrmMainForm::timerCheckForUpdatesTimer()
{
    CheckForNewVersion();
}

void TfrmMainForm::CheckForNewVersion()
{
    m_updates->check({}, [](const std::optional<UpdateOffer::Result>&) {});
}

void TfrmMainForm::setUpdateCheckTimeouts(const UpdateCheck::Timeouts& timeouts)
{
    m_updates->setTimeouts(timeouts);
}

void TfrmMainForm::setExecutablePath(const QString& path)
{
    m_updates->setExecutablePath(path);
}

void TfrmMainForm::QueryAmazonNow1Click()
{
    timerFetchAmazonTimer();
}

void TfrmMainForm::CheckForUpdates1Click()
{
    // Asked for by the user, the check says how it went; the timed ones
    // stay silent.
    m_updates->checkAsked(VersionText);
}

void TfrmMainForm::SendUsagePing1Toggled(bool on)
{
    m_preferences.setUsagePing(on);
    try {
        m_preferences.save();
    } catch (const platform::IoError& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmMainForm::restorePlace()
{
    // Quietly: restoring is no choice of the user's to write back.
    const QSignalBlocker quiet(SendUsagePing1);
    SendUsagePing1->setChecked(m_preferences.usagePing());
    // A place on a screen that has gone is moved onto one that is there.
    restoreGeometry(m_preferences.windowGeometry());
    Splitter1->restoreState(m_preferences.windowSplit());
}

void TfrmMainForm::keepPlace()
{
    m_preferences.setWindowGeometry(saveGeometry());
    m_preferences.setWindowSplit(Splitter1->saveState());
    try {
        m_preferences.save();
    } catch (const platform::IoError&) {
        // The program is ending: the next start opens where it did before.
    }
}

void TfrmMainForm::NotificationSettings1Click()
{
    if (m_settings)
        platform::ui::ModalDialogs::exec(*m_settings);
}

void TfrmMainForm::StoreAccount1Click()
{
    if (!m_storeAccount)
        return;
    m_storeAccount->LoadAccount();
    platform::ui::ModalDialogs::exec(*m_storeAccount);
}

// ---------------------------------------------------------------------------
// Latest alerts and the alert tree

void TfrmMainForm::RefreshLatestAlerts()
{
    m_workspace.reloadLatestAlerts();
    QStringList rows;
    for (const QByteArray& asin : m_workspace.latestAlerts())
        rows.append(platform::CodePage::toUnicode(LatestAlerts::rowText(m_workspace.tree(), asin)));
    grdLatestAlerts->showRows(rows);
}

void TfrmMainForm::grdLatestAlertsSelectCell(int, int ARow)
{
    const QList<QByteArray>& latest = m_workspace.latestAlerts();
    if (ARow < 0 || ARow >= latest.size())
        return;
    AlertNode* node = m_workspace.FindNodeByASIN(latest.at(ARow));
    vtvCurrentAlerts->focusNode(node);
    if (node)
        vtvCurrentAlerts->selectNode(node);
}

void TfrmMainForm::AddAlert1Click()
{
    if (m_addAlert && platform::ui::ModalDialogs::exec(*m_addAlert) == QDialog::Accepted)
        timerFetchAmazonTimer();
}

void TfrmMainForm::DeleteAlert1Click()
{
    using Result = AlertWorkspace::DeleteOutcome::Result;
    const AlertWorkspace::DeleteOutcome outcome = m_workspace.deleteAlert(vtvCurrentAlerts->selectedNode());
    switch (outcome.result) {
    case Result::NothingSelected:
        m_services.messages->inform(this, tr("No alert selected for delete."));
        return;
    case Result::NotAnAlert:
        m_services.messages->inform(this, tr("Please select an alert, not a category."));
        return;
    case Result::NotSaved:
        showError(outcome.error);
        return;
    case Result::Deleted:
        break;
    }
    vtvCurrentAlerts->viewport()->update();
}

void TfrmMainForm::AlertFilters1Click()
{
    const std::optional<AlertKey> alert = m_workspace.keywordAlertOf(vtvCurrentAlerts->selectedNode());
    if (!alert) {
        m_services.messages->inform(this, tr("Please select a keyword alert."));
        return;
    }
    TfrmAlertFilters dialog(
        *alert, m_workspace.filters().filterFor(*alert),
        [this](const AlertKey& key, const ValueFilter& filter) { m_workspace.setAlertFilter(key, filter); },
        m_services.messages, this);
    platform::ui::ModalDialogs::exec(dialog);
}

void TfrmMainForm::WatchPrice1Click()
{
    const AlertNode* node = vtvCurrentAlerts->selectedNode();
    if (!node || node->level() != AlertNode::Item || node->data.ASIN.isEmpty()) {
        m_services.messages->inform(this, tr("Please select a product."));
        return;
    }
    TfrmWatchPrice::watchProduct(m_workspace, node->data, this);
}

void TfrmMainForm::StopWatching1Click()
{
    const AlertNode* node = vtvCurrentAlerts->selectedNode();
    if (node && node->level() == AlertNode::Item)
        m_workspace.stopWatching(node->data);
}

void TfrmMainForm::DeleteEntry1Click()
{
    AlertNode* item = CurrentItemNode;
    if (!item)
        return;
    m_workspace.deleteEntry(item);
    CurrentItemNode = nullptr;
    vtvCurrentAlerts->viewport()->update();
}

// ---------------------------------------------------------------------------
// Item details

void TfrmMainForm::vtvCurrentAlertsChange(AlertNode* node)
{
    if (!node || node->data.Title.isEmpty()) {
        btnBuy->setEnabled(false);
        btnWatchPrice->setEnabled(false);
        CurrentItemNode = nullptr;
        m_details->showHelp();
        return;
    }
    m_workspace.markRead(node);
    CurrentItemNode = node;
    btnBuy->setEnabled(true);
    btnWatchPrice->setEnabled(node->level() == AlertNode::Item && !node->data.ASIN.isEmpty());
    m_details->showProduct(*node);
}

AlertNode* TfrmMainForm::firstSelectedNode() const
{
    return m_workspace.tree().FindFirst([](const AlertNode& node) { return node.selected; });
}

void TfrmMainForm::btnBuyClick()
{
    // The button is only enabled while an item shows, but the selection is
    // what counts.
    const AlertNode* node = firstSelectedNode();
    if (node && !node->data.Title.isEmpty())
        m_details->moreInfo(*node);
}

void TfrmMainForm::btnTellFriendClick()
{
    m_details->tellFriend();
}

void TfrmMainForm::btnContactClick()
{
    m_details->contact();
}

} // namespace quobex
