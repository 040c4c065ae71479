// The details page of a product and the figures on it.

#include "quobex/core/present/DetailsPage.h"
#include "quobex/core/present/OutsideLinks.h"
#include "quobex/core/present/Saving.h"
#include "tests/support/Fixtures.h"

#include <QTest>

using namespace quobex;

// Registers the item type with Qt's meta-type system, so QTest data columns can hold it and QFETCH
// can read it back by value.
Q_DECLARE_METATYPE(quobex::TAlertNodeData)

namespace {

// The two items of the golden pages under fixtures/pages.
TAlertNodeData fullItem()
{
    // Fills every slot the details page draws, so the first golden page fixes the layout of each
    // part at once.
    TAlertNodeData item;
    // The title carries é and an ampersand, so the golden page also fixes how the page encodes and
    // escapes both.
    item.Title = QStringLiteral("Learning Sample Programming: Caf\u00e9 & Co");
    item.ByLine = QStringLiteral("Ada Example");
    item.ListPrice = QStringLiteral("$19.99");
    item.Price = QStringLiteral("$14.99");
    item.RatingImageURL =
        QStringLiteral("http://127.0.0.1:9/images/G/01/x-locale/common/customer-reviews/stars-4-0.gif");
    // Offers, product details and tracks are ready-made HTML fragments; the golden page shows
    // whether they go onto the page as markup.
    item.Offers = QStringLiteral("<strong>LowestNewPrice</strong>: <font color=\"cc0000\"><strong>$14.99</strong>"
                                 "</font><br><strong>TotalNew</strong>: <font color=\"cc0000\">31</font><br>");
    item.ImageURL = QStringLiteral("http://127.0.0.1:9/images/P/0000000101.01._SCMZZZZZZZ_.jpg");
    item.EditorialReview = QStringLiteral("A <i>practical</i> introduction.");
    item.ProductDetails = QStringLiteral("<ul><li><strong>Author</strong>: Ada Example</li><li><strong>ListPrice"
                                         "</strong>: $19.99</li><li><strong>Title</strong>: Learning Sample "
                                         "Programming</li></ul>");
    item.Tracks = QStringLiteral("<p><strong>Listen to Samples</strong><br><br>Disk 1<br><a href=\"http://"
                                 "127.0.0.1:9/exec/obidos/clipserve/B00000020200100001/0/102-1234567-7654321\">"
                                 "Listen First Song</a><br></p>");
    item.DetailPageURL = QStringLiteral("http://www.amazon.com/dp/0000000101");
    item.Keyword = QStringLiteral("harry potter");
    item.ItemType = QStringLiteral("Books");
    item.Localization = QStringLiteral("U.S.A.");
    // Slots the page never shows.
    item.ASIN = QStringLiteral("0000000101");
    item.ReviewOffers = QStringLiteral("<strong>EditorialReview</strong><ul></ul><br>");
    item.IsNew = QStringLiteral("true");
    item.IsRead = QStringLiteral("false");
    item.NewCount = 7;
    return item;
}

TAlertNodeData sparseItem()
{
    // Starting from the full item means only the slots below differ from the first golden page;
    // product details become an empty list rather than empty text.
    TAlertNodeData item = fullItem();
    item.Title = QStringLiteral("No Frills");
    item.ByLine.clear();
    item.Offers.clear();
    item.RatingImageURL.clear();
    item.ImageURL.clear();
    item.Tracks.clear();
    item.ListPrice.clear();
    item.Price.clear();
    item.EditorialReview.clear();
    item.ProductDetails = QStringLiteral("<ul></ul>");
    return item;
}

// A product as the store's current API gives it: no editorial review,
// review texts or tracks; its offer is availability, condition, saving and
// seller.
TAlertNodeData currentApiItem()
{
    TAlertNodeData item;
    item.Title = QStringLiteral("Der Proce\u00df");
    item.ByLine = QStringLiteral("Franz Kafka");
    // Prices use a decimal comma and a trailing euro sign, and the offer text already carries its
    // own saving line.
    item.ListPrice = QStringLiteral("6,00 \u20ac");
    item.Price = QStringLiteral("5,20 \u20ac");
    item.RatingImageURL =
        QStringLiteral("http://127.0.0.1:9/images/G/01/x-locale/common/customer-reviews/stars-4-5.gif");
    item.Offers = QStringLiteral("<strong>Availability</strong>: <font color=\"cc0000\">In Stock</font><br>"
                                 "<strong>Saving</strong>: <font color=\"cc0000\">0,80 \u20ac (13%)</font><br>");
    item.ImageURL = QStringLiteral("https://m.media-amazon.com/images/I/p._SL160_.jpg");
    item.ProductDetails = QStringLiteral("<ul><li><strong>Autor</strong>: Franz Kafka</li></ul>");
    item.DetailPageURL = QStringLiteral("https://www.amazon.de/dp/3150093528?tag=me-21");
    item.ASIN = QStringLiteral("3150093528");
    // Unlike fullItem, this sets Origin; its golden page is compared byte for byte like the
    // others.
    item.Origin = ProductOrigin::Creators;
    return item;
}

// The same with only a title and a price: no heading stands for a part it lacks.
TAlertNodeData sparseCurrentApiItem()
{
    // Only title, price, ASIN and origin are set; every other slot stays empty, so any heading on
    // the golden page must belong to one of these.
    TAlertNodeData item;
    item.Title = QStringLiteral("Das Schloss");
    item.Price = QStringLiteral("9,99 \u20ac");
    item.ASIN = QStringLiteral("3596904501");
    item.Origin = ProductOrigin::Creators;
    return item;
}

} // namespace

