// The main window's widgets, menus and timers, laid out as the window first
// appears; what they do is in MainForm.cpp.

#include "quobex/gui/DataExchange.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/ProductDetails.h"

#include "platform/ui/ElidedLabel.h"
#include "platform/ui/Named.h"
#include "platform/ui/Tray.h"
#include "platform/ui/WebView.h"
#include "quobex/core/model/AlertKey.h"
#include "quobex/gui/AlertTreeModel.h"
#include "quobex/gui/AlertTreeView.h"
#include "quobex/gui/LatestAlertsGrid.h"
#include "quobex/gui/Settings.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quobex {

namespace {

using platform::ui::named;

// Creates a timer owned by `parent`, named for lookup, with the given interval; it is not started
// here, and it repeats by Qt's default.
QTimer* makeTimer(QObject* parent, const char* name, int intervalMs)
{
    auto* timer = named(new QTimer(parent), name);
    timer->setInterval(intervalMs);
    return timer;
}

} // namespace

// Must run before buildMenus, which connects btnWatchPrice and hooks menus and actions onto
// vtvCurrentAlerts; m_workspace and m_services must already be set up, because the tree view and
// ProductDetails are built from them.
void TfrmMainForm::buildWindow()
{
    setObjectName(QStringLiteral("frmMainForm"));
    // The design size; 728 is reused when the splitter is first divided.
    resize(728, 486);

    sGroupBox1 = named(new QGroupBox(tr("Current Alerts")), "sGroupBox1");
    // A floor only: it is raised below once the contents' own minimum is known.
    sGroupBox1->setMinimumWidth(361);
    grdLatestAlerts = named(new LatestAlertsGrid, "grdLatestAlerts");
    connect(grdLatestAlerts, &LatestAlertsGrid::cellSelected, this, &TfrmMainForm::grdLatestAlertsSelectCell);
    btnAddAlert = named(new QPushButton(tr("&Add Alert")), "btnAddAlert");
    // The tree view shows the workspace's viewed tree rather than a copy of its own.
    vtvCurrentAlerts = named(new AlertTreeView(m_workspace.viewedTree()), "vtvCurrentAlerts");
    vtvCurrentAlerts->setToolTip(tr("Right click to add an alert"));
    connect(vtvCurrentAlerts, &AlertTreeView::selectionChange, this, &TfrmMainForm::vtvCurrentAlertsChange);
    // An alert whose last check failed carries a mark that says why; one the
    // store checks in its own way (another index, no such list) a note.
    vtvCurrentAlerts->alertModel()->setMarkSource([this](const AlertNode& alert) {
        // The model calls this for each alert it draws, so the mark always reflects the
        // workspace's latest check results for that alert's key.
        const AlertKey key = AlertKey::of(alert);
        return AlertTreeModel::Mark{m_workspace.checks().toolTip(key), m_workspace.checks().lastCheckFailed(key)};
    });
    btnTellFriend = named(new QPushButton(tr("&Tell A Friend")), "btnTellFriend");
    btnContact = named(new QPushButton(tr("&Contact Quobex Software")), "btnContact");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnTellFriend);
    bottom->addStretch(1);
    bottom->addWidget(btnContact);
    auto* left = new QVBoxLayout(sGroupBox1);
    left->addWidget(grdLatestAlerts);
    left->addWidget(btnAddAlert);
    // The stretch of 1 gives all spare height to the tree; the grid and buttons keep their own
    // heights.
    left->addWidget(vtvCurrentAlerts, 1);
    left->addLayout(bottom);

    sGroupBox2 = named(new QGroupBox(tr("Details")), "sGroupBox2");
    wbPicture = named(new platform::ui::WebView, "wbPicture");
    btnBuy = named(new QPushButton(tr("&More Info")), "btnBuy");
    btnWatchPrice = named(new QPushButton(tr("&Watch Price...")), "btnWatchPrice");
    // What a screen reader says of the controls that have no text of their own.
    grdLatestAlerts->setAccessibleName(tr("Latest alerts"));
    vtvCurrentAlerts->setAccessibleName(tr("Current alerts"));
    wbPicture->setAccessibleName(tr("Product details"));
    auto* right = new QVBoxLayout(sGroupBox2);
    right->addWidget(wbPicture, 1);
    // Under the product shown: open it in the store, or watch its price.
    auto* productButtons = new QHBoxLayout;
    productButtons->addWidget(btnBuy, 1);
    productButtons->addWidget(btnWatchPrice);
    right->addLayout(productButtons);
    // Parented to the window, so it is destroyed with it; it is given the services, the workspace
    // and the picture view, which the window also owns.
    m_details = new ProductDetails(m_services, m_workspace, *wbPicture, this);

    Splitter1 = named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->addWidget(sGroupBox1);
    Splitter1->addWidget(sGroupBox2);
    // On resize, only the details side grows or shrinks; the alerts side keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The alerts' side is as wide as its buttons need in the user's language.
    const int alertsWidth = std::max(361, sGroupBox1->minimumSizeHint().width());
    sGroupBox1->setMinimumWidth(alertsWidth);
    // The second share is 728 - 361 = 367 whatever the first is; QSplitter scales the shares to
    // the width it actually has.
    Splitter1->setSizes({alertsWidth, 728 - 361});
    setCentralWidget(Splitter1);

    mainStatusBar = named(new QStatusBar, "mainStatusBar");
    mainStatusBar->setSizeGripEnabled(true);
    // Status texts carry keywords of any length: they are cut to fit.
    m_statusLabel = named(new platform::ui::ElidedLabel, "mainStatusBarText");
    m_statusLabel->setFullText(tr("Ready"));
    // The stretch lets the text take the spare width; the checks label is a permanent widget on
    // the right and stays hidden until a fetch leaves failures to report.
    mainStatusBar->addWidget(m_statusLabel, 1);
    m_checksLabel = named(new QLabel, "mainStatusBarChecks");
    m_checksLabel->setToolTip(tr("A warning mark in the tree shows which alerts, and why."));
    m_checksLabel->hide();
    mainStatusBar->addPermanentWidget(m_checksLabel);
    setStatusBar(mainStatusBar);

    // Intervals of 10 seconds, one minute and one hour, from the class constants.
    timerStartup = makeTimer(this, "timerStartup", kStartupMs);
    // A day's worth of TfrmSettings::kMsPerHour.
    timerFetchAmazon = makeTimer(this, "timerFetchAmazon", 24 * TfrmSettings::kMsPerHour);
    timerPing = makeTimer(this, "timerPing", kPingMs);
    timerCheckForUpdates = makeTimer(this, "timerCheckForUpdates", kCheckForUpdatesMs);
    connect(timerStartup, &QTimer::timeout, this, &TfrmMainForm::timerStartupTimer);
    connect(timerFetchAmazon, &QTimer::timeout, this, &TfrmMainForm::timerFetchAmazonTimer);
    connect(timerPing, &QTimer::timeout, this, &TfrmMainForm::timerPingTimer);
    connect(timerCheckForUpdates, &QTimer::timeout, this, &TfrmMainForm::timerCheckForUpdatesTimer);

    // The button and the tree menu's Add Alert run the same slot.
    connect(btnAddAlert, &QPushButton::clicked, this, &TfrmMainForm::AddAlert1Click);
    connect(btnBuy, &QPushButton::clicked, this, &TfrmMainForm::btnBuyClick);
    connect(btnTellFriend, &QPushButton::clicked, this, &TfrmMainForm::btnTellFriendClick);
    connect(btnContact, &QPushButton::clicked, this, &TfrmMainForm::btnContactClick);
}

