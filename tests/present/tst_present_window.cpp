// The details box of the main window: what a selection shows, the read
// marks, and every link that leads out of the program.

#include "platform/ui/WebView.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/present/PriceSection.h"
#include "quobex/core/prices/PriceHistory.h"
#include "quobex/gui/AlertTreeView.h"
#include "quobex/gui/MainForm.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LinkPoints.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Mnemonics.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using quobex::AlertNode;
using quobex::TfrmMainForm;
using testsupport::AppHarness;
using testsupport::LoopbackServer;

namespace {

// The detail pages of the two products, as the store sends them and as the
// maker's redirect page receives them.
constexpr char kDetailPage1[] = "http://www.amazon.com/exec/obidos/redirect?tag=sample-20&path=0000000101";
// Differs from the first address only in its last digit, matching the ASINs 0000000101 and
// 0000000102 that fillTree gives.
constexpr char kDetailPage2[] = "http://www.amazon.com/exec/obidos/redirect?tag=sample-20&path=0000000102";
// The detail address with ':', '/', '.', '?', '=', '-' and '&' written as %XX escapes, as the
// tests expect it in the url parameter of the redirect.
constexpr char kEncoded1[] =
    "http%3A%2F%2Fwww%2Eamazon%2Ecom%2Fexec%2Fobidos%2Fredirect%3Ftag%3Dsample%2D20%26path%3D0000000101";
constexpr char kEncoded2[] =
    "http%3A%2F%2Fwww%2Eamazon%2Ecom%2Fexec%2Fobidos%2Fredirect%3Ftag%3Dsample%2D20%26path%3D0000000102";

// Colours no widget uses, so counting their pixels in a grab of the window shows whether the
// pictures were drawn.
const QColor kPictureColour(0x2e, 0x8b, 0x57);
const QColor kStarColour(0xff, 0xb4, 0x00);

// Books > harry potter (U.S.A.) > two unread products, as a keyword search
// leaves them.
struct Nodes {
    // Pointers into the form's viewed tree, which owns the nodes: group, then alert under it, then
    // the two products under the alert.
    AlertNode* group = nullptr;
    AlertNode* alert = nullptr;
    AlertNode* first = nullptr;
    AlertNode* second = nullptr;
};

Nodes fillTree(TfrmMainForm* form, const QString& imageBase = QStringLiteral("http://127.0.0.1:9"))
{
    // Builds into the tree the form shows, so the form's selection handlers see these nodes.
    quobex::AlertTree& tree = form->workspace().viewedTree();
    Nodes n;
    n.group = tree.AddChild(tree.root());
    n.alert = tree.AddChild(n.group);
    // Group and alert carry the search keys and counts for two new, unread products; their own
    // IsNew and IsRead are "false".
    for (AlertNode* node : {n.group, n.alert}) {
        node->data.Keyword = QStringLiteral("harry potter");
        node->data.ItemType = QStringLiteral("Books");
        node->data.Localization = QStringLiteral("U.S.A.");
        node->data.IsNew = node->data.IsRead = QStringLiteral("false");
        node->data.Reserved = -1;
        node->data.NewCount = 2;
        node->data.UnreadCount = 2;
    }
    // Inserting second and then first at the front leaves first above second.
    n.second = tree.InsertFirstChild(n.alert);
    n.first = tree.InsertFirstChild(n.alert);
    // Counts 101, 102, giving ASINs 0000000101 and 0000000102 and the image paths built from them.
    int asin = 101;
    for (AlertNode* item : {n.first, n.second}) {
        quobex::TAlertNodeData& d = item->data;
        d.Keyword = QStringLiteral("harry potter");
        d.ItemType = QStringLiteral("Books");
        d.Localization = QStringLiteral("U.S.A.");
        d.ASIN = QStringLiteral("0000000%1").arg(asin);
        d.DetailPageURL = QString::fromLatin1(item == n.first ? kDetailPage1 : kDetailPage2);
        d.IsNew = QStringLiteral("true");
        d.IsRead = QStringLiteral("false");
        d.ByLine = QStringLiteral("Ada Example");
        d.ListPrice = QStringLiteral("$19.99");
        d.Price = QStringLiteral("$14.99");
        // The review holds a script element, so tests can check that product HTML is displayed and
        // its script never runs.
        d.EditorialReview = QStringLiteral("A <i>practical</i> guide to the sample world, with "
                                           "<script>document.write('SCRIPT RAN')</script>exercises.");
        d.ProductDetails = QStringLiteral("<ul><li><strong>Author</strong>: Ada Example</li><li><strong>"
                                          "Binding</strong>: Paperback</li><li><strong>NumberOfPages</strong>: "
                                          "480</li><li><strong>Publisher</strong>: Sample Press</li></ul>");
        d.Offers = QStringLiteral("<strong>LowestNewPrice</strong>: <font color=\"cc0000\"><strong>$14.99</strong>"
                                  "</font><br><strong>TotalNew</strong>: <font color=\"cc0000\">31</font><br>");
        // Image and rating addresses hang off imageBase, so tests passing a loopback server's
        // address get real pictures from it.
        d.ImageURL = imageBase + QStringLiteral("/images/P/%1.01.MZZZZZZZ.jpg").arg(d.ASIN);
        d.RatingImageURL = imageBase + QStringLiteral("/images/stars-4-0.gif");
        ++asin;
    }
    n.first->data.Title = QStringLiteral("Learning Sample Programming");
    n.second->data.Title = QStringLiteral("Sample Programming Cookbook");
    return n;
}

QByteArray png(const QImage& image)
{
    // Encodes the image as PNG into memory through a QBuffer over the returned byte array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A book cover in one colour that no widget uses, so the grab shows whether it arrived.
QByteArray pictureBytes()
{
    // 107 × 160 is the size the pixel count in productPageWithPictures relies on.
    QImage cover(107, 160, QImage::Format_RGB32);
    cover.fill(kPictureColour);
    QPainter p(&cover);
    p.setPen(Qt::white);
    p.drawRect(6, 6, 94, 147);
    p.drawText(cover.rect(), Qt::AlignCenter, QStringLiteral("SAMPLE\nPROGRAMMING"));
    return png(cover);
}

QByteArray starsBytes()
{
    QImage stars(64, 12, QImage::Format_ARGB32);
    stars.fill(Qt::white);
    QPainter p(&stars);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Five 10 × 10 squares at a 13-pixel pitch: the first four in the star colour, the fifth grey,
    // as a four-star rating.
    for (int i = 0; i < 5; ++i)
        p.fillRect(i * 13 + 1, 1, 10, 10, i < 4 ? kStarColour : QColor(Qt::lightGray));
    return png(stars);
}

void serveImages(LoopbackServer& server)
{
    // Each lambda captures its own copy of the bytes, so the handlers still hold them after this
    // function returns.
    const std::string picture = pictureBytes().toStdString();
    const std::string stars = starsBytes().toStdString();
    // Any path under /images/P/ gets the cover, so both products' pictures are answered; the star
    // route is exact and also answers with PNG despite its .gif name.
    server.server().Get(R"(/images/P/.*)", [picture](const httplib::Request&, httplib::Response& res) {
        res.set_content(picture, "image/png");
    });
    server.server().Get("/images/stars-4-0.gif", [stars](const httplib::Request&, httplib::Response& res) {
        res.set_content(stars, "image/png");
    });
}

int pixelsOf(const QImage& image, const QColor& colour)
{
    // Alpha is masked off on both sides, so a grabbed pixel matches on red, green and blue alone.
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff))
                ++count;
        }
    }
    return count;
}

