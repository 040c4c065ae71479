// The alert store in the real main window: the add and delete commands, the
// tree view, the items file through the window, the latest alerts list.

#include "platform/Errors.h"
#include "platform/Wait.h"
#include "platform/ui/WebView.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/files/ItemsFile.h"
#include "quobex/core/stores/Stores.h"
#include "quobex/gui/AddAlert.h"
#include "quobex/gui/AlertFiltersDialog.h"
#include "quobex/gui/AlertTreeModel.h"
#include "quobex/gui/AlertTreeView.h"
#include "quobex/gui/LatestAlertsGrid.h"
#include "quobex/gui/MainForm.h"
#include "quobex/gui/WatchPriceDialog.h"
#include "tests/store/TreeBuilding.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace quobex;
using storetest::add;
using testsupport::AppHarness;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Adds a top-level group under the root, built by storetest::searchRecord from the item type and
// the two counters. The returned node is the parent for addAlert.
AlertNode* addGroup(AlertTree& tree, const QString& itemType, qint32 fresh = 0, qint32 unread = 0)
{
    return add(tree, tree.root(), storetest::searchRecord(itemType, fresh, unread));
}

AlertNode* addAlert(AlertTree& tree, AlertNode* group, const QString& keyword, const QString& localization,
                    qint32 fresh = 0, qint32 unread = 0)
{
    // Starts from a copy of the group's record, so the alert keeps the group's ItemType and every
    // other field. Only the keyword, localization and the two counters are replaced.
    TAlertNodeData d = group->data;
    d.Keyword = keyword;
    d.Localization = localization;
    d.NewCount = fresh;
    d.UnreadCount = unread;
    return add(tree, group, d);
}

// The item copies the alert's keyword, localization and item type, so lookups by those keys find
// it. IsNew and IsRead are stored as kTrue/kFalse, not as bool; the defaults make an unread new
// item.
AlertNode* addItem(AlertTree& tree, AlertNode* alert, const QString& title, const QString& asin, bool isNew = true,
                   bool isRead = false)
{
    // A fresh record rather than a copy, so the item's own counters keep their defaults instead of
    // the alert's.
    TAlertNodeData d;
    d.Title = title;
    d.ASIN = asin;
    d.Keyword = alert->data.Keyword;
    d.Localization = alert->data.Localization;
    d.ItemType = alert->data.ItemType;
    d.IsNew = isNew ? kTrue : kFalse;
    d.IsRead = isRead ? kTrue : kFalse;
    return add(tree, alert, d);
}

// Whether the node's row is within the viewport's height.
bool inView(AlertTreeView* view, const AlertNode* node)
{
    // visualRect is invalid for a node that is not laid out, for example under a collapsed parent.
    // The top and bottom checks demand that the whole row fits, so a row clipped at either edge
    // counts as out of view.
    const QRect row = view->visualRect(view->indexOf(node));
    return row.isValid() && row.top() >= 0 && row.bottom() < view->viewport()->height();
}

QPoint centreOf(AlertTreeView* view, const AlertNode* node)
{
    // Only meaningful for a node that is laid out; the tests expand the ancestors before they
    // click or open menus on a node.
    return view->visualRect(view->indexOf(node)).center();
}

void clickNode(AlertTreeView* view, const AlertNode* node, Qt::MouseButton button = Qt::LeftButton)
{
    // No keyboard modifiers; the point is in viewport coordinates, which is where visualRect
    // places rows.
    QTest::mouseClick(view->viewport(), button, {}, centreOf(view, node));
}