// Needs buildWindow to have run, and m_effective, m_services.tray and m_services.messages to be
// set, because each of them is used here.
void TfrmMainForm::buildMenus()
{
    popupTray = named(new QMenu(tr("&Quobex"), this), "popupTray");
    ShowCurrentAlerts2 = named(popupTray->addAction(tr("&Show Current Alerts")), "ShowCurrentAlerts2");
    QueryAmazonNow2 = named(popupTray->addAction(tr("Check &Alerts Now")), "QueryAmazonNow2");
    CheckForUpdates1 = named(popupTray->addAction(tr("Check For &Updates")), "CheckForUpdates1");
    NotificationSettings1 = named(popupTray->addAction(tr("&Notification Settings")), "NotificationSettings1");
    StoreAccount1 = named(popupTray->addAction(tr("Store A&ccount…")), "StoreAccount1");
    Export1 = named(popupTray->addAction(tr("Exp&ort…")), "Export1");
    Import1 = named(popupTray->addAction(tr("&Import…")), "Import1");
    // The once-a-minute ping tells the maker's server this program's version
    // and system; the user may stop it.
    SendUsagePing1 = named(popupTray->addAction(tr("Send Usage &Ping")), "SendUsagePing1");
    // Checkable, so the toggled signal connected below carries the new on or off state.
    SendUsagePing1->setCheckable(true);
    Exit2 = named(popupTray->addAction(tr("E&xit")), "Exit2");
    connect(ShowCurrentAlerts2, &QAction::triggered, this, &TfrmMainForm::ShowCurrentAlerts1Click);
    connect(QueryAmazonNow2, &QAction::triggered, this, &TfrmMainForm::QueryAmazonNow1Click);
    connect(CheckForUpdates1, &QAction::triggered, this, &TfrmMainForm::CheckForUpdates1Click);
    connect(NotificationSettings1, &QAction::triggered, this, &TfrmMainForm::NotificationSettings1Click);
    connect(StoreAccount1, &QAction::triggered, this, &TfrmMainForm::StoreAccount1Click);
    // The settings dialog is passed as a lambda that reads m_settings on each call, so a dialog
    // given later through setDialogs still reaches the exchange; m_settings is null until then.
    m_exchange = std::make_unique<DataExchange>(m_workspace, *m_effective, m_services.messages, this,
                                                [this] { return m_settings; });
    connect(Export1, &QAction::triggered, this, [this] { m_exchange->askAndExport(); });
    connect(Import1, &QAction::triggered, this, [this] { m_exchange->askAndImport(); });
    connect(SendUsagePing1, &QAction::toggled, this, &TfrmMainForm::SendUsagePing1Toggled);
    connect(Exit2, &QAction::triggered, this, &TfrmMainForm::Exit1Click);

    popupTreeView = named(new QMenu(this), "popupTreeView");
    AddAlert1 = named(popupTreeView->addAction(tr("&Add Alert")), "AddAlert1");
    DeleteAlert1 = named(popupTreeView->addAction(tr("Delete A&lert")), "DeleteAlert1");
    DeleteEntry1 = named(popupTreeView->addAction(tr("&Delete Entry")), "DeleteEntry1");
    AlertFilters1 = named(popupTreeView->addAction(tr("Alert &Filters...")), "AlertFilters1");
    connect(AlertFilters1, &QAction::triggered, this, &TfrmMainForm::AlertFilters1Click);
    WatchPrice1 = named(popupTreeView->addAction(tr("&Watch Price...")), "WatchPrice1");
    StopWatching1 = named(popupTreeView->addAction(tr("&Stop Watching")), "StopWatching1");
    connect(WatchPrice1, &QAction::triggered, this, &TfrmMainForm::WatchPrice1Click);
    // The details button and the tree menu's Watch Price run the same slot.
    connect(btnWatchPrice, &QPushButton::clicked, this, &TfrmMainForm::WatchPrice1Click);
    connect(StopWatching1, &QAction::triggered, this, &TfrmMainForm::StopWatching1Click);
    // Stop Watching is there for a watched product only.
    connect(popupTreeView, &QMenu::aboutToShow, this, [this] {
        const AlertNode* node = vtvCurrentAlerts->selectedNode();
        StopWatching1->setVisible(node && node->level() == AlertNode::Item && m_workspace.watchOf(node->data));
    });
    connect(AddAlert1, &QAction::triggered, this, &TfrmMainForm::AddAlert1Click);
    connect(DeleteAlert1, &QAction::triggered, this, &TfrmMainForm::DeleteAlert1Click);
    connect(DeleteEntry1, &QAction::triggered, this, &TfrmMainForm::DeleteEntry1Click);
    vtvCurrentAlerts->setPopupMenu(popupTreeView);
    // From the keyboard, in the tree: Delete deletes the product read,
    // Enter opens it in the store.
    DeleteEntry1->setShortcut(QKeySequence::Delete);
    // The Delete shortcut fires only while the focus is in the tree or its children, so Delete
    // typed elsewhere in the window is left alone.
    DeleteEntry1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action must be added to the tree for its shortcut context to be tied to that widget.
    vtvCurrentAlerts->addAction(DeleteEntry1);
    // Return and the keypad's Enter both open the product; WidgetShortcut limits them to the tree
    // itself having the focus.
    auto* openProduct = named(new QAction(tr("More Info"), vtvCurrentAlerts), "treeMoreInfo");
    openProduct->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    openProduct->setShortcutContext(Qt::WidgetShortcut);
    vtvCurrentAlerts->addAction(openProduct);
    // Uses the same slot as the More Info button, so Enter and the button act alike.
    connect(openProduct, &QAction::triggered, this, &TfrmMainForm::btnBuyClick);

    platform::ui::Tray* tray = m_services.tray;
    tray->setWindow(this);
    tray->setMenu(popupTray);
    // Two images, one for the normal state and one for when there is something new.
    tray->setImages(
        {QIcon(QStringLiteral(":/quobex/tray-normal.png")), QIcon(QStringLiteral(":/quobex/tray-new.png"))});
    connect(tray, &platform::ui::Tray::doubleClicked, this, &TfrmMainForm::JvTrayIcon1DblClick);

    // Without a notification area the tray menu's commands live in the
    // window, so the program can always be reached and ended.
    if (!tray->isAvailable())
        menuBar()->addMenu(popupTray);
}

} // namespace quobex