QStringList browserCalls(const AppHarness& app)
{
    QStringList out;
    // Keeps only the shell's browser calls, in the order they were made, so tests compare the
    // exact addresses opened.
    for (const auto& call : app.shell.calls) {
        if (call.kind == QLatin1String("browser"))
            out.append(call.target);
    }
    return out;
}

} // namespace

class TestPresentWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void selectionShowsItemOrHelp_data();
    void selectionShowsItemOrHelp();
    void readingLowersUnreadCountsOnce();
    void moreInfoOpensSelectedItem_data();
    void moreInfoOpensSelectedItem();
    void enterAndDeleteOnAProduct();
    void selectingInTheTreeDrivesPageAndMoreInfo();
    void tellFriendAndContactOpenMakerPages();
    void pictureOpensRedirectWithoutCountry();
    void helpPageFromServerOrBuiltIn();
    void productPageWithPictures();
    void productPageShowsItsPriceHistory();
};

void TestPresentWindow::initTestCase()
{
    // The C locale keeps page figures with a decimal point, as in "You Save: 5 (25.01%)".
    QLocale::setDefault(QLocale::c());
}

void TestPresentWindow::selectionShowsItemOrHelp_data()
{
    QTest::addColumn<QString>("selected");
    QTest::newRow("item") << "item";
    QTest::newRow("group") << "group";
    QTest::newRow("alert") << "alert";
    QTest::newRow("none") << "none";
}