class TestPresent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageMatchesGolden_data();
    void pageMatchesGolden();
    void titleOutsideCodePageIsSubstituted();
    void saving_data();
    void saving();
    void plainNumber_data();
    void plainNumber();
    void numberFormats_data();
    void numberFormats();
};

void TestPresent::pageMatchesGolden_data()
{
    QTest::addColumn<TAlertNodeData>("item");
    QTest::addColumn<QString>("golden");
    QTest::newRow("every slot filled") << fullItem() << QStringLiteral("pages/full-item.html");
    QTest::newRow("empty by-line, offers, rating, picture, tracks")
        << sparseItem() << QStringLiteral("pages/sparse-item.html");
    QTest::newRow("current API, every part it has")
        << currentApiItem() << QStringLiteral("pages/current-api-item.html");
    QTest::newRow("current API, title and price only")
        << sparseCurrentApiItem() << QStringLiteral("pages/current-api-sparse-item.html");
}

void TestPresent::pageMatchesGolden()
{
    QFETCH(TAlertNodeData, item);
    QFETCH(QString, golden);
    // The C locale keeps numbers on the page with a decimal point on any machine; PictureLink
    // builds the picture's link from the loopback base and the item.
    const QByteArray page = BuildDetailsPage(item, PictureLink("http://127.0.0.1:9", item), QLocale::c());
    const QByteArray expected = testsupport::fixture(golden);
    // QCOMPARE returns from the test on its first failure, so the loop reports only the first
    // differing line, and the size check runs only when every shared line matched.
    if (page != expected) {
        // Name the first line that differs; a byte dump of a whole page says little.
        const QList<QByteArray> got = page.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
            QCOMPARE(got.at(i), want.at(i));
        QCOMPARE(got.size(), want.size());
    }
    // On equal pages this is the only comparison that runs; on unequal ones a check above has
    // already failed.
    QCOMPARE(page, expected);
}