// As the desktop sends a double click: press, release, double click, release.
void doubleClickNode(AlertTreeView* view, const AlertNode* node)
{
    const QPoint at = centreOf(view, node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// Opens the context menu over `node` as a right click does, and picks
// `action` in it the way the keyboard does.
void chooseFromContextMenu(TfrmMainForm* form, const AlertNode* node, QAction* action)
{
    // The right press and release come first, so the view selects the node under the pointer
    // before the menu opens, as treeViewMouse checks.
    AlertTreeView* view = form->vtvCurrentAlerts;
    const QPoint at = centreOf(view, node);
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    bool shown = false;
    // The queued lambda runs once the menu is open and its own event loop is running, because
    // sendEvent below only returns after the menu closes. `shown` records whether the popup that
    // appeared is the tree's own menu.
    QTimer::singleShot(0, form, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu == form->popupTreeView;
        if (!menu)
            return;
        // Making the action active and pressing Return triggers it through the menu, as the
        // keyboard does, rather than calling trigger() directly.
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // A Mouse-reason event at the clicked point, with its global position mapped from the
    // viewport, delivered synchronously to the viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
    QVERIFY(shown);
}

// The pixels of a widget as painted now.
QImage pixels(QWidget* widget)
{
    // grab renders the widget as it stands now. Converting to RGB32 gives every image the same
    // pixel format, so pixel() values compare alike.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels in `rect` whose RGB equals `colour`. The loops include right() and bottom(),
// which QRect defines as the last column and row inside the rectangle.
int countColour(const QImage& image, const QRect& rect, QRgb colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

// Pixels of blue text (blue well above red), antialiased or not.
int countBlueInk(const QImage& image, const QRect& rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts when its blue exceeds its red by more than 60. For example 0x006699
            // (red 0, blue 153) counts, white (255, 255) does not, and kAmber (red 250, blue 5)
            // does not.
            n += qBlue(p) > qRed(p) + 60;
        }
    }
    return n;
}

// Plain RGB values with no alpha byte; every comparison masks the alpha off first.
constexpr QRgb kAmber = 0xFAB205;
constexpr QRgb kWhite = 0xFFFFFF;

} // namespace

// QtTest runs the private slots in declaration order. Each test builds its own AppHarness and
// window, so no state carries from one test to the next.
class TestStoreWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addAlertThroughDialogAndDeleteThroughMenu();
    void valueFiltersThroughAddAlertAndAlertFilters();
    void watchPriceAndStopWatchingFromTheContextMenu();
    void keywordTheFilesCannotHoldIsRefusedAndTheKeyboardGoesToTheKeyword();
    void dialogCannotMakeDataFolder();
    void deleteAlertMessages();
    void deleteAlertRemovesMatchingDefinitionsAndOneNode();
    void deleteEntryOfViewedNewItem();
    void deletingOrReloadingTheCurrentItemSelectsNothing();
    void saveAndLoadThroughTheWindow();
    void failedSaveRestoresTheStatusAndReports();
    void unequalDefinitionsAtStartDiscardItems();
    void unwritableOrUnreadableFilesAreReported();

    // Looks and mouse behaviour of the alert tree view.
    void treeViewSettings();
    void treeViewMouse();
    void expandingScrollsChildrenIntoView();
    void selectedRowsKeepTheirStyle();

    // The latest alerts grid, driven by the index file in the home folder.
    void latestAlertsWithoutIndex();
    void latestAlertsRowsAndSelection();
    void latestAlertsKeyboardAndShortening();
};

void TestStoreWindow::keywordTheFilesCannotHoldIsRefusedAndTheKeyboardGoesToTheKeyword()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    TfrmAddAlert* dialog = form->addAlertForm();
    // The keywords file holds one entry per line with CRLF endings, as the comparisons below show.
    const QString keywords = app.home.dataFolder() + DataFiles::kKeywords;
    // What the keyboard does: keys go to the dialog's focused control.
    const auto type = [dialog](const QString& text) {
        for (const QChar c : text) {
            // ASCII characters go through keyClick, which maps each one to a key. The Return after
            // the text submits through the default button while the keyword field keeps the focus.
            if (c.unicode() < 0x80)
                QTest::keyClick(dialog->focusWidget(), char(c.unicode()));
            else // a character no key of the test's keyboard has, as an input method sends it
                QTest::sendKeyEvent(QTest::Click, dialog->focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    };

    QString refusal;
    bool openAfterRefusal = false;
    // AddAlert1Click returns only when the dialog closes. This lambda therefore runs inside its
    // event loop, and the outcome is checked after AddAlert1Click returns.
    QTimer::singleShot(0, dialog, [&] {
        type(QStringLiteral("\u65e5\u672c"));
        // A refused keyword must leave the dialog open for correction.
        openAfterRefusal = dialog->isVisible();
        // The refusal label's text is kept only while the label is visible, so a hidden label
        // leaves an empty string and fails the check below.
        refusal = dialog->lblRefusal->isVisible() ? dialog->lblRefusal->text() : QString();
        // Selecting everything first makes the typing replace the refused keyword rather than
        // append to it.
        dialog->txtNewAlert->selectAll();
        QTest::keyClicks(dialog->txtNewAlert, QStringLiteral("jazz"));
        QTest::mouseClick(dialog->btnAddAlert, Qt::LeftButton); // the focus goes to the button
    });
    form->AddAlert1Click();
    QVERIFY(openAfterRefusal);
    // The refusal lists the two refused characters with a space between them.
    QVERIFY2(refusal.contains(QStringLiteral("\u65e5 \u672c")), qPrintable(refusal));
    // Only the accepted keyword reaches the file; the refused one left no line.
    QCOMPARE(readFile(keywords), QByteArray("jazz\r\n"));
    QCOMPARE(form->workspace().definitions().count(), 1);
    // The add starts a fetch. The wait lets it end before the dialog is opened again, bounded by
    // the second argument, and a fetch still running fails the test.
    QVERIFY(platform::WaitWhile([form] { return form->workspace().isFetching(); }, 5));

    // Reopened, it shows the last entry selected in the focused keyword
    // field: typing replaces it, Enter adds, and no space presses a button.
    QString selected;
    QTimer::singleShot(0, dialog, [&] {
        // `selected` is filled only when the keyword field has the focus, so wrong focus gives an
        // empty string and fails the comparison.
        selected = dialog->focusWidget() == dialog->txtNewAlert ? dialog->txtNewAlert->selectedText() : QString();
        QVERIFY(!dialog->lblRefusal->isVisible());
        type(QStringLiteral("modern jazz"));
    });
    form->AddAlert1Click();
    QCOMPARE(selected, QStringLiteral("jazz"));
    // The second entry is appended after the first, so definitions keep the order in which they
    // were added.
    QCOMPARE(readFile(keywords), QByteArray("jazz\r\nmodern jazz\r\n"));
    QVERIFY(platform::WaitWhile([form] { return form->workspace().isFetching(); }, 5));
}

void TestStoreWindow::addAlertThroughDialogAndDeleteThroughMenu()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    TfrmAddAlert* dialog = form->addAlertForm();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Alert"));
    // The item type list holds 32 entries and opens on Blended, with the country on U.S.A.
    QCOMPARE(dialog->cmbItemType->count(), 32);
    QCOMPARE(dialog->cmbItemType->currentText(), QStringLiteral("Blended"));
    QCOMPARE(dialog->cmbCountry->currentText(), QStringLiteral("U.S.A."));
    // Every store the alerts reach, Japan after France.
    QStringList stores;
    for (int i = 0; i < dialog->cmbCountry->count(); ++i)
        stores << dialog->cmbCountry->itemText(i);
    QCOMPARE(stores, (QStringList{"U.S.A.", "Canada", "U.K.", "Germany", "France", "Japan"}));
    // The last display name in the country list maps to Store::JP.
    QCOMPARE(quobex::StoreOfLocalization(QStringView(stores.last())), quobex::Store::JP);
    QVERIFY(!dialog->cmbItemType->isEditable());
    // controlTexts collects the dialog's control texts, and mnemonicFaults must find nothing wrong
    // in them.
    QCOMPARE(testsupport::mnemonicFaults(testsupport::controlTexts(dialog)), QStringList());
    QCOMPARE(testsupport::controlTexts(dialog).size(), 8); // six labels lead to their fields

    bool filled = false;
    QTimer::singleShot(0, dialog, [&] {
        // A QVERIFY inside the lambda only leaves the lambda. `filled` is what tells the test body
        // that every step here ran.
        QVERIFY(dialog->isVisible());
        dialog->txtNewAlert->setText(QStringLiteral("harry potter"));
        dialog->cmbItemType->setCurrentText(QStringLiteral("Books"));
        dialog->cmbCountry->setCurrentText(QStringLiteral("U.K."));
        QTest::mouseClick(dialog->btnAddAlert, Qt::LeftButton);
        filled = true;
    });
    // The window's button opens the same dialog as AddAlert1Click, and the click returns only
    // after the dialog has closed.
    QTest::mouseClick(form->btnAddAlert, Qt::LeftButton);
    QVERIFY(filled);
    QVERIFY(!dialog->isVisible());
    // "Add" started a fetch (against a port where nobody answers); it ends
    // with its completion, which reloads the tree.
    QVERIFY(platform::WaitWhile([form] { return form->workspace().isFetching(); }, 5));
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    const QString folder = app.home.dataFolder();
    // The three files run in parallel: line n of each holds the keyword, item type and
    // localization of definition n.
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray("harry potter\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kItemTypes), QByteArray("Books\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.K.\r\n"));

    // Shown again, the dialog holds what was entered last; Cancel changes nothing.
    QStringList shownAgain;
    QTimer::singleShot(0, dialog, [&] {
        shownAgain = {dialog->txtNewAlert->text(), dialog->cmbItemType->currentText(),
                      dialog->cmbCountry->currentText()};
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    form->AddAlert1Click();
    QCOMPARE(shownAgain, (QStringList{"harry potter", "Books", "U.K."}));
    // Cancel adds no definition; the count stays at the one added above.
    QCOMPARE(form->workspace().definitions().count(), 1);

    // The fetch made the new alert's nodes before its request failed.
    AlertNode* group = form->workspace().tree().FindGroup(QStringLiteral("Books"));
    QVERIFY(group);
    AlertNode* alert =
        form->workspace().tree().FindAlert(group, QStringLiteral("harry potter"), QStringLiteral("U.K."));
    QVERIFY(alert);
    // Gives the alert a child item before it is deleted.
    addItem(form->workspace().viewedTree(), alert, QStringLiteral("Half-Blood Prince"), QStringLiteral("0439784549"));
    // Every node needs a laid-out row for the right click to land on.
    form->vtvCurrentAlerts->expandAll();

    chooseFromContextMenu(form, alert, form->DeleteAlert1);
    // Its group goes with it; the built-in lists, tried after it, stay.
    QCOMPARE(form->workspace().tree().FindGroup(QStringLiteral("Books")), nullptr);
    QCOMPARE(form->workspace().tree().groupCount(), 2);
    QCOMPARE(form->workspace().definitions().count(), 0);
    // Deleting the only definition empties the three files but leaves them in place.
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray());
    QCOMPARE(readFile(folder + DataFiles::kItemTypes), QByteArray());
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray());
    QVERIFY(QFileInfo::exists(folder + DataFiles::kKeywords));
    // No informational message is shown on a successful delete.
    QVERIFY(app.messages.informed.isEmpty());
}

void TestStoreWindow::valueFiltersThroughAddAlertAndAlertFilters()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    TfrmAddAlert* dialog = form->addAlertForm();
    // The add dialog carries the filter fields that are used below.
    QVERIFY(dialog->filterFields);
    const AlertKey garden{QStringLiteral("Books"), QStringLiteral("garden"), QStringLiteral("U.S.A.")};

    // A filter that cannot be read holds the alert back, and says which field.
    QString refusal;
    QTimer::singleShot(0, dialog, [&] {
        dialog->txtNewAlert->setText(garden.keyword);
        dialog->cmbItemType->setCurrentText(garden.group);
        dialog->cmbCountry->setCurrentText(garden.localization);
        // "12.5x" cannot be read as a price, while the rating "4" can. The refusal must name the
        // price field.
        dialog->filterFields->txtMaxPrice->setText(QStringLiteral("12.5x"));
        dialog->filterFields->txtMinRating->setText(QStringLiteral("4"));
        QTest::mouseClick(dialog->btnAddAlert, Qt::LeftButton);
        refusal = dialog->lblRefusal->isVisible() ? dialog->lblRefusal->text() : QString();
        // Still inside the dialog's loop: the refused add has created no definition.
        QCOMPARE(form->workspace().definitions().count(), 0);
        // With the price corrected, the second click adds the alert.
        dialog->filterFields->txtMaxPrice->setText(QStringLiteral("12.50"));
        QTest::mouseClick(dialog->btnAddAlert, Qt::LeftButton);
    });
    form->AddAlert1Click();
    QVERIFY2(refusal.contains(QStringLiteral("highest price")), qPrintable(refusal));
    QCOMPARE(form->workspace().definitions().count(), 1);
    // The price 12.50 is stored as 1250 hundredths and the rating 4 as 40 tenths; the middle field
    // stays empty.
    QCOMPARE(form->workspace().filters().filterFor(garden), (ValueFilter{1250, {}, 40}));
    // The stored filter goes to the filters file in its stored form.
    QVERIFY(readFile(app.home.file(DataFiles::kAlertFilters)).contains("1250"));
    QVERIFY(platform::WaitWhile([form] { return form->workspace().isFetching(); }, 5));

    // "Alert Filters..." on the alert shows its filter; what is changed there holds.
    AlertNode* alert = form->workspace().tree().FindAlert(form->workspace().tree().FindGroup(garden.group),
                                                          garden.keyword, garden.localization);
    QVERIFY(alert);
    form->vtvCurrentAlerts->expandAll();
    ValueFilterText shown;
    // Starts non-empty, so a dialog that never appeared fails the comparison below.
    QStringList mnemonicFaults{QStringLiteral("not shown")};
    // The Alert Filters dialog only appears once the menu action runs, so a timer checks the
    // top-level widgets every 10 ms. It stops at the first visible one, so the dialog is handled
    // exactly once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, form, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* filters = qobject_cast<TfrmAlertFilters*>(top);
            if (!filters || !filters->isVisible())
                continue;
            poll.stop();
            shown = filters->fields->text();
            mnemonicFaults = testsupport::mnemonicFaults(testsupport::controlTexts(filters));
            // Clearing the price and setting the saving to 20 turns the filter into {none, 20,
            // 40}. The rating is untouched.
            filters->fields->txtMaxPrice->clear();
            filters->fields->txtMinSaving->setText(QStringLiteral("20"));
            QTest::mouseClick(filters->btnOk, Qt::LeftButton);
        }
    });
    poll.start(10);
    chooseFromContextMenu(form, alert, form->AlertFilters1);
    // The stored values are shown back as text: 1250 as "12.50" and 40 as "4.0".
    QCOMPARE(shown, (ValueFilterText{QStringLiteral("12.50"), QString(), QStringLiteral("4.0")}));
    QCOMPARE(mnemonicFaults, QStringList());
    QCOMPARE(form->workspace().filters().filterFor(garden), (ValueFilter{{}, 20, 40}));

    // A built-in list has no filters.
    AlertNode* list = form->workspace().tree().FindGroup(QStringLiteral("Top Sellers"));
    QVERIFY(list && list->childCount() > 0);
    chooseFromContextMenu(form, list->child(0), form->AlertFilters1);
    QCOMPARE(app.messages.informed, QStringList{QStringLiteral("Please select a keyword alert.")});
}