void TestPresentWindow::selectionShowsItemOrHelp()
{
    QFETCH(QString, selected);
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);

    // Coming from another product's page, so that a non-item clears it.
    form->vtvCurrentAlertsChange(n.second);
    QCOMPARE(form->CurrentItemNode, n.second);

    AlertNode* node = selected == QLatin1String("item")    ? n.first
                      : selected == QLatin1String("group") ? n.group
                      : selected == QLatin1String("alert") ? n.alert
                                                           : nullptr;
    // A null node stands for no selection at all.
    form->vtvCurrentAlertsChange(node);
    if (node == n.first) {
        QCOMPARE(form->CurrentItemNode, n.first);
        QVERIFY(form->btnBuy->isEnabled());
        // A product's page is built in the view rather than loaded, so the view has no current
        // address.
        QVERIFY(form->wbPicture->currentAddress().isEmpty());
        const QString text = form->wbPicture->toPlainText();
        QVERIFY(text.contains(QLatin1String("Learning Sample Programming")));
        QVERIFY(text.contains(QLatin1String("by Ada Example")));
        // 19.99 − 14.99 = 5, and 5 / 19.99 = 25.01 %.
        QVERIFY(text.contains(QLatin1String("You Save: 5 (25.01%)")));
        // Product texts are shown, never run.
        QVERIFY(!text.contains(QLatin1String("SCRIPT RAN")));
    } else {
        QCOMPARE(form->CurrentItemNode, nullptr);
        QVERIFY(!form->btnBuy->isEnabled());
        // Any other selection loads the help page, which replaces the previous product's page.
        QCOMPARE(form->wbPicture->currentAddress(), form->helpPageAddress());
        QVERIFY(!form->wbPicture->toPlainText().contains(QLatin1String("Learning Sample Programming")));
    }
}

void TestPresentWindow::readingLowersUnreadCountsOnce()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);
    n.second->data.IsRead.clear(); // neither read nor unread

    // Selecting an unread product marks it read and lowers the unread count of both alert and
    // group from 2 to 1; IsNew stays "true".
    form->vtvCurrentAlertsChange(n.first);
    QCOMPARE(n.first->data.IsRead, QStringLiteral("true"));
    QCOMPARE(n.first->data.IsNew, QStringLiteral("true"));
    QCOMPARE(n.alert->data.UnreadCount, 1);
    QCOMPARE(n.group->data.UnreadCount, 1);

    // Leaving and coming back counts nothing again, because the product is already read.
    form->vtvCurrentAlertsChange(n.group);
    form->vtvCurrentAlertsChange(n.first);
    QCOMPARE(n.alert->data.UnreadCount, 1);
    QCOMPARE(n.group->data.UnreadCount, 1);

    // A product with an empty IsRead becomes read but was never counted as unread, so both counts
    // stay at 1; reading leaves NewCount alone.
    form->vtvCurrentAlertsChange(n.second);
    QCOMPARE(n.second->data.IsRead, QStringLiteral("true"));
    QCOMPARE(n.alert->data.UnreadCount, 1);
    QCOMPARE(n.group->data.UnreadCount, 1);
    QCOMPARE(n.alert->data.NewCount, 2);
}