void TestPresent::titleOutsideCodePageIsSubstituted()
{
    TAlertNodeData item = sparseItem();
    // Three characters outside Latin-1 come before é, so the title tests both kinds in one string.
    item.Title = QStringLiteral("\u041c\u0438\u0440 Caf\u00e9");
    // No picture link is given, since only the title's bytes are checked.
    const QByteArray page = BuildDetailsPage(item, {}, QLocale::c());
    // Each character the page's one-byte encoding cannot hold becomes '?', while é stays as its
    // single byte 0xE9.
    QVERIFY(page.contains("sans-serif\">??? Caf\xe9</font>"));
}

void TestPresent::saving_data()
{
    QTest::addColumn<QString>("listPrice");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percent");

    const QLocale point = QLocale::c();
    const QLocale comma(QLocale::German, QLocale::Germany);
    // Amount is list price less price, percent is that amount over the list price to two places:
    // 19.99 − 14.99 = 5, 5 / 19.99 = 25.0125 %, shown as 25.01; the amount drops trailing zeros.
    QTest::newRow("dollars") << "$19.99"
                             << "$14.99" << point << "5"
                             << "25.01";
    // A lone comma in a price is read as the decimal separator even under the C locale: 12.99 −
    // 9.99 = 3, 3 / 12.99 = 23.09 %.
    QTest::newRow("euro with decimal comma") << "EUR 12,99"
                                             << "EUR 9,99" << point << "3"
                                             << "23.09";
    // A price above the list price gives a negative amount and percent rather than zero.
    QTest::newRow("price above list price") << "$10.00"
                                            << "$12.50" << point << "-2.5"
                                            << "-25.00";
    // 24.95 − 16.47 = 8.48, and 8.48 / 24.95 = 33.987 %, which rounds to 33.99.
    QTest::newRow("cents") << "$24.95"
                           << "$16.47" << point << "8.48"
                           << "33.99";
    // Currency prefixes made of letters, a sign and a space are skipped before the number is read.
    QTest::newRow("canadian dollars") << "CDN$ 40.00"
                                      << "CDN$ 30.00" << point << "10"
                                      << "25.00";
    QTest::newRow("pounds") << "\u00a37.50"
                            << "\u00a35.00" << point << "2.5"
                            << "33.33";
    // Here and in the yen row a comma before three digits yields no saving at all, 0 and 0.00,
    // rather than a misread price.
    QTest::newRow("thousands separator") << "$1,299.99"
                                         << "$999.99" << point << "0"
                                         << "0.00";
    // With either price missing the result is 0 and 0.00.
    QTest::newRow("no prices") << ""
                               << "" << point << "0"
                               << "0.00";
    QTest::newRow("only a list price") << "$10.00"
                                       << "" << point << "0"
                                       << "0.00";
    QTest::newRow("yen") << "\u00a5 2,500"
                         << "\u00a5 2,000" << point << "0"
                         << "0.00";
    // A zero list price still gives the amount, −5, but the percent is 0.00, so nothing is divided
    // by zero.
    QTest::newRow("list price of zero") << "$0.00"
                                        << "$5.00" << point << "-5"
                                        << "0.00";
    // The locale only sets the separator in the output; the dollar prices are still read with a
    // point.
    QTest::newRow("decimal comma locale") << "$19.99"
                                          << "$14.99" << comma << "5"
                                          << "25,01";
    QTest::newRow("decimal comma locale, fraction") << "$10.00"
                                                    << "$12.50" << comma << "-2,5"
                                                    << "-25,00";
}

void TestPresent::saving()
{
    QFETCH(QString, listPrice);
    QFETCH(QString, price);
    QFETCH(QLocale, locale);
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    // ComputeSaving hands back both figures as finished strings in the given locale.
    const Saving saving = ComputeSaving(listPrice, price, locale);
    QCOMPARE(saving.amount, amount);
    QCOMPARE(saving.percent, percent);
}