void TestStoreWindow::watchPriceAndStopWatchingFromTheContextMenu()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    AlertNode* alert =
        addAlert(tree, addGroup(tree, QStringLiteral("Books")), QStringLiteral("hp"), QStringLiteral("U.S.A."));
    AlertNode* item = addItem(tree, alert, QStringLiteral("Roses"), QStringLiteral("G1"));
    // The item's price string gives the dialog its prefill, shown below without the currency sign.
    item->data.Price = QStringLiteral("$26.37");
    form->vtvCurrentAlerts->expandAll();
    // Checks the tree's context menu texts, including Watch Price and Stop Watching, for mnemonic
    // faults.
    QCOMPARE(testsupport::mnemonicFaults(testsupport::menuTexts(form->popupTreeView)), QStringList());

    // Prefilled with the current price; what cannot be read is refused and
    // names the field, what can begins the watch.
    WatchText shown;
    QString refusal;
    // Starts non-empty, so a dialog that never appeared fails the comparison below.
    QStringList mnemonicFaults{QStringLiteral("not shown")};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, form, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TfrmWatchPrice*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            poll.stop();
            shown = dialog->text();
            mnemonicFaults = testsupport::mnemonicFaults(testsupport::controlTexts(dialog));
            // A 100 percent drop is refused; the refusal names the drop field.
            dialog->txtDropPercent->setText(QStringLiteral("100"));
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
            refusal = dialog->lblRefusal->isVisible() ? dialog->lblRefusal->text() : QString();
            dialog->txtTargetPrice->setText(QStringLiteral("20"));
            // "15%" is read with its percent sign, and together with a target of 20 the watch is
            // accepted.
            dialog->txtDropPercent->setText(QStringLiteral("15%"));
            dialog->cbBackInStock->setChecked(true);
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        }
    });
    poll.start(10);
    chooseFromContextMenu(form, item, form->WatchPrice1);
    QCOMPARE(shown, (WatchText{QStringLiteral("26.37"), QString(), false}));
    QCOMPARE(mnemonicFaults, QStringList());
    QVERIFY2(refusal.contains(QStringLiteral("drop")), qPrintable(refusal));
    QCOMPARE(form->workspace().watches().size(), 1);
    const PriceWatch watch = form->workspace().watches().first();
    // The watch records the store as "us" for the U.S.A. localization, together with the item's
    // ASIN.
    QCOMPARE(watch.store, QStringLiteral("us"));
    QCOMPARE(watch.asin, QStringLiteral("G1"));
    // The target 20 is stored as 2000 hundredths and the drop as the plain number 15.
    QVERIFY(watch.targetPrice == 2000 && watch.dropPercent == 15 && watch.backInStock);

    // A watched product has Stop Watching, which ends the watch.
    chooseFromContextMenu(form, item, form->StopWatching1);
    QVERIFY(form->workspace().watches().isEmpty());
    QVERIFY(app.messages.informed.isEmpty());

    // The button under the product shown opens the same dialog; with an
    // alert shown there is no product to watch.
    clickNode(form->vtvCurrentAlerts, alert);
    // With an alert node current there is no product, so the button is disabled; clicking the item
    // enables it.
    QVERIFY(!form->btnWatchPrice->isEnabled());
    clickNode(form->vtvCurrentAlerts, item);
    QVERIFY(form->btnWatchPrice->isEnabled());
    WatchText fromButton;
    QTimer pollAgain;
    QObject::connect(&pollAgain, &QTimer::timeout, form, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<TfrmWatchPrice*>(top); dialog && dialog->isVisible()) {
                pollAgain.stop();
                fromButton = dialog->text();
                // Rejecting the dialog closes it without adding a watch, as the check below shows.
                dialog->reject();
            }
        }
    });
    pollAgain.start(10);
    QTest::mouseClick(form->btnWatchPrice, Qt::LeftButton);
    QCOMPARE(fromButton, (WatchText{QStringLiteral("26.37"), QString(), false}));
    QVERIFY(form->workspace().watches().isEmpty());
}