void TestPresentWindow::moreInfoOpensSelectedItem_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("opened");

    // The expected address is the redirect page with keyword, type, country and url form-encoded:
    // spaces as '+', é as %E9, its Latin-1 byte, and the dots of U.S.A. as %2E.
    const QString redirect = QStringLiteral("http://127.0.0.1:9/exe/frame/frame.php?");
    const QString first = QString::fromLatin1(kEncoded1);
    const QString second = QString::fromLatin1(kEncoded2);
    // Any selection that isn't a product opens nothing.
    QTest::newRow("nothing selected") << "none"
                                      << "harry potter" << QStringList();
    QTest::newRow("group selected") << "group"
                                    << "harry potter" << QStringList();
    QTest::newRow("alert selected") << "alert"
                                    << "harry potter" << QStringList();
    QTest::newRow("item selected") << "item"
                                   << "harry potter"
                                   << QStringList{redirect +
                                                  "keyword=harry+potter&type=Books&country=U%2ES%2EA%2E&url=" + first};
    QTest::newRow("keyword outside ASCII")
        << "item"
        << "caf\u00e9 cr\u00e8me"
        << QStringList{redirect + "keyword=caf%E9+cr%E8me&type=Books&country=U%2ES%2EA%2E&url=" + first};
    // The selection counts, whatever page showed last.
    QTest::newRow("selection moved on")
        << "second"
        << "harry potter"
        << QStringList{redirect + "keyword=harry+potter&type=Books&country=U%2ES%2EA%2E&url=" + second};
}

void TestPresentWindow::moreInfoOpensSelectedItem()
{
    QFETCH(QString, selected);
    QFETCH(QString, keyword);
    QFETCH(QStringList, opened);
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);
    n.first->data.Keyword = keyword;

    AlertNode* node = selected == QLatin1String("item")     ? n.first
                      : selected == QLatin1String("second") ? n.second
                      : selected == QLatin1String("group")  ? n.group
                      : selected == QLatin1String("alert")  ? n.alert
                                                            : nullptr;
    // The page still shows the first product while the tree's selection is already the second;
    // More Info must follow the selection that firstSelectedNode reports.
    if (selected == QLatin1String("second")) {
        form->vtvCurrentAlertsChange(n.first);
        n.second->selected = true; // the tree moved on, its change not yet handled
    } else {
        form->vtvCurrentAlertsChange(node);
        if (node)
            node->selected = true;
    }
    QCOMPARE(form->firstSelectedNode(), node);

    // Clicking a disabled button does nothing, so the handler is called directly to check that it
    // refuses by itself.
    if (form->btnBuy->isEnabled())
        QTest::mouseClick(form->btnBuy, Qt::LeftButton);
    else
        form->btnBuyClick(); // the handler checks the selection itself
    QCOMPARE(browserCalls(app), opened);
}

void TestPresentWindow::selectingInTheTreeDrivesPageAndMoreInfo()
{
    // What the user does: click rows of the tree, then "More Info".
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);
    // selectNode goes through the tree view's own selection, unlike the direct handler calls in
    // the tests above.
    form->vtvCurrentAlerts->selectNode(n.second);
    QCOMPARE(form->CurrentItemNode, n.second);
    QVERIFY(form->btnBuy->isEnabled());
    QCOMPARE(n.second->data.IsRead, QStringLiteral("true"));
    QTest::mouseClick(form->btnBuy, Qt::LeftButton);
    QCOMPARE(browserCalls(app).size(), 1);
    QVERIFY(browserCalls(app)[0].contains(QStringLiteral("&url=")));

    form->vtvCurrentAlerts->selectNode(n.alert);
    QCOMPARE(form->CurrentItemNode, nullptr);
    QVERIFY(!form->btnBuy->isEnabled());
    form->btnBuyClick();
    QCOMPARE(browserCalls(app).size(), 1); // nothing for an alert node

    form->vtvCurrentAlerts->selectNode(n.first);
    form->workspace().deleteEntry(n.first); // gone while its page shows
    // Deleting the shown product clears CurrentItemNode, so a later More Info has nothing to open
    // and the count stays at 1.
    QCOMPARE(form->CurrentItemNode, nullptr);
    form->btnBuyClick();
    QCOMPARE(browserCalls(app).size(), 1);
}