void TestPresent::plainNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // Accepted: an optional sign, digits on either side of one point, and an optional signed
    // exponent with digits.
    QTest::newRow("integer") << QByteArray("12") << true << 12.0;
    QTest::newRow("fraction") << QByteArray("12.5") << true << 12.5;
    QTest::newRow("point first") << QByteArray(".5") << true << 0.5;
    QTest::newRow("point last") << QByteArray("5.") << true << 5.0;
    QTest::newRow("signs and exponent") << QByteArray("+1.5e-1") << true << 0.15;
    QTest::newRow("negative") << QByteArray("-3") << true << -3.0;
    QTest::newRow("two points") << QByteArray("1.299.99") << false << 0.0;
    QTest::newRow("empty") << QByteArray() << false << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << false << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1e") << false << 0.0;
    QTest::newRow("trailing letter") << QByteArray("5x") << false << 0.0;
    // Infinity, hexadecimal and a value beyond the range of a double are all refused, along with
    // any text left after the number.
    QTest::newRow("infinity") << QByteArray("inf") << false << 0.0;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << false << 0.0;
    QTest::newRow("overflow") << QByteArray("1e999") << false << 0.0;
}

void TestPresent::plainNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starts at −1 so a parse that reports success without writing shows a wrong value; on failure
    // the value is not compared.
    double parsed = -1;
    QCOMPARE(ParsePlainNumber(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void TestPresent::numberFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("general");
    QTest::addColumn<QString>("percent");
    // The general form uses at most 15 significant digits; the percent form rounds to two
    // decimals.
    QTest::newRow("zero") << 0.0 << "0"
                          << "0.00";
    // 0.1 + 0.2 is 0.30000000000000004 in binary; fifteen significant digits round that noise
    // away.
    QTest::newRow("binary noise") << (0.1 + 0.2) << "0.3"
                                  << "0.30";
    // 0.125 is exact in binary, so this is a true tie; it rounds away from zero, to 0.13 and
    // −0.13.
    QTest::newRow("decimal tie rounds up") << 0.125 << "0.125"
                                           << "0.13";
    QTest::newRow("negative tie") << -0.125 << "-0.125"
                                  << "-0.13";
    // −0.001 rounds to zero in the percent form and loses its sign.
    QTest::newRow("tiny negative") << -0.001 << "-0.001"
                                   << "0.00";
    // 0.00001 still prints in fixed form, but 0.0000015 switches to exponent form with a capital
    // E.
    QTest::newRow("smallest fixed") << 0.00001 << "0.00001"
                                    << "0.00";
    QTest::newRow("below fixed") << 0.0000015 << "1.5E-6"
                                 << "0.00";
    // Fifteen integer digits fit the 15 significant digits; sixteen go to exponent form rounded to
    // 15. The percent form keeps seven significant digits, so both become exponents there.
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345"
                                    << "1.234568E14";
    QTest::newRow("sixteen digits") << 1234567890123456.0 << "1.23456789012346E15"
                                    << "1.234568E15";
    // Seven significant digits, then two decimals: 123456.789 → 123456.8 → 123456.80, and
    // −1234567.891 → −1234568 → −1234568.00.
    QTest::newRow("six integer digits") << 123456.789 << "123456.789"
                                        << "123456.80";
    QTest::newRow("seven integer digits") << -1234567.891 << "-1234567.891"
                                          << "-1234568.00";
    // 9999999.6 rounds at seven digits to 10000000, which has eight integer digits and so is
    // written 1E7.
    QTest::newRow("carry past seven digits") << 9999999.6 << "9999999.6"
                                             << "1E7";
}

void TestPresent::numberFormats()
{
    QFETCH(double, value);
    QFETCH(QString, general);
    QFETCH(QString, percent);
    const QString point = QStringLiteral(".");
    // Both formatters take the decimal separator as text, so a point is passed explicitly.
    QCOMPARE(FormatGeneral(value, 15, point), general);
    QCOMPARE(FormatPercent(value, point), percent);
}

QTEST_GUILESS_MAIN(TestPresent)
#include "tst_present.moc"