void TestStoreWindow::dialogCannotMakeDataFolder()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    // Removing the data folder and making the home unusable means the folder cannot be created
    // again.
    QVERIFY(QDir(app.home.dataFolder()).removeRecursively());
    app.home.makeUnusable();
    // exec returns Rejected, without the dialog being used, once the folder cannot be made.
    QCOMPARE(form->addAlertForm()->exec(), int(QDialog::Rejected));
    QCOMPARE(app.messages.informed.size(), 1);
    QVERIFY(app.messages.informed.first().startsWith(QStringLiteral("Error creating config folder: ")));
    // The message names the folder the dialog tried to create, with its trailing separator.
    QVERIFY(app.messages.informed.first().endsWith(QStringLiteral("/Quobex/")));
    // The harness's endRequests counter reaches exactly one after the failure.
    QCOMPARE(app.endRequests, 1);
}

void TestStoreWindow::deleteAlertMessages()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertNode* group = addGroup(form->workspace().viewedTree(), QStringLiteral("Books"));
    addAlert(form->workspace().viewedTree(), group, QStringLiteral("hp"), QStringLiteral("U.S.A."));

    // The first call has nothing selected; the second has a group selected. Each gives its own
    // message.
    form->DeleteAlert1Click();
    clickNode(form->vtvCurrentAlerts, group);
    form->DeleteAlert1Click();
    QCOMPARE(app.messages.informed,
             (QStringList{"No alert selected for delete.", "Please select an alert, not a category."}));
    // Neither call removed a node: the group and its alert remain.
    QCOMPARE(form->workspace().tree().nodeCount(), 2);
}