void TestPresentWindow::enterAndDeleteOnAProduct()
{
    // From the keyboard in the tree: Enter is "More Info", Delete is
    // "Delete Entry"; on an alert node neither does anything.
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);
    // Key clicks reach the tree only when the window is active and the tree has focus;
    // QTRY_COMPARE waits until focus has landed.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->vtvCurrentAlerts->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->vtvCurrentAlerts));
    form->vtvCurrentAlerts->selectNode(n.second);
    QTest::keyClick(form->vtvCurrentAlerts, Qt::Key_Return);
    QCOMPARE(browserCalls(app).size(), 1);
    // Delete removes the second product, leaving one child under the alert, and clears the shown
    // page.
    QTest::keyClick(form->vtvCurrentAlerts, Qt::Key_Delete);
    QCOMPARE(form->CurrentItemNode, nullptr);
    QCOMPARE(n.alert->childCount(), 1);

    form->vtvCurrentAlerts->selectNode(n.alert);
    QTest::keyClick(form->vtvCurrentAlerts, Qt::Key_Return);
    // On the alert node neither key acts: no new browser call, the same child count, and the group
    // is still found by its item type.
    QTest::keyClick(form->vtvCurrentAlerts, Qt::Key_Delete);
    QCOMPARE(browserCalls(app).size(), 1);
    QCOMPARE(n.alert->childCount(), 1);
    QVERIFY(form->workspace().tree().FindGroup(n.alert->parent()->data.ItemType));
}

void TestPresentWindow::tellFriendAndContactOpenMakerPages()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    // withoutMnemonic drops the accelerator marker, so the label compares as the user reads it.
    QCOMPARE(testsupport::withoutMnemonic(form->btnContact->text()), QStringLiteral("Contact Quobex Software"));
    QTest::mouseClick(form->btnTellFriend, Qt::LeftButton);
    QTest::mouseClick(form->btnContact, Qt::LeftButton);
    // Each button opens one page on the maker's server, in click order, and no message is shown.
    QCOMPARE(browserCalls(app), (QStringList{QStringLiteral("http://127.0.0.1:9/tell/index.php"),
                                             QStringLiteral("http://127.0.0.1:9/main/contact.php")}));
    QVERIFY(app.messages.informed.isEmpty());

    // Where no browser starts, the user is told, with the address to use.
    app.shell.browsersStart = false;
    QTest::mouseClick(form->btnContact, Qt::LeftButton);
    QCOMPARE(app.messages.informed.size(), 1);
    // The message starts with the failure sentence and ends with the address on a line of its own.
    QVERIFY(app.messages.informed[0].startsWith(QStringLiteral("No web browser could be started.")));
    QVERIFY(app.messages.informed[0].endsWith(QStringLiteral("\nhttp://127.0.0.1:9/main/contact.php")));
}

void TestPresentWindow::pictureOpensRedirectWithoutCountry()
{
    LoopbackServer images;
    serveImages(images);
    images.start();
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    // The tree's image addresses point at the loopback server, so the picture and stars really
    // load; the keyword has é to check its encoding in the link.
    const Nodes n = fillTree(form, QString::fromLatin1(images.url("")));
    n.first->data.Keyword = QStringLiteral("caf\u00e9");

    QSignalSpy loaded(form->wbPicture, &platform::ui::WebView::imageLoaded);
    form->vtvCurrentAlertsChange(n.first);
    // Two loads are awaited, the cover and the stars, before looking for the link.
    QTRY_COMPARE(loaded.count(), 2);
    const QString text = form->wbPicture->toPlainText();

    // Unlike the More Info address, the picture's link carries no country parameter.
    const QString link = QStringLiteral("http://127.0.0.1:9/exe/frame/frame.php?keyword=caf%E9&type=Books&url=") +
                         QString::fromLatin1(kEncoded1);
    // pointOfLink locates where the link is drawn in the view; a negative x means it was not
    // found.
    const QPoint at = testsupport::pointOfLink(form->wbPicture, link);
    QVERIFY2(at.x() >= 0, "the picture link is nowhere on the page");
    QTest::mouseClick(form->wbPicture->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(browserCalls(app), QStringList{link});
    // Nothing is followed inside the view.
    QCOMPARE(form->wbPicture->toPlainText(), text);
    QVERIFY(form->wbPicture->currentAddress().isEmpty());
    QVERIFY(!form->wbPicture->isLoading());
}

void TestPresentWindow::helpPageFromServerOrBuiltIn()
{
    // Runs once with the maker's server set as the endpoint and once with the harness's own
    // endpoints; the server starts both times but is only asked when reachable.
    for (const bool reachable : {true, false}) {
        LoopbackServer maker;
        maker.server().Get("/exe/help/index.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><p>Online help of the maker</p></body></html>", "text/html");
        });
        maker.start();
        AppHarness app;
        if (reachable)
            app.endpoints = quobex::Endpoints::loopback("127.0.0.1:9", maker.hostAndPort());
        app.start();
        TfrmMainForm* form = app.form();
        // Either way the view starts on the help page's address.
        QCOMPARE(form->wbPicture->currentAddress(), form->helpPageAddress());
        if (reachable) {
            QTRY_VERIFY(form->wbPicture->toPlainText().contains(QLatin1String("Online help of the maker")));
            // Exactly one request reached the server, for the help page.
            QCOMPARE(maker.targets(), QList<QByteArray>{"/exe/help/index.html"});
        } else {
            // Without the maker's server the view shows a built-in help text naming the main
            // commands.
            QTRY_VERIFY(form->wbPicture->toPlainText().contains(QLatin1String("online help could not be reached")));
            const QString text = form->wbPicture->toPlainText();
            QVERIFY(text.contains(QLatin1String("Add Alert")));
            QVERIFY(text.contains(QLatin1String("unread")));
        }
    }
}

void TestPresentWindow::productPageWithPictures()
{
    LoopbackServer server;
    serveImages(server);
    server.server().Get("/exe/help/index.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><p>Help</p></body></html>", "text/html");
    });
    server.start();

    QFile style(QStringLiteral(":/quobex/quobex.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    // The program's own style sheet makes the grab look like the running window; it is set on the
    // application and cleared at the end.
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));

    AppHarness app;
    // Store and maker both point at this one server, so help and pictures come from it.
    app.endpoints = quobex::Endpoints::loopback(server.hostAndPort(), server.hostAndPort());
    app.start();
    TfrmMainForm* form = app.form();
    form->resize(900, 620);
    const Nodes n = fillTree(form, QString::fromLatin1(server.url("")));
    // Waiting for the help page first keeps its loads out of the spy, which counts only the
    // product's two pictures.
    QTRY_VERIFY(!form->wbPicture->isLoading()); // the help page is in

    QSignalSpy loaded(form->wbPicture, &platform::ui::WebView::imageLoaded);
    form->vtvCurrentAlertsChange(n.first);
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(form->wbPicture->pendingImages(), 0);
    QTest::qWait(50); // let the new layout paint

    const QImage shot = form->grab().toImage();
    // The grab is also saved as a screenshot file in the build's screenshot directory.
    shot.save(QStringLiteral(QUOBEX_SCREENSHOT_DIR "/product-page.png"));
    // The cover (107 x 160) and four stars (10 x 10 each) are on screen.
    QVERIFY(pixelsOf(shot, kPictureColour) > 107 * 160 / 2);
    QVERIFY(pixelsOf(shot, kStarColour) >= 4 * 10 * 10);

    // Shown again, the pictures come from the view's own store at once.
    server.clearRequests();
    form->vtvCurrentAlertsChange(n.group);
    form->vtvCurrentAlertsChange(n.first);
    // Shown again, both pictures come from the view's store, so none is pending and every request
    // the server sees is for help.
    QCOMPARE(form->wbPicture->pendingImages(), 0);
    QTRY_VERIFY(!form->wbPicture->isLoading());
    for (const QByteArray& target : server.targets())
        QVERIFY2(target.startsWith("/exe/help/"), target.constData());
    qApp->setStyleSheet(QString());
}