void TestStoreWindow::deleteAlertRemovesMatchingDefinitionsAndOneNode()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    // Four definitions; two share keyword hp with localization U.S.A., under Books and DVD.
    form->workspace().addAlert(QStringLiteral("hp"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    form->workspace().addAlert(QStringLiteral("hp"), QStringLiteral("DVD"), QStringLiteral("U.S.A."), {});
    form->workspace().addAlert(QStringLiteral("other"), QStringLiteral("Books"), QStringLiteral("U.K."), {});
    form->workspace().addAlert(QStringLiteral("hp"), QStringLiteral("Books"), QStringLiteral("U.K."), {});
    AlertTree& tree = form->workspace().viewedTree();
    // The Books counters, 5 new and 7 unread, include the 2 and 3 of its hp alert.
    AlertNode* books = addGroup(tree, QStringLiteral("Books"), 5, 7);
    AlertNode* hp = addAlert(tree, books, QStringLiteral("hp"), QStringLiteral("U.S.A."), 2, 3);
    AlertNode* item = addItem(tree, hp, QStringLiteral("T"), QStringLiteral("A"));
    addAlert(tree, books, QStringLiteral("other"), QStringLiteral("U.K."), 3, 4);
    AlertNode* dvd = addGroup(tree, QStringLiteral("DVD"));
    AlertNode* dvdHp = addAlert(tree, dvd, QStringLiteral("hp"), QStringLiteral("U.S.A."));

    // On an item node: its alert goes, with every definition of that keyword
    // and localization, whatever the item type.
    form->vtvCurrentAlerts->expandAll();
    // Deleting through an item node deletes its alert. The definitions hp/Books/U.S.A. and
    // hp/DVD/U.S.A. both go, and the remaining two keep their order in the files.
    chooseFromContextMenu(form, item, form->DeleteAlert1);
    const QString folder = app.home.dataFolder();
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray("other\r\nhp\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kItemTypes), QByteArray("Books\r\nBooks\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.K.\r\nU.K.\r\n"));
    QCOMPARE(books->childCount(), 1);
    // The group's counters drop by the deleted alert's: 5 - 2 = 3 new and 7 - 3 = 4 unread.
    QCOMPARE(books->data.NewCount, 3);
    QCOMPARE(books->data.UnreadCount, 4);
    // Only one node went: the DVD hp alert stays, although its definition was already removed.
    QCOMPARE(dvd->childCount(), 1);
    QCOMPARE(form->vtvCurrentAlerts->selectedNode(), nullptr);
    QVERIFY(app.messages.informed.isEmpty());

    // The only alert of a group takes the group with it.
    chooseFromContextMenu(form, dvdHp, form->DeleteAlert1);
    QCOMPARE(tree.groupCount(), 1);
    QCOMPARE(tree.root()->child(0), books);
    // The DVD hp definition was already gone, so removing its node leaves the count at two.
    QCOMPARE(form->workspace().definitions().count(), 2);
}

void TestStoreWindow::deleteEntryOfViewedNewItem()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    AlertNode* group = addGroup(tree, QStringLiteral("Books"), 2, 2);
    AlertNode* alert = addAlert(tree, group, QStringLiteral("hp"), QStringLiteral("U.S.A."), 2, 2);
    AlertNode* first = addItem(tree, alert, QStringLiteral("First"), QStringLiteral("A"));
    AlertNode* second = addItem(tree, alert, QStringLiteral("Second"), QStringLiteral("B"));

    // With no item viewed the command does nothing: group, alert and two items remain.
    form->DeleteEntry1Click(); // nothing viewed: nothing happens
    QCOMPARE(tree.nodeCount(), 4);

    form->vtvCurrentAlerts->expandAll();
    // Viewing the first item marks it read, so the alert's unread count goes from 2 to 1.
    clickNode(form->vtvCurrentAlerts, first);
    QCOMPARE(form->CurrentItemNode, first);
    QVERIFY(form->btnBuy->isEnabled());
    QCOMPARE(alert->data.UnreadCount, 1);

    chooseFromContextMenu(form, first, form->DeleteEntry1);
    QCOMPARE(alert->childCount(), 1);
    // Removing the new item lowers the new counts of the alert and group from 2 to 1. It was
    // already read, so the unread counts stay at 1.
    QCOMPARE(alert->data.NewCount, 1);
    QCOMPARE(group->data.NewCount, 1);
    QCOMPARE(alert->data.UnreadCount, 1);
    QCOMPARE(group->data.UnreadCount, 1);
    QCOMPARE(form->CurrentItemNode, nullptr);
    QVERIFY(!form->btnBuy->isEnabled());
    // The neighbour was not chosen in its place.
    QCOMPARE(second->data.IsRead, kFalse);
    // After the delete nothing is selected and there is no current index.
    QCOMPARE(form->vtvCurrentAlerts->selectedNode(), nullptr);
    QVERIFY(!form->vtvCurrentAlerts->currentIndex().isValid());
}

void TestStoreWindow::deletingOrReloadingTheCurrentItemSelectsNothing()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    AlertNode* group = addGroup(tree, QStringLiteral("Books"), 0, 3);
    AlertNode* hp = addAlert(tree, group, QStringLiteral("hp"), QStringLiteral("U.S.A."), 0, 2);
    AlertNode* viewed = addItem(tree, hp, QStringLiteral("Viewed"), QStringLiteral("A"));
    addItem(tree, hp, QStringLiteral("Neighbour"), QStringLiteral("B"));
    AlertNode* other = addAlert(tree, group, QStringLiteral("other"), QStringLiteral("U.K."), 0, 1);
    AlertNode* kept = addItem(tree, other, QStringLiteral("Kept"), QStringLiteral("C"));
    form->vtvCurrentAlerts->expandAll();

    // The item's whole alert goes: the details fall back to the help page.
    clickNode(form->vtvCurrentAlerts, viewed);
    QCOMPARE(form->CurrentItemNode, viewed);
    // Loads some page first, so the address check below shows that the delete changed the page.
    form->wbPicture->ShowHtml("<p>item page</p>");
    // Deleting the tree node directly, not through a window command, is enough to clear the
    // window's current item.
    tree.DeleteNode(hp);
    QCOMPARE(form->CurrentItemNode, nullptr);
    QVERIFY(!form->btnBuy->isEnabled());
    QCOMPARE(form->wbPicture->currentAddress(), form->helpPageAddress());
    // The other alert's item was not chosen in place of the deleted one, so it stays unread.
    QCOMPARE(kept->data.IsRead, kFalse);
    QCOMPARE(form->vtvCurrentAlerts->selectedNode(), nullptr);

    // A reload replaces every node.
    clickNode(form->vtvCurrentAlerts, kept);
    QCOMPARE(form->CurrentItemNode, kept);
    // A save followed by a load rebuilds every node, so the pointer to `kept` no longer names the
    // current item.
    form->workspace().SaveCurrentAlerts();
    form->workspace().LoadCurrentAlerts();
    QCOMPARE(form->CurrentItemNode, nullptr);
    QVERIFY(!form->btnBuy->isEnabled());
    QCOMPARE(form->vtvCurrentAlerts->selectedNode(), nullptr);
    // Three nodes come back from the file: the group, the other alert and its item, since hp was
    // deleted above.
    QCOMPARE(tree.nodeCount(), 3);
}

void TestStoreWindow::saveAndLoadThroughTheWindow()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    AlertNode* group = addGroup(tree, QStringLiteral("Books"));
    AlertNode* alert = addAlert(tree, group, QStringLiteral("hp"), QStringLiteral("U.S.A."));
    AlertNode* item = addItem(tree, alert, QStringLiteral("T"), QStringLiteral("A"), false, true);
    AlertTreeView* view = form->vtvCurrentAlerts;
    view->expand(view->indexOf(group));
    view->expand(view->indexOf(alert));
    clickNode(view, item);
    // Expanding and clicking write the expanded and selected flags into the nodes themselves.
    QVERIFY(group->expanded && alert->expanded && item->selected);

    QStringList seen;
    connect(form, &TfrmMainForm::statusTextChanged, this, [&](const QString& text) { seen << text; });
    form->workspace().SaveCurrentAlerts();
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    QVERIFY(!form->workspace().isFetching());
    const QString file = app.home.file(DataFiles::kItems);
    const QByteArray saved = readFile(file);
    // The file is exactly what ItemsFile::encode gives for the tree.
    QCOMPARE(saved, ItemsFile::encode(tree));
    // The group's states: initialized, expanded, has children, visible.
    QCOMPARE(saved.mid(40, 2), QByteArray("\xE1\x00", 2));

    // The states went into the file; they do not come back from it.
    AlertTree fromFile;
    // The saved bytes decode as a well-formed file; the load below reads the same file through the
    // window.
    QVERIFY(ItemsFile::decode(saved, fromFile));
    form->workspace().LoadCurrentAlerts();
    // Every save and every load sets its own status text and then returns to Ready.
    QCOMPARE(seen, (QStringList{"Saving current alerts", "Ready", "Loading current alerts", "Ready"}));
    disconnect(form, &TfrmMainForm::statusTextChanged, this, nullptr);
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    QCOMPARE(tree.nodeCount(), 3);
    AlertNode* loadedGroup = tree.root()->child(0);
    QVERIFY(!view->isExpanded(view->indexOf(loadedGroup)));
    QVERIFY(!loadedGroup->expanded && !loadedGroup->child(0)->expanded && !loadedGroup->child(0)->child(0)->selected);
    // After loading, no node is expanded or selected, in the view or in the nodes.
    QVERIFY(view->selectionModel()->selectedRows().isEmpty());

    // A malformed file empties the tree; the file is kept aside, out of
    // reach of the next save, and the user is told once where it is.
    writeFile(file, saved.left(saved.size() - 3));
    form->workspace().LoadCurrentAlerts();
    QVERIFY(tree.isEmpty());
    // The malformed file is moved away from the items path.
    QVERIFY(!QFileInfo::exists(file));
    const QStringList aside =
        QDir(app.home.dataFolder()).entryList({DataFiles::kItems + QStringLiteral(".unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The kept-aside name is the items file name, ".unreadable-", eight digits, a dash and six
    // digits.
    QVERIFY(QRegularExpression(QStringLiteral("^quobex_amazon_items\\.dat\\.unreadable-\\d{8}-\\d{6}$"))
                .match(aside.at(0))
                .hasMatch());
    // The file kept aside holds the malformed bytes unchanged.
    QCOMPARE(readFile(app.home.file(aside.at(0))), saved.left(saved.size() - 3));
    QCOMPARE(app.messages.errors.size(), 1);
    // The single error names both the original path and the kept-aside path.
    QVERIFY(app.messages.errors.at(0).contains(file));
    QVERIFY(app.messages.errors.at(0).contains(app.home.file(aside.at(0))));
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    form->workspace().SaveCurrentAlerts();
    // The next save writes a fresh items file and leaves the kept-aside copy untouched.
    QCOMPARE(readFile(app.home.file(aside.at(0))), saved.left(saved.size() - 3));
    app.messages.errors.clear();

    // No file: the tree stays.
    addGroup(tree, QStringLiteral("DVD"));
    QVERIFY(QFile::remove(file));
    form->workspace().LoadCurrentAlerts();
    // With no items file the load leaves the tree as it was.
    QCOMPARE(tree.groupCount(), 1);
}

void TestStoreWindow::failedSaveRestoresTheStatusAndReports()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    addGroup(form->workspace().viewedTree(), QStringLiteral("Books"));
    const QString file = app.home.file(DataFiles::kItems);
    // A directory at the items path makes the save fail.
    QVERIFY(QDir().mkdir(file));
    // The failure is thrown as platform::IoError rather than reported in a message.
    QVERIFY_THROWS_EXCEPTION(platform::IoError, form->workspace().SaveCurrentAlerts());
    QCOMPARE(form->statusText(), QStringLiteral("Ready"));
    // The directory is left where it was.
    QVERIFY(QFileInfo(file).isDir());
}

void TestStoreWindow::unequalDefinitionsAtStartDiscardItems()
{
    AppHarness app;
    app.home.makeDataFolder();
    const QString folder = app.home.dataFolder();
    writeFile(folder + DataFiles::kVersionMarker, "1.0.8.49");
    // Three keywords and item types but only two localizations make the lists unequal.
    writeFile(folder + DataFiles::kKeywords, "a\r\nb\r\nc\r\n");
    writeFile(folder + DataFiles::kItemTypes, "Books\r\nBooks\r\nBooks\r\n");
    writeFile(folder + DataFiles::kLocalizations, "U.S.A.\r\nU.S.A.\r\n");
    AlertTree tree;
    addGroup(tree, QStringLiteral("Books"));
    // An items file is saved beforehand, so the start can be seen discarding it.
    ItemsFile::save(tree, folder + DataFiles::kItems);
    app.start();
    // The start drops the unequal definitions and what is left is consistent. The items file is
    // deleted and the tree starts empty.
    QCOMPARE(app.form()->workspace().definitions().count(), 0);
    QVERIFY(app.form()->workspace().definitions().isConsistent());
    QVERIFY(!QFileInfo::exists(folder + DataFiles::kItems));
    QVERIFY(app.form()->workspace().tree().isEmpty());
    // The definition files themselves are not rewritten.
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.S.A.\r\nU.S.A.\r\n"));
}

void TestStoreWindow::unwritableOrUnreadableFilesAreReported()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    form->workspace().addAlert(QStringLiteral("hp"), QStringLiteral("Books"), QStringLiteral("U.S.A."), {});
    AlertNode* alert = addAlert(form->workspace().viewedTree(),
                                addGroup(form->workspace().viewedTree(), QStringLiteral("Books")), "hp", "U.S.A.");
    QVERIFY(QFile::remove(app.home.file(DataFiles::kKeywords)));
    // A directory in place of the keywords file makes the delete's write fail.
    QVERIFY(QDir().mkdir(app.home.file(DataFiles::kKeywords)));
    form->vtvCurrentAlerts->expandAll();
    chooseFromContextMenu(form, alert, form->DeleteAlert1);
    QCOMPARE(app.messages.errors.size(), 1);
    // The failed delete is reported once and the group and alert nodes stay.
    QCOMPARE(form->workspace().tree().nodeCount(), 2);

    // An index that cannot be read: reported, the list keeps its entries.
    writeFile(app.home.file(DataFiles::kLatestAlertIndex), "A\r\n");
    // The first refresh reads a one-entry index.
    form->RefreshLatestAlerts();
    QVERIFY(QFile::remove(app.home.file(DataFiles::kLatestAlertIndex)));
    // A directory in place of the index makes the second refresh fail to read it.
    QVERIFY(QDir().mkdir(app.home.file(DataFiles::kLatestAlertIndex)));
    form->RefreshLatestAlerts();
    QCOMPARE(app.messages.errors.size(), 2);
    QCOMPARE(form->workspace().latestAlerts(), QList<QByteArray>{"A"});
    // The earlier entry stays. No node has ASIN "A", so its row reads "No title".
    QCOMPARE(form->grdLatestAlerts->item(0, 0)->text(), QStringLiteral("No title"));
}

void TestStoreWindow::treeViewSettings()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTreeView* view = form->vtvCurrentAlerts;
    QCOMPARE(view->objectName(), QStringLiteral("vtvCurrentAlerts"));
    QVERIFY(view->isHeaderHidden());
    QCOMPARE(view->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(view->font().pixelSize(), 9);
    QCOMPARE(view->indentation(), 18);
    QVERIFY(view->rootIsDecorated());
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->toolTip(), QStringLiteral("Right click to add an alert"));

    AlertNode* group = addGroup(form->workspace().viewedTree(), QStringLiteral("Books"), 3, 12);
    AlertNode* alert =
        addAlert(form->workspace().viewedTree(), group, QStringLiteral("harry potter"), QStringLiteral("U.S.A."), 0, 2);
    // Each row is 18 pixels high, the height that expandingScrollsChildrenIntoView counts on.
    QCOMPARE(view->visualRect(view->indexOf(group)).height(), 18);
    // A group shows "<item type> - N new, M unread", and an alert shows "<keyword>
    // (<localization>) - ...".
    QCOMPARE(view->model()->data(view->indexOf(group)).toString(), QStringLiteral("Books - 3 new, 12 unread"));
    QCOMPARE(view->model()->data(view->indexOf(alert)).toString(),
             QStringLiteral("harry potter (U.S.A.) - 0 new, 2 unread"));

    // A changed record shows once the tree is told.
    group->data.NewCount = 4;
    // The count is changed on the record directly. Invalidate on that node is the step the view's
    // text relies on.
    form->workspace().viewedTree().Invalidate(group);
    QCOMPARE(view->model()->data(view->indexOf(group)).toString(), QStringLiteral("Books - 4 new, 12 unread"));
    // Groups are painted in 0x006699 and alerts in black.
    QCOMPARE(view->model()->data(view->indexOf(group), Qt::ForegroundRole).value<QColor>(), QColor(0x006699));
    QCOMPARE(view->model()->data(view->indexOf(alert), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The context menu holds exactly these six actions, in this order.
    QCOMPARE(form->popupTreeView->actions(),
             (QList<QAction*>{form->AddAlert1, form->DeleteAlert1, form->DeleteEntry1, form->AlertFilters1,
                              form->WatchPrice1, form->StopWatching1}));
}

void TestStoreWindow::treeViewMouse()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTreeView* view = form->vtvCurrentAlerts;
    AlertNode* books = addGroup(form->workspace().viewedTree(), QStringLiteral("Books"));
    AlertNode* alert = addAlert(form->workspace().viewedTree(), books, QStringLiteral("hp"), QStringLiteral("U.S.A."));
    addItem(form->workspace().viewedTree(), alert, QStringLiteral("T"), QStringLiteral("A"));
    AlertNode* dvd = addGroup(form->workspace().viewedTree(), QStringLiteral("DVD"));

    // A double click expands, another collapses; the state goes into the node.
    doubleClickNode(view, books);
    QVERIFY(view->isExpanded(view->indexOf(books)));
    QVERIFY(books->expanded);
    doubleClickNode(view, books);
    QVERIFY(!view->isExpanded(view->indexOf(books)));
    QVERIFY(!books->expanded);

    // A right click selects the node under the mouse, before any menu.
    QCOMPARE(view->selectedNode(), books);
    QSignalSpy changes(view, &AlertTreeView::selectionChange);
    // The right press alone moves the selection, before any release or menu.
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, centreOf(view, dvd));
    QCOMPARE(view->selectedNode(), dvd);
    QVERIFY(dvd->selected && !books->selected);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, centreOf(view, dvd));
    // One right click gives one selectionChange, carrying the newly selected node.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<AlertNode*>(), dvd);

    // The menu opens on the right-clicked node.
    chooseFromContextMenu(form, books, form->DeleteAlert1);
    QCOMPARE(app.messages.informed, QStringList{"Please select an alert, not a category."});
}