void TestPresentWindow::productPageShowsItsPriceHistory()
{
    AppHarness app;
    app.start();
    TfrmMainForm* form = app.form();
    const Nodes n = fillTree(form);
    // Three fetches saw the first product fall and rise; the second has one price.
    const QDateTime start(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    // The clock handed to PriceHistory; each fetch moves it forward.
    QDateTime now = start;
    // Dates as the user's clock shows them.
    const auto day = [&start](int days) {
        // The UTC start plus the given days, turned to local time and printed as a date, the way
        // the page shows it.
        return start.addDays(days).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    };
    {
        // The history lives only in this block, so it has finished with the prices file before the
        // form reads it.
        quobex::PriceHistory history(app.home.file(quobex::DataFiles::kPrices), [&now] { return now; });
        // Each fetch advances the clock, then records one price in cents for each product with
        // market and currency; record must not report failure.
        const auto fetch = [&](qint64 first, int days) {
            now = now.addDays(days);
            QVERIFY(!history
                         .record({{QStringLiteral("us"), n.first->data.ASIN, first, QStringLiteral("USD")},
                                  {QStringLiteral("us"), n.second->data.ASIN, 999, QStringLiteral("USD")}})
                         .failed());
        };
        // First product: 1999 on day 0, 1499 on day 1, 1799 on day 2; the second stays at 999 each
        // time.
        fetch(1999, 0);
        fetch(1499, 1);
        fetch(1799, 1);
    }

    form->vtvCurrentAlertsChange(n.first);
    const QString text = form->wbPicture->toPlainText();
    QVERIFY2(text.contains(QLatin1String("Price History")), qPrintable(text));
    // From those three: lowest 14.99 on day 1, highest 19.99 on day 0, current 17.99 since day 2.
    QVERIFY(text.contains(QStringLiteral("Lowest: 14.99 USD on ") + day(1)));
    QVERIFY(text.contains(QStringLiteral("Highest: 19.99 USD on ") + day(0)));
    QVERIFY(text.contains(QStringLiteral("Current: 17.99 USD since ") + day(2)));
    // The chart is an inline picture of the page: nothing is fetched for it.
    const QString html = form->wbPicture->toHtml();
    const qsizetype at = html.indexOf(QLatin1String("src=\"data:image/png;base64,"));
    QVERIFY(at >= 0);
    // Takes the data URL from just after src=" (five characters) up to the next quote.
    const QString source = html.mid(at + 5, html.indexOf(QLatin1Char('"'), at + 5) - at - 5);
    // The document resolves the data URL itself and returns the chart as an image.
    const QImage chart =
        form->wbPicture->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    QCOMPARE(chart.size(), QSize(quobex::kPriceChartWidth, quobex::kPriceChartHeight));
    // The inline chart adds nothing to the pending count.
    QCOMPARE(form->wbPicture->pendingImages(), 2); // the product picture and the stars only

    // One price, however often seen, is no history to show.
    form->vtvCurrentAlertsChange(n.second);
    QVERIFY(!form->wbPicture->toPlainText().contains(QLatin1String("Price History")));
}

QTEST_MAIN(TestPresentWindow)
#include "tst_present_window.moc"