void TestStoreWindow::expandingScrollsChildrenIntoView()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTreeView* view = form->vtvCurrentAlerts;
    AlertNode* last = nullptr;
    for (int g = 0; g < 60; ++g)
        last = addGroup(form->workspace().viewedTree(), QStringLiteral("G%1").arg(g));
    // child(58) is the second-to-last of the 60 groups, with one alert under it. The last group
    // gets 200 alerts.
    AlertNode* shortGroup = form->workspace().tree().root()->child(58);
    AlertNode* onlyChild =
        addAlert(form->workspace().viewedTree(), shortGroup, QStringLiteral("one"), QStringLiteral("U.K."));
    for (int a = 0; a < 200; ++a)
        addAlert(form->workspace().viewedTree(), last, QStringLiteral("k%1").arg(a), QStringLiteral("U.S.A."));
    // The viewport is shorter than 59 rows of 18 pixels, so scrolling is needed to reach the
    // bottom groups.
    QVERIFY(view->viewport()->height() < 59 * 18);

    view->scrollToBottom();
    QVERIFY(inView(view, shortGroup));
    // Expanding near the bottom scrolls just enough for the child to show while its group stays in
    // view.
    view->expand(view->indexOf(shortGroup));
    QVERIFY(inView(view, onlyChild));
    QVERIFY(inView(view, shortGroup));

    // More children than fit: the node goes to the top, its children below.
    view->scrollToTop();
    // The last group starts at the bottom edge. Expanding it moves it to the top, with its first
    // child below.
    view->scrollTo(view->indexOf(last), QAbstractItemView::PositionAtBottom);
    view->expand(view->indexOf(last));
    QCOMPARE(view->visualRect(view->indexOf(last)).top(), 0);
    QVERIFY(inView(view, last->child(0)));

    // A long title scrolls sideways; focusing another node keeps the offset.
    addItem(form->workspace().viewedTree(), onlyChild, QString(400, QChar(u'W')), QStringLiteral("A"));
    view->expand(view->indexOf(onlyChild));
    // QTRY because the scroll range is only updated after the layout runs.
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const int offset = view->horizontalScrollBar()->value();
    // focusNode scrolls the view vertically to the first group but keeps the horizontal offset.
    view->focusNode(form->workspace().tree().root()->child(0));
    QVERIFY(inView(view, form->workspace().tree().root()->child(0)));
    QCOMPARE(view->horizontalScrollBar()->value(), offset);
}

void TestStoreWindow::selectedRowsKeepTheirStyle()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTreeView* view = form->vtvCurrentAlerts;
    AlertNode* group = addGroup(form->workspace().viewedTree(), QStringLiteral("Books"));
    AlertNode* alert = addAlert(form->workspace().viewedTree(), group, QStringLiteral("hp"), QStringLiteral("U.S.A."));
    AlertNode* item =
        addItem(form->workspace().viewedTree(), alert, QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("A"), true, true);
    view->expandAll();
    // The window must be active and the view focused, because the selection colour depends on
    // focus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    clickNode(view, item);
    QCOMPARE(view->selectedNode(), item);

    const QRect row = view->visualRect(view->indexOf(item));
    QImage image = pixels(view->viewport());
    // More than half the row is amber with the focus, and the blue-ink count shows the text still
    // drawn in blue over it.
    QVERIFY(countColour(image, row, kAmber) > row.width() * row.height() / 2);
    QVERIFY(countBlueInk(image, row) > 10);

    // Without the focus the selection is drawn in the button face colour.
    form->btnAddAlert->setFocus();
    QTRY_VERIFY(!view->hasFocus());
    image = pixels(view->viewport());
    QCOMPARE(countColour(image, row, kAmber), 0);
    // Without the focus, more than half the row is in the palette's button colour and none is
    // amber.
    QVERIFY(countColour(image, row, view->palette().color(QPalette::Button).rgb()) > row.width() * row.height() / 2);
    QVERIFY(countBlueInk(image, row) > 10);
}

void TestStoreWindow::latestAlertsWithoutIndex()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    LatestAlertsGrid* grid = form->grdLatestAlerts;
    QCOMPARE(grid->objectName(), QStringLiteral("grdLatestAlerts"));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columnCount(), 1);
    // A single 333-pixel column with a 15-pixel row, even with no index.
    QCOMPARE(grid->columnWidth(0), 333);
    QCOMPARE(grid->rowHeight(0), 15);
    QVERIFY(form->workspace().latestAlerts().isEmpty());

    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    const QImage image = pixels(grid->viewport());
    // The only row is current, so more than half its cell is amber.
    QVERIFY(countColour(image, cell, kAmber) > cell.width() * cell.height() / 2);
    // "No alerts yet." sits in the middle, not at the left edge.
    QVERIFY(countBlueInk(image, QRect(cell.center().x() - 40, cell.top(), 80, cell.height())) > 20);
    // The left 60 pixels of the cell hold no blue ink.
    QCOMPARE(countBlueInk(image, QRect(cell.left(), cell.top(), 60, cell.height())), 0);

    // Even with a product in the tree, clicking the placeholder row chooses nothing.
    addItem(form->workspace().viewedTree(),
            addAlert(form->workspace().viewedTree(), addGroup(form->workspace().viewedTree(), QStringLiteral("Books")),
                     "k", "L"),
            "T", "A");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(form->vtvCurrentAlerts->selectedNode(), nullptr);
    QCOMPARE(form->CurrentItemNode, nullptr);
}

void TestStoreWindow::latestAlertsRowsAndSelection()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    AlertTreeView* view = form->vtvCurrentAlerts;
    LatestAlertsGrid* grid = form->grdLatestAlerts;
    AlertNode* books = addGroup(tree, QStringLiteral("Books"));
    AlertNode* first = addAlert(tree, books, QStringLiteral("a"), QStringLiteral("U.S.A."));
    AlertNode* second = addAlert(tree, books, QStringLiteral("b"), QStringLiteral("U.S.A."));
    AlertNode* sharedFirst = addItem(tree, first, QStringLiteral("Shared under a"), QStringLiteral("S"));
    addItem(tree, second, QStringLiteral("Shared under b"), QStringLiteral("S"));
    // Forty filler groups push the DVD group far enough down for the scrolling to be tested.
    for (int g = 0; g < 40; ++g)
        addGroup(tree, QStringLiteral("Filler %1").arg(g));
    AlertNode* dvd = addGroup(tree, QStringLiteral("DVD"));
    AlertNode* deep = addItem(tree, addAlert(tree, dvd, QStringLiteral("c"), QStringLiteral("U.K.")),
                              QStringLiteral("Caf\u00e9 \u4e2d"), QStringLiteral("D"));
    // Five rows: D, S twice, an ASIN no node has, and an empty line.
    writeFile(app.home.file(DataFiles::kLatestAlertIndex), "D\r\nS\r\nS\r\nGONE\r\n\r\n");

    form->RefreshLatestAlerts();
    QCOMPARE(grid->rowCount(), 5);
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, 0)->text();
    // D shows its title with its last character as a question mark while the one before it is
    // kept. Both S rows show the item under "a", an unknown ASIN shows "No title", and the empty
    // line shows nothing.
    QCOMPARE(texts, (QStringList{"Caf\u00e9 ?", "Shared under a", "Shared under a", "No title", ""}));
    // After a refresh the first row is current.
    QCOMPARE(grid->currentRow(), 0);

    // The current row is amber, the others white.
    const QImage image = pixels(grid->viewport());
    for (int row = 0; row < 5; ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        // Near the right edge of each cell, away from the text, to read the background colour
        // only.
        const QPoint blank(cell.right() - 2, cell.top() + 1);
        QCOMPARE(image.pixel(blank) & 0xFFFFFF, row == 0 ? kAmber : kWhite);
    }

    // A product under collapsed nodes: they open, it comes into view, it is chosen.
    QVERIFY(!view->isExpanded(view->indexOf(dvd)));
    // Choosing a row expands every collapsed ancestor of its product and scrolls it into view. It
    // also selects, focuses, views and marks the product read.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QVERIFY(view->isExpanded(view->indexOf(dvd)));
    QVERIFY(view->isExpanded(view->indexOf(deep->parent())));
    QVERIFY(inView(view, deep));
    QCOMPARE(view->selectedNode(), deep);
    QCOMPARE(view->focusedNode(), deep);
    QCOMPARE(form->CurrentItemNode, deep);
    QCOMPARE(deep->data.IsRead, kTrue);

    // The first of two nodes with the same ASIN, in pre-order.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    QCOMPARE(view->selectedNode(), sharedFirst);

    // Another button chooses nothing: no row, no product marked read.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    // The right click leaves row 2 current and the selection as it was.
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(view->selectedNode(), sharedFirst);

    // "No title": the tree loses its focus, the selection stays.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 0)).center());
    // A row whose ASIN matches no node clears the tree's focus but keeps its selection.
    QCOMPARE(view->focusedNode(), nullptr);
    QCOMPARE(view->selectedNode(), sharedFirst);

    // An empty line finds the first group node.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, 0)).center());
    // An empty ASIN finds the first group, Books. It is a group, so no item becomes current.
    QCOMPARE(view->selectedNode(), books);
    QCOMPARE(form->CurrentItemNode, nullptr);

    // Clicking the current row again chooses its product again.
    clickNode(view, dvd);
    // Row 4 is already current, and clicking it again still moves the selection back from DVD to
    // Books.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, 0)).center());
    QCOMPARE(view->selectedNode(), books);
}

void TestStoreWindow::latestAlertsKeyboardAndShortening()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    AlertTree& tree = form->workspace().viewedTree();
    LatestAlertsGrid* grid = form->grdLatestAlerts;
    AlertNode* alert = addAlert(tree, addGroup(tree, QStringLiteral("Books")), "k", "U.S.A.");
    QList<AlertNode*> items;
    QByteArray index;
    // Ten items A0 to A9, listed in the index in the same order.
    for (int i = 0; i < 10; ++i) {
        items << addItem(tree, alert, QStringLiteral("Item %1").arg(i), QStringLiteral("A%1").arg(i));
        index += "A" + QByteArray::number(i) + "\r\n";
    }
    writeFile(app.home.file(DataFiles::kLatestAlertIndex), index);
    form->RefreshLatestAlerts();
    QCOMPARE(grid->rowCount(), 10);

    // Each arrow key step chooses the row's product.
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QCOMPARE(form->CurrentItemNode, items[0]);
    // Each Down both moves the current row and views that row's product; the loop ends on row 7,
    // the eighth.
    for (int row = 1; row <= 7; ++row) {
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(form->CurrentItemNode, items[row]);
    }

    // Shortened to four while the eighth row is current: the fourth becomes
    // current and its product is chosen, read and shown.
    const qint32 unreadBefore = alert->data.UnreadCount;
    // The new index has only four rows, so row 7 no longer exists. The last row, 3, becomes
    // current, and its ASIN A2 picks items[2].
    writeFile(app.home.file(DataFiles::kLatestAlertIndex), "A5\r\nA6\r\nA7\r\nA2\r\n");
    // items[2] was read when the arrow keys passed row 2.
    QVERIFY(items[2]->data.IsRead == kTrue);
    items[2]->data.IsRead = kFalse; // as if it had come back unread
    form->RefreshLatestAlerts();
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(form->CurrentItemNode, items[2]);
    QCOMPARE(items[2]->data.IsRead, kTrue);
    // Choosing the product again marks it read, lowering the alert's unread count by exactly one.
    QCOMPARE(alert->data.UnreadCount, unreadBefore - 1);
    QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Item 2"));

    // An index file that is gone leaves the list as it was.
    QVERIFY(QFile::remove(app.home.file(DataFiles::kLatestAlertIndex)));
    // With no index file the refresh leaves the four rows in place.
    form->RefreshLatestAlerts();
    QCOMPARE(grid->rowCount(), 4);
}

// QTEST_MAIN supplies main with a QApplication. The class is declared in this .cpp, so its moc
// output is included after it for Q_OBJECT to link.
QTEST_MAIN(TestStoreWindow)
#include "tst_store_window.moc"
