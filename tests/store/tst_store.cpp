// The alert store without windows: the items file, the node texts and
// styles, the latest-alert index and the alert definition files.

#include "platform/Errors.h"
#include "quobex/core/config/DataFiles.h"
#include "quobex/core/files/AlertDefinitions.h"
#include "quobex/core/files/ItemsFile.h"
#include "quobex/core/files/LatestAlerts.h"
#include "quobex/core/model/TreeDisplay.h"
#include "tests/store/TreeBuilding.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <limits>

using namespace quobex;

// Tests the alert store without any window. Items files are built byte by byte from small
// little-endian encoders, and the tests check that ItemsFile's save, encode, decode and load match
// those bytes. Malformed input must leave the tree empty and the file untouched, listed deviations
// must still be accepted, and reading from disk must agree with reading from memory. The file also
// checks TreeDisplay texts and styles, LatestAlerts lookup and index loading, and AlertDefinitions
// files kept as an equal-length set. init gives every test a fresh temporary folder that path()
// names files in, and the metatype declaration lets nodeTextAndStyle_data put TAlertNodeData in a
// QTest column.
Q_DECLARE_METATYPE(quobex::TAlertNodeData)
using storetest::add;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// ---------------------------------------------------------------------------
// The items file, put together by hand from its layout: every size below is
// the length of what was concatenated, never a figure from the code under test.

QByteArray le16(quint16 v)
{
    // Low byte first, then high byte, so 0x0102 becomes the bytes 02 01.
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}

QByteArray le32(quint32 v)
{
    // Low 16 bits first, each half little-endian, so 46 becomes 2E 00 00 00.
    return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
}

// Two bytes per UTF-16 code unit, with no length prefix and no terminator; str adds the prefix
// where the layout wants one.
QByteArray units(const QString& text)
{
    QByteArray out;
    for (QChar c : text)
        out += le16(c.unicode());
    return out;
}

// An 8-byte header of type then body size, followed by the body. The size counts only the body, so
// chunk(3, units("ab")) is 03 00 00 00 04 00 00 00 followed by four bytes.
QByteArray chunk(qint32 type, const QByteArray& body)
{
    // The cast keeps the bit pattern of negative types, so chunk(-5, {}) writes FB FF FF FF.
    return le32(quint32(type)) + le32(quint32(body.size())) + body;
}

// Twelve bytes written as they stand; the malformed rows below change single bytes of them
// (offsets 2 and 6).
const QByteArray kSignature = QByteArray("\x45\x20\x56\x00\x54\x00\x02\x00\x20\x00\x46\x20", 12);

// Signature plus the le32 count of top-level groups: 16 bytes, which is the whole file of an empty
// tree.
QByteArray header(quint32 topLevelCount)
{
    return kSignature + le32(topLevelCount);
}

// Bits: 0 initialized, 5 expanded, 6 has children, 7 visible, 8 selected.
constexpr quint16 kInit = 0x01, kExpanded = 0x20, kHasChildren = 0x40, kVisible = 0x80, kSelected = 0x100;

// A type-2 chunk whose child node chunks follow the fixed fields inside the same body, so a node's
// children always sit within its base chunk.
QByteArray baseChunk(quint32 children, quint16 states, const QByteArray& childChunks = {})
{
    // The fixed fields are 4 + 4 + 2 + 1 + 1 + 1 + 4 = 17 bytes, the figure
    // deepNestingNeedsNoStack builds its levels from.
    const QByteArray body = le32(children) + le32(18) + le16(states) + char(50) + char(0) + char(0) + le32(0);
    return chunk(2, body + childChunks);
}

QByteArray str(const QString& s)
{
    // The prefix counts code units, not bytes: "abc" gives 03 00 00 00 and six bytes. An empty
    // text is just four zero bytes.
    return le32(quint32(s.size())) + units(s);
}

QByteArray record(const TAlertNodeData& d)
{
    // The fields in the file's fixed order: ten texts, three le32 counts, then seven texts. The
    // order must match the encoder exactly, because savesTheLayoutByteForByte compares whole
    // files. Negative counts keep their bit pattern through the cast.
    return str(d.Title) + str(d.EditorialReview) + str(d.DetailPageURL) + str(d.Keyword) + str(d.Localization) +
           str(d.ItemType) + str(d.ImageURL) + str(d.ASIN) + str(d.IsNew) + str(d.IsRead) + le32(quint32(d.Reserved)) +
           le32(quint32(d.NewCount)) + le32(quint32(d.UnreadCount)) + str(d.ProductDetails) + str(d.Offers) +
           str(d.ReviewOffers) + str(d.Tracks) + str(d.RatingImageURL) + str(d.ListPrice) + str(d.ByLine) +
           str(d.Price);
}

QByteArray nodeChunk(const QByteArray& base, const TAlertNodeData& d, const QString& caption)
{
    // A record chunk (type 4) always follows the base chunk.
    QByteArray body = base + chunk(4, record(d));
    // An empty caption writes no type-3 chunk at all, as the expected file for the untitled item
    // requires.
    if (!caption.isEmpty())
        body += chunk(3, units(caption));
    // The whole node is a type-1 chunk around its sub-chunks.
    return chunk(1, body);
}

TAlertNodeData group(const QString& itemType, qint32 fresh = 0, qint32 unread = 0)
{
    // Starts from the shared search record, then fixes keyword and localization. At level 2 these
    // make a group record read as an alert, as the last acceptedDeviations row shows.
    TAlertNodeData d = storetest::searchRecord(itemType, fresh, unread);
    d.Keyword = QStringLiteral("harry potter");
    d.Localization = QStringLiteral("U.S.A.");
    return d;
}

TAlertNodeData alert(const QString& keyword, const QString& localization, qint32 fresh = 0, qint32 unread = 0)
{
    // An alert record is a Books group record with its own keyword and localization.
    TAlertNodeData d = group(QStringLiteral("Books"), fresh, unread);
    d.Keyword = keyword;
    d.Localization = localization;
    return d;
}

TAlertNodeData item(const QString& title, const QString& asin)
{
    TAlertNodeData d;
    d.Title = title;
    d.EditorialReview = QStringLiteral("<b>A review</b>");
    // The ASIN goes into both URLs, so items with different ASINs differ in three fields.
    d.DetailPageURL = QStringLiteral("http://www.amazon.com/exec/obidos/redirect?path=ASIN/") + asin;
    d.Keyword = QStringLiteral("harry potter");
    d.Localization = QStringLiteral("U.S.A.");
    d.ItemType = QStringLiteral("Books");
    d.ImageURL = QStringLiteral("http://images.amazon.com/images/P/") + asin + QStringLiteral(".01.MZZZZZZZ.jpg");
    d.ASIN = asin;
    d.IsNew = kTrue;
    d.IsRead = kFalse;
    // The by-line holds characters beyond ASCII, one of them beyond Latin-1, so the code-unit
    // encoding is exercised.
    d.ByLine = QStringLiteral("J. K. Rowling, Caf\u00e9 \u20ac");
    d.Price = QStringLiteral("$17.99");
    return d;
}

// Two groups, the first with an alert holding one item. Short texts keep
// the file small enough to try every change of every byte.
void buildSmallTree(AlertTree& tree)
{
    TAlertNodeData d;
    d.ItemType = QStringLiteral("B");
    d.NewCount = 1;
    // d is reused, so the alert added next still carries ItemType "B" and NewCount 1 from the
    // group record.
    AlertNode* books = add(tree, tree.root(), d);
    d.Keyword = QStringLiteral("k");
    d.Localization = QStringLiteral("L");
    AlertNode* k = add(tree, books, d);
    TAlertNodeData i;
    i.Title = QStringLiteral("T");
    i.IsNew = kTrue;
    // One item under the alert and a second group after it: a cut can end between the groups,
    // which everyCutAndByteChangeLoadsSafely allows.
    add(tree, k, i);
    TAlertNodeData dvd;
    dvd.ItemType = QStringLiteral("D");
    add(tree, tree.root(), dvd);
}

QList<TAlertNodeData> records(const AlertTree& tree)
{
    QList<TAlertNodeData> all;
    // The callback returns false so the search never stops and every node is visited. Visits
    // follow FindFirst's order, in which loadedTextsStandAlone expects the first item at index 2
    // (group, alert, item).
    tree.FindFirst([&](const AlertNode& n) {
        all.append(n.data);
        return false;
    });
    return all;
}

QStringList shape(const AlertTree& tree)
{
    QStringList lines;
    tree.FindFirst([&](const AlertNode& n) {
        // Each node as "level:text", such as "1:Books - 0 new, 0 unread", so tests compare depth
        // and display text together.
        lines.append(QString::number(n.level()) + QLatin1Char(':') + TreeDisplay::text(n));
        return false;
    });
    return lines;
}

} // namespace

// Each private slot is a QTest case; a slot with a _data twin runs once per row that twin adds.
class TestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    // Items file
    void emptyTreeIsSixteenBytes();
    void savesTheLayoutByteForByte();
    void bigTreeSavesAsItEncodes();
    void declaredChildCountWins();
    void malformedFileLoadsEmpty_data();
    void malformedFileLoadsEmpty();
    void acceptedDeviations_data();
    void acceptedDeviations();
    void missingFileLeavesTree();
    void stringsRoundTrip_data();
    void stringsRoundTrip();
    void originKeptInTheReviewOffersSlot();
    void everyCutAndByteChangeLoadsSafely();
    void cutsAndChangesAcrossReadPiecesLoadAlike();
    void deepNestingNeedsNoStack();
    void failedSaveKeepsPreviousFile();
    void unreadableFileMovedAsideNeverOverwrites();
    void extremeCountsFromAFileSurviveReading();
    void loadedTextsStandAlone();

    // Node texts and styles
    void nodeTextAndStyle_data();
    void nodeTextAndStyle();

    // Latest alerts
    void findNodeByAsinInPreOrder();
    void indexFileLoad();

    // Alert definitions
    void unequalDefinitionFilesDiscardAll();
    void noDefinitionFiles();
    void definitionsRoundTrip();
    void definitionsAreReplacedAsASet();

private:
    // Resolves a name inside the current test's temporary folder.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced in init, so the previous test's folder is released and every test starts from an
    // empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStore::init()
{
    // A new folder per test keeps files written by one test from being loaded by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStore::emptyTreeIsSixteenBytes()
{
    AlertTree tree;
    const QString file = path(QStringLiteral("items.dat"));
    ItemsFile::save(tree, file);
    QCOMPARE(readFile(file), header(0));
    // 12 signature bytes plus a 4-byte count of zero.
    QCOMPARE(readFile(file).size(), 16);

    AlertTree loaded;
    // The tree is filled first, so passing requires the load to clear it, not only to add nothing.
    buildSmallTree(loaded);
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    QVERIFY(loaded.isEmpty());
}

void TestStore::savesTheLayoutByteForByte()
{
    AlertTree tree;
    AlertNode* books = add(tree, tree.root(), group(QStringLiteral("Books")));
    AlertNode* hp = add(tree, books, alert(QStringLiteral("harry potter"), QStringLiteral("U.S.A."), 1, 1));
    AlertNode* prince = add(tree, hp, item(QStringLiteral("Half-Blood Prince"), QStringLiteral("0439784549")));
    AlertNode* untitled = add(tree, hp, item(QString(), QStringLiteral("B000000002")));
    // These states show up as state bits in the expected bytes: the group gets kExpanded, and the
    // alert gets kExpanded and kSelected.
    books->expanded = true;
    hp->expanded = true;
    hp->selected = true;

    // Leaf items carry only kInit and kVisible and declare no children. The untitled item gets no
    // caption chunk.
    const QByteArray itemChunks =
        nodeChunk(baseChunk(0, kInit | kVisible), prince->data, QStringLiteral("Half-Blood Prince")) +
        nodeChunk(baseChunk(0, kInit | kVisible), untitled->data, QString());
    const QByteArray alertChunk =
        nodeChunk(baseChunk(2, kInit | kExpanded | kHasChildren | kVisible | kSelected, itemChunks), hp->data,
                  QStringLiteral("harry potter (U.S.A.) - 1 new, 1 unread"));
    const QByteArray expected =
        header(1) + nodeChunk(baseChunk(1, kInit | kExpanded | kHasChildren | kVisible, alertChunk), books->data,
                              QStringLiteral("Books - 0 new, 0 unread"));

    const QString file = path(QStringLiteral("items.dat"));
    ItemsFile::save(tree, file);
    const QByteArray written = readFile(file);
    QCOMPARE(written.toHex(' '), expected.toHex(' '));
    // The group's caption closes the file: 23 code units.
    QCOMPARE(written.right(46 + 8).left(8), le32(3) + le32(46));
    // Encoding in memory must give exactly the saved bytes, so later tests may use encode in place
    // of save.
    QCOMPARE(ItemsFile::encode(tree), written);

    // Back in, everything collapsed and nothing selected, whatever was saved.
    AlertTree loaded;
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    QCOMPARE(records(loaded), records(tree));
    QCOMPARE(loaded.nodeCount(), 4);
    // Loading resets expanded and selected and makes every node visible, whatever the saved bits
    // said.
    QVERIFY(!loaded.FindFirst([](const AlertNode& n) { return n.expanded || n.selected || !n.visible; }));
}

void TestStore::bigTreeSavesAsItEncodes()
{
    // Several megabytes, so chunk sizes are filled in after their headers
    // have gone out to the file.
    AlertTree tree;
    // 3 groups × 4 alerts × 60 items = 720 reviews of 3000 units, about 4.3 MB of review text
    // alone.
    const QString review(3000, QChar(u'r'));
    for (int g = 0; g < 3; ++g) {
        AlertNode* grp = add(tree, tree.root(), group(QStringLiteral("G%1").arg(g)));
        for (int a = 0; a < 4; ++a) {
            AlertNode* al = add(tree, grp, alert(QStringLiteral("k%1").arg(a), QStringLiteral("U.S.A.")));
            for (int i = 0; i < 60; ++i) {
                TAlertNodeData d = item(QStringLiteral("Title %1").arg(i), QStringLiteral("A%1").arg(i));
                d.EditorialReview = review;
                add(tree, al, d);
            }
        }
    }
    // One text larger than the read and write buffers.
    tree.root()->child(1)->child(2)->child(7)->data.Tracks = QString(700000, QChar(u'\u00e9'));
    const QString file = path(QStringLiteral("big.dat"));
    ItemsFile::save(tree, file);
    const QByteArray written = readFile(file);
    QVERIFY(written.size() > 4 * 1024 * 1024);
    // The streamed save must still produce the bytes encode gives, sizes included.
    QVERIFY(written == ItemsFile::encode(tree));

    AlertTree loaded;
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    // The file is read back in full, the long text included.
    QVERIFY(records(loaded) == records(tree));
}

void TestStore::declaredChildCountWins()
{
    QByteArray items;
    // 25 item chunks are written, but the base chunk below declares only 20.
    for (int i = 0; i < 25; ++i)
        items +=
            nodeChunk(baseChunk(0, kInit | kVisible), item(QStringLiteral("T%1").arg(i), QStringLiteral("A%1").arg(i)),
                      QStringLiteral("T%1").arg(i));
    const TAlertNodeData alertData = alert(QStringLiteral("after the items"), QStringLiteral("Canada"), 3, 4);
    // Declared count 20 with 25 children inside: the extra five must be skipped by size so the
    // record chunk after the base chunk is still found.
    const QByteArray alertChunk = nodeChunk(baseChunk(20, kInit | kHasChildren | kVisible, items), alertData, {});
    const QByteArray file = header(1) + nodeChunk(baseChunk(1, kInit | kHasChildren | kVisible, alertChunk),
                                                  group(QStringLiteral("Books")), {});
    writeFile(path(QStringLiteral("items.dat")), file);

    AlertTree tree;
    QCOMPARE(ItemsFile::load(path(QStringLiteral("items.dat")), tree), ItemsFile::LoadResult::Loaded);
    QCOMPARE(tree.groupCount(), 1);
    const AlertNode* loadedAlert = tree.root()->child(0)->child(0);
    // The declared count decides: A0 to A19 load and A20 to A24 are dropped.
    QCOMPARE(loadedAlert->childCount(), 20);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(loadedAlert->child(i)->data.ASIN, QStringLiteral("A%1").arg(i));
    // The alert's own record, stored after all 25 children, still loads intact.
    QCOMPARE(loadedAlert->data, alertData);
}

void TestStore::malformedFileLoadsEmpty_data()
{
    QTest::addColumn<QByteArray>("file");
    const TAlertNodeData g = group(QStringLiteral("Books"));
    const QByteArray good = nodeChunk(baseChunk(0, kInit | kVisible), g, QStringLiteral("Books - 0 new, 0 unread"));
    const QByteArray base0 = baseChunk(0, kInit | kVisible);

    QByteArray otherSignature = header(0);
    // Byte 2 of the signature changed.
    otherSignature[2] = 'W';
    QByteArray version3 = header(0);
    // Byte 6 of the signature changed to values the row names treat as other versions.
    version3[6] = 3;
    QByteArray version1 = header(0);
    version1[6] = 1;
    QByteArray version0 = header(0);
    version0[6] = 0;

    // Shorter than the 16-byte header.
    QTest::newRow("10 bytes") << header(0).left(10);
    QTest::newRow("other signature") << otherSignature;
    QTest::newRow("version 3") << version3;
    QTest::newRow("version 1 (never written by us)") << version1;
    QTest::newRow("version 0 (never written by us)") << version0;
    // Only two of the four count bytes follow the signature.
    QTest::newRow("no top-level count") << kSignature + QByteArray("\x01\x00", 2);
    // A top-level chunk of type 2 where a type-1 node must stand.
    QTest::newRow("top-level chunk of another type") << header(1) + chunk(2, base0);
    // A node chunk claiming 1000 body bytes where 17 follow.
    QTest::newRow("chunk larger than the file") << header(1) + le32(1) + le32(1000) + base0;
    // 0xFFFFFFF0 read as a signed 32-bit size is -16.
    QTest::newRow("negative chunk size") << header(1) + le32(1) + le32(0xFFFFFFF0u) + base0;
    // A chunk header cut after six of its eight bytes.
    QTest::newRow("header cut short") << header(1) + le32(1) + QByteArray("\x10\x00", 2);
    QTest::newRow("cut inside a group") << header(1) + good.left(good.size() - 5);
    // A base chunk of 10 bytes, short of the 17 its fields take.
    QTest::newRow("base chunk shorter than its body") << header(1) + chunk(1, chunk(2, QByteArray(10, '\0')));
    QTest::newRow("declared child missing")
        << header(1) + chunk(1, baseChunk(1, kInit | kVisible) + chunk(4, record(g)));
    QTest::newRow("child outside its base chunk")
        << header(1) + chunk(1, baseChunk(1, kInit | kVisible) + good + chunk(4, record(g)));
    // Inside the base chunk is a record chunk where a type-1 node is declared.
    QTest::newRow("child of another type") << header(1) + chunk(1, baseChunk(1, kInit | kVisible, chunk(4, record(g))));
    QTest::newRow("string longer than its chunk")
        << header(1) + chunk(1, base0 + chunk(4, le32(0x7FFFFFFF) + QByteArray(80, 'x')));
    // A length of 0xFFFFFFFF, which is -1 if read signed, with no bytes after it.
    QTest::newRow("string longer than the file") << header(1) + chunk(1, base0 + chunk(4, le32(0xFFFFFFFF)));
    // A record cut to 60 bytes, with the chunk size saying 60, so the record ends early inside its
    // own chunk.
    QTest::newRow("record cut short in its chunk") << header(1) + chunk(1, base0 + chunk(4, record(g).left(60)));
    QTest::newRow("sub-chunk beyond its node chunk")
        << header(1) + chunk(1, base0 + le32(3) + le32(40) + QByteArray(4, 'x'));
    // Three bytes are too few for another 8-byte sub-chunk header.
    QTest::newRow("stray bytes before the node's end") << header(1) + chunk(1, base0 + QByteArray(3, '\0'));
    QTest::newRow("base chunk beyond its node chunk")
        << header(1) + le32(1) + le32(20) + le32(2) + le32(17) + QByteArray(17, '\0');
}

void TestStore::malformedFileLoadsEmpty()
{
    QFETCH(QByteArray, file);
    const QString name = path(QStringLiteral("items.dat"));
    writeFile(name, file);
    AlertTree tree;
    buildSmallTree(tree);
    // A rejected file counts as Malformed, not Missing.
    QCOMPARE(ItemsFile::load(name, tree), ItemsFile::LoadResult::Malformed);
    // The tree filled by buildSmallTree is emptied, not left half-loaded.
    QVERIFY(tree.isEmpty());
    // Loading never rewrites or moves the file it rejects.
    QCOMPARE(readFile(name), file);
}

void TestStore::acceptedDeviations_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    const TAlertNodeData books = group(QStringLiteral("Books"));
    const TAlertNodeData dvd = group(QStringLiteral("DVD"));
    const QByteArray base0 = baseChunk(0, kInit | kVisible);
    const QByteArray booksChunk = nodeChunk(base0, books, QStringLiteral("Books - 0 new, 0 unread"));
    const QByteArray dvdChunk = nodeChunk(base0, dvd, QStringLiteral("DVD - 0 new, 0 unread"));
    const QStringList both = {QStringLiteral("1:Books - 0 new, 0 unread"), QStringLiteral("1:DVD - 0 new, 0 unread")};
    const QStringList first = {both.first()};

    // The header promises two groups, but the file ends cleanly after one, so one loads.
    QTest::newRow("ends between two groups") << header(2) + booksChunk << first;
    // The count limits the reading: the DVD group after it is ignored.
    QTest::newRow("count below the groups in the file") << header(1) + booksChunk + dvdChunk << first;
    // A count above the groups present is accepted when nothing at all follows the last group.
    QTest::newRow("count above and trailing nothing") << header(7) + booksChunk + dvdChunk << both;
    QTest::newRow("unknown chunk types skipped")
        << header(1) + chunk(1, chunk(9, "xyz") + base0 + chunk(-5, {}) + chunk(4, record(books))) << first;
    QTest::newRow("sub-chunks in any order, caption ignored")
        << header(1) + chunk(1, chunk(3, units(QStringLiteral("whatever"))) + chunk(4, record(books)) + base0) << first;
    QTest::newRow("record shorter than its chunk")
        << header(1) + chunk(1, base0 + chunk(4, record(books) + QByteArray(13, '\x7F'))) << first;
    QTest::newRow("empty user-data chunk")
        << header(1) + chunk(1, base0 + chunk(4, {})) << QStringList{QStringLiteral("1: - 0 new, 0 unread")};
    QTest::newRow("no sub-chunks at all")
        << header(1) + chunk(1, {}) << QStringList{QStringLiteral("1: - 0 new, 0 unread")};
    QTest::newRow("further children skipped inside the base chunk")
        << header(1) +
               chunk(1, baseChunk(1, kInit | kVisible, dvdChunk + booksChunk + booksChunk) + chunk(4, record(books)))
        << QStringList{both.first(), QStringLiteral("2:harry potter (U.S.A.) - 0 new, 0 unread")};
}

void TestStore::acceptedDeviations()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    AlertTree tree;
    // decode works on memory and only answers whether the bytes form a file it accepts.
    QVERIFY(ItemsFile::decode(file, tree));
    QCOMPARE(shape(tree), expected);
}

void TestStore::missingFileLeavesTree()
{
    AlertTree tree;
    buildSmallTree(tree);
    QCOMPARE(ItemsFile::load(path(QStringLiteral("none.dat")), tree), ItemsFile::LoadResult::Missing);
    // A missing file leaves all four nodes in place.
    QCOMPARE(tree.nodeCount(), 4);

    // A node saved invisible comes back invisible.
    const QByteArray hidden =
        header(1) + chunk(1, baseChunk(0, kInit) + chunk(4, record(group(QStringLiteral("Books")))));
    AlertTree loaded;
    QVERIFY(ItemsFile::decode(hidden, loaded));
    QVERIFY(!loaded.root()->child(0)->visible);
}

void TestStore::stringsRoundTrip_data()
{
    QTest::addColumn<int>("length");
    // Lengths from empty to past 65536, on both sides of 128, 256, 4096 and 65536.
    for (int length : {0, 1, 2, 3, 127, 128, 255, 256, 4095, 4096, 65535, 65536, 70001})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

void TestStore::stringsRoundTrip()
{
    QFETCH(int, length);
    // Any code unit: NUL, lone surrogates, non-characters, byte-order marks.
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = QChar(char16_t((i * 40503u + 0xD7FFu) & 0xFFFF));
    if (length > 0)
        text[0] = QChar(char16_t(length % 2 ? 0xDC00 : 0x0000));

    AlertTree tree;
    TAlertNodeData d;
    QString* strings[] = {&d.Title,          &d.EditorialReview, &d.DetailPageURL, &d.Keyword, &d.Localization,
                          &d.ItemType,       &d.ImageURL,        &d.ASIN,          &d.IsNew,   &d.IsRead,
                          &d.ProductDetails, &d.Offers,          &d.ReviewOffers,  &d.Tracks,  &d.RatingImageURL,
                          &d.ListPrice,      &d.ByLine,          &d.Price};
    for (size_t slot = 0; slot < std::size(strings); ++slot)
        *strings[slot] = slot % 2 ? text : text.left(length - int(slot) % 3);
    // Extreme values for all three counts check that each keeps its sign and bits.
    d.Reserved = std::numeric_limits<qint32>::min();
    d.NewCount = std::numeric_limits<qint32>::max();
    d.UnreadCount = -1;
    AlertNode* top = add(tree, tree.root(), d);
    // The same record at three depths: top, child and grandchild.
    add(tree, add(tree, top, d), d);

    const QString file = path(QStringLiteral("items.dat"));
    ItemsFile::save(tree, file);
    AlertTree loaded;
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    QCOMPARE(loaded.nodeCount(), 3);
    QVERIFY(records(loaded) == records(tree));
}

void TestStore::originKeptInTheReviewOffersSlot()
{
    // In memory a product of the current API says so by its origin; the file
    // keeps the marker in ReviewOffers, as files of earlier builds do.
    AlertTree tree;
    TAlertNodeData product = item(QStringLiteral("A current product"), QStringLiteral("B00CURRENT"));
    // Origin has no slot of its own in the file.
    product.Origin = ProductOrigin::Creators;
    add(tree,
        add(tree, add(tree, tree.root(), group(QStringLiteral("Books"))),
            alert(QStringLiteral("x"), QStringLiteral("U.S.A."))),
        product);
    TAlertNodeData marked = product;
    marked.Origin = ProductOrigin::Ecs2005;
    // The marker in ReviewOffers is how a current-API product appears in files.
    marked.ReviewOffers = kFromCurrentApi;
    AlertTree asFilesHadIt;
    add(asFilesHadIt,
        add(asFilesHadIt, add(asFilesHadIt, asFilesHadIt.root(), group(QStringLiteral("Books"))),
            alert(QStringLiteral("x"), QStringLiteral("U.S.A."))),
        marked);
    // Both trees must encode the same, so Origin is written as the marker.
    QCOMPARE(ItemsFile::encode(tree), ItemsFile::encode(asFilesHadIt));

    const QString file = path(QStringLiteral("items.dat"));
    ItemsFile::save(asFilesHadIt, file);
    AlertTree loaded;
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    const TAlertNodeData& read = loaded.root()->child(0)->child(0)->child(0)->data;
    // Reading turns the marker back into Origin and leaves ReviewOffers empty.
    QCOMPARE(read.Origin, ProductOrigin::Creators);
    QVERIFY(read.ReviewOffers.isEmpty());
    QVERIFY(fromCurrentApi(read));
}

void TestStore::everyCutAndByteChangeLoadsSafely()
{
    AlertTree source;
    buildSmallTree(source);
    const QByteArray bytes = ItemsFile::encode(source);
    // Keeps the sweep of every byte times 255 values below about 178,000 decodes.
    QVERIFY2(bytes.size() < 700, qPrintable(QString::number(bytes.size())));

    // A cut is accepted only where it ends the file between two groups.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        AlertTree tree;
        if (ItemsFile::decode(bytes.left(length), tree))
            QVERIFY2(tree.groupCount() < 2, qPrintable(QString::number(length)));
    }
    QByteArray changed = bytes;
    int accepted = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            // The original value is skipped, so each decode sees a real change.
            if (char(value) == bytes[at])
                continue;
            changed[at] = char(value);
            AlertTree tree;
            if (ItemsFile::decode(changed, tree))
                ++accepted;
        }
        // Restored before the next position, so exactly one byte differs at a time.
        changed[at] = bytes[at];
    }
    // Changes inside texts and counts are still well-formed files.
    QVERIFY(accepted > 0);

    // The same through the file reader, which buffers and seeks: every cut,
    // and every byte set to each of two values.
    const QString file = path(QStringLiteral("swept.dat"));
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        writeFile(file, bytes.left(length));
        AlertTree tree;
        if (ItemsFile::load(file, tree) == ItemsFile::LoadResult::Loaded)
            QVERIFY2(tree.groupCount() < 2, qPrintable(QString::number(length)));
        // Load never alters a file it reads, whether it accepts the file or not.
        QCOMPARE(readFile(file), bytes.left(length)); // the file is left alone
    }
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // Only two values per byte here, since each try writes the file to disk.
        for (const char value : {'\x00', '\xff'}) {
            QByteArray one = bytes;
            one[at] = value;
            writeFile(file, one);
            AlertTree tree;
            const bool loaded = ItemsFile::load(file, tree) == ItemsFile::LoadResult::Loaded;
            AlertTree fromMemory;
            // The buffered file reader and decode must agree on every change.
            QCOMPARE(loaded, ItemsFile::decode(one, fromMemory));
        }
    }
}

void TestStore::cutsAndChangesAcrossReadPiecesLoadAlike()
{
    // A file of several of the 64 KB pieces the loader reads ahead, with
    // records across their edges: cut or damaged near an edge, it loads
    // from the file exactly as from memory, and whole it loads as saved.
    AlertTree source;
    AlertNode* grp = add(source, source.root(), group(QStringLiteral("G")));
    for (int a = 0; a < 3; ++a) {
        AlertNode* al = add(source, grp, alert(QStringLiteral("k%1").arg(a), QStringLiteral("U.S.A.")));
        for (int i = 0; i < 40; ++i) {
            // Titles of 41 to 80 units and reviews of 900 to 2343 units. Each alert then holds
            // about 130 KB, well over three 64 KB pieces in all.
            TAlertNodeData d = item(QString(41 + i, QChar(u'a' + i % 26)), QStringLiteral("A%1-%2").arg(a).arg(i));
            d.EditorialReview = QString(900 + 37 * i, QChar(u'r'));
            add(source, al, d);
        }
    }
    // Three empty groups after the first, so a cut may end between groups.
    for (int g = 1; g < 4; ++g)
        add(source, source.root(), group(QStringLiteral("G%1").arg(g)));
    const QByteArray bytes = ItemsFile::encode(source);
    QVERIFY2(bytes.size() > 3 * 65536, qPrintable(QString::number(bytes.size())));

    const QString file = path(QStringLiteral("pieces.dat"));
    writeFile(file, bytes);
    AlertTree whole;
    QCOMPARE(ItemsFile::load(file, whole), ItemsFile::LoadResult::Loaded);
    QVERIFY(records(whole) == records(source));

    // Writes the bytes, loads them both ways, and requires the same answer and, when accepted, the
    // same records.
    auto loadsAlike = [&](const QByteArray& changed, const QString& what) {
        writeFile(file, changed);
        AlertTree fromFile;
        AlertTree fromMemory;
        const bool loaded = ItemsFile::load(file, fromFile) == ItemsFile::LoadResult::Loaded;
        QCOMPARE(loaded, ItemsFile::decode(changed, fromMemory));
        if (loaded)
            QVERIFY2(records(fromFile) == records(fromMemory), qPrintable(what));
        else
            QVERIFY2(fromFile.isEmpty(), qPrintable(what));
    };
    int accepted = 0;
    // Windows are 65472 bytes apart, so each window of 40 bytes sits 64 bytes earlier against the
    // piece edges than the one before.
    for (qsizetype edge = 65536 - 64; edge < bytes.size(); edge += 65536 - 64) {
        for (qsizetype at = edge - 20; at < edge + 20; ++at) {
            loadsAlike(bytes.left(at), QStringLiteral("cut at %1").arg(at));
            for (const char value : {'\x00', '\xff'}) {
                QByteArray one = bytes;
                one[at] = value;
                loadsAlike(one, QStringLiteral("byte %1 set").arg(at));
                AlertTree tree;
                // The bool counts 1 for each change that still decodes.
                accepted += ItemsFile::decode(one, tree);
            }
        }
    }
    QVERIFY(accepted > 0); // inside texts the changes are still well-formed
}

void TestStore::deepNestingNeedsNoStack()
{
    // Each level a node chunk holding only a base chunk that declares one
    // child: far deeper than any call stack would take by recursion.
    constexpr int kDepth = 60000;
    // A node header of 8 bytes, a base header of 8 bytes and a base body of 17 bytes.
    constexpr int kLevelBytes = 8 + 8 + 17;
    // The two headers are written as placeholders and fixed below. mid(8) keeps only the base
    // body, whose child count is 1.
    const QByteArray level = le32(1) + le32(0) + le32(2) + le32(0) + baseChunk(1, kInit | kVisible).mid(8);
    QCOMPARE(level.size(), kLevelBytes);
    QByteArray file = header(1);
    file.reserve(file.size() + qsizetype(kDepth) * kLevelBytes);
    for (int i = 0; i < kDepth; ++i) {
        // The bytes of all deeper levels: 0 for the innermost level, 33 for the level above it.
        const quint32 below = quint32(kDepth - i - 1) * kLevelBytes;
        const qsizetype at = file.size();
        file += level;
        // The node's size covers its base header, the base body and every deeper level, since the
        // child sits inside the base chunk.
        qToLittleEndian<quint32>(8 + 17 + below, file.data() + at + 4);
        // The base chunk's size covers its own body and every deeper level.
        qToLittleEndian<quint32>(17 + below, file.data() + at + 12);
        if (i == kDepth - 1)
            qToLittleEndian<quint32>(0, file.data() + at + 16);
    }
    AlertTree tree;
    QVERIFY(ItemsFile::decode(file, tree));
    // 60000 nodes, each under the one before.
    QCOMPARE(tree.nodeCount(), kDepth);

    const QByteArray saved = ItemsFile::encode(tree);
    AlertTree again;
    // Encoding a tree that deep must also work, and the result must decode again.
    QVERIFY(ItemsFile::decode(saved, again));
    QCOMPARE(again.nodeCount(), kDepth);

    // Cut off the innermost node's end: the file is no longer well-formed.
    AlertTree broken;
    // Dropping the last byte cuts the innermost base body, so the file is rejected.
    QVERIFY(!ItemsFile::decode(file.left(file.size() - 1), broken));
}

void TestStore::failedSaveKeepsPreviousFile()
{
    AlertTree tree;
    buildSmallTree(tree);
    QVERIFY_THROWS_EXCEPTION(platform::IoError,
                             ItemsFile::save(tree, path(QStringLiteral("missing-folder/items.dat"))));

    // The items file's name taken by a folder: the save fails, the folder stays.
    const QString blocked = path(QStringLiteral("blocked.dat"));
    QVERIFY(QDir().mkdir(blocked));
    QVERIFY_THROWS_EXCEPTION(platform::IoError, ItemsFile::save(tree, blocked));
    QVERIFY(QFileInfo(blocked).isDir());
    // No stray file, such as a partly written one, is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void TestStore::unreadableFileMovedAsideNeverOverwrites()
{
    // Two unreadable files in the same second keep both.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString file = path(QStringLiteral("items.dat"));
    testsupport::writeFile(file, "first");
    // The moved file is named from the given time. A second move in the same second adds "-2"
    // rather than replacing the first.
    QCOMPARE(ItemsFile::moveAside(file, when), file + QStringLiteral(".unreadable-20260304-050607"));
    testsupport::writeFile(file, "second");
    QCOMPARE(ItemsFile::moveAside(file, when), file + QStringLiteral(".unreadable-20260304-050607-2"));
    QCOMPARE(testsupport::readFile(file + QStringLiteral(".unreadable-20260304-050607")), QByteArray("first"));
    QCOMPARE(testsupport::readFile(file + QStringLiteral(".unreadable-20260304-050607-2")), QByteArray("second"));
    QVERIFY(!QFileInfo::exists(file));
    // With no file left at the path, moving aside throws.
    QVERIFY_THROWS_EXCEPTION(platform::IoError, ItemsFile::moveAside(file, when));
}

void TestStore::extremeCountsFromAFileSurviveReading()
{
    // The group record starts with the lowest qint32 unread count and is reused for the alert.
    TAlertNodeData lowest = group(QStringLiteral("Books"), 0, std::numeric_limits<qint32>::min());
    TAlertNodeData unread = item(QStringLiteral("T"), QStringLiteral("A"));
    const QByteArray base0 = baseChunk(0, kInit | kVisible);
    const QByteArray itemChunk = nodeChunk(base0, unread, QStringLiteral("T"));
    const QByteArray alertChunk = nodeChunk(baseChunk(1, kInit | kHasChildren | kVisible, itemChunk), lowest, {});
    AlertTree tree;
    QVERIFY(ItemsFile::decode(
        header(1) + nodeChunk(baseChunk(1, kInit | kHasChildren | kVisible, alertChunk), lowest, {}), tree));
    AlertNode* loaded = tree.root()->child(0)->child(0)->child(0);
    // MarkRead must succeed on the new, unread item from the file.
    QVERIFY(tree.MarkRead(loaded));
    // The alert's and the group's unread counts are both expected at the largest qint32 after
    // starting at the lowest.
    QCOMPARE(loaded->parent()->data.UnreadCount, std::numeric_limits<qint32>::max());
    QCOMPARE(tree.root()->child(0)->data.UnreadCount, std::numeric_limits<qint32>::max());
}

void TestStore::loadedTextsStandAlone()
{
    // Loaded texts share memory with the file's other texts: each must
    // still end in a NUL, change alone and outlive its neighbours' nodes.
    AlertTree tree;
    // 2 groups × 3 alerts × 70 items = 420 item records.
    const QString review(300, QChar(u'r'));
    for (int g = 0; g < 2; ++g) {
        AlertNode* grp = add(tree, tree.root(), group(QStringLiteral("G%1").arg(g)));
        for (int a = 0; a < 3; ++a) {
            AlertNode* al = add(tree, grp, alert(QStringLiteral("k%1").arg(a), QStringLiteral("U.S.A.")));
            for (int i = 0; i < 70; ++i) {
                // Titles of every length, so texts start at odd and even
                // offsets and end at the end of a record.
                TAlertNodeData d = item(QString(41 + i, QChar(u'a' + i % 26)), QStringLiteral("A%1-%2").arg(a).arg(i));
                d.EditorialReview = review + QString::number(i);
                d.Price = QString(40 + i % 3, QChar(u'$'));
                add(tree, al, d);
            }
        }
    }
    const QString file = path(QStringLiteral("items.dat"));
    ItemsFile::save(tree, file);
    AlertTree loaded;
    QCOMPARE(ItemsFile::load(file, loaded), ItemsFile::LoadResult::Loaded);
    QVERIFY(records(loaded) == records(tree));

    const QList<TAlertNodeData> before = records(loaded);
    loaded.FindFirst([](const AlertNode& n) {
        const TAlertNodeData& d = n.data;
        for (const QString* s : {&d.Title, &d.EditorialReview, &d.DetailPageURL, &d.ImageURL, &d.ASIN, &d.Price}) {
            // utf16()[size()] reads the terminator each loaded text must still carry.
            if (s->utf16()[s->size()] != 0)
                qFatal("a loaded text without its NUL");
        }
        return false;
    });

    // Changing texts in place changes nothing else.
    AlertNode* first = loaded.root()->child(0)->child(0)->child(0);
    first->data.Title.append(QStringLiteral(" and more"));
    first->data.EditorialReview[0] = QChar(u'R');
    first->data.ASIN.prepend(QLatin1Char('X'));
    QList<TAlertNodeData> expected = before;
    expected[2].Title += QStringLiteral(" and more");
    expected[2].EditorialReview[0] = QChar(u'R');
    expected[2].ASIN.prepend(QLatin1Char('X'));
    // Only the changed node differs, so no other node shared the changed memory.
    QVERIFY(records(loaded) == expected);

    // Every other item deleted, then the first group: what is left reads
    // as before.
    const QString kept = loaded.root()->child(1)->child(2)->child(69)->data.Title;
    for (int g = 0; g < 2; ++g) {
        for (int a = 0; a < 3; ++a) {
            AlertNode* al = loaded.root()->child(g)->child(a);
            // For 70 children this deletes 68, 66, …, 0, leaving the 35 odd ones. Going downward
            // keeps the indices still to be deleted valid.
            for (int i = al->childCount() - 2; i >= 0; i -= 2)
                loaded.DeleteNode(al->child(i));
        }
    }
    // Deleting group 0 moves G1 to index 0.
    loaded.DeleteNode(loaded.root()->child(0));
    QCOMPARE(loaded.root()->child(0)->child(2)->childCount(), 35);
    QCOMPARE(loaded.root()->child(0)->child(2)->child(34)->data.Title, kept);
    QCOMPARE(kept, QString(41 + 69, QChar(u'a' + 69 % 26)));
    const QList<TAlertNodeData> left = records(loaded);
    // One group, three alerts and 3 × 35 items make 109 records.
    QCOMPARE(left.size(), 1 + 3 + 3 * 35);
    // The last review is still readable after its neighbours were deleted.
    QCOMPARE(left.last().EditorialReview, review + QStringLiteral("69"));
}

void TestStore::nodeTextAndStyle_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<TAlertNodeData>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blue");
    QTest::addColumn<bool>("bold");

    // Level 1 gives a group record and level 2 an alert record with the given counts.
    auto counted = [](int level, qint32 fresh, qint32 unread) {
        TAlertNodeData d = level == 1 ? group(QStringLiteral("Books"), fresh, unread)
                                      : alert(QStringLiteral("harry potter"), QStringLiteral("U.S.A."), fresh, unread);
        return d;
    };
    auto flagged = [](const QString& title, const QString& isNew, const QString& isRead) {
        TAlertNodeData d;
        d.Title = title;
        d.IsNew = isNew;
        d.IsRead = isRead;
        return d;
    };
    QTest::newRow("group 0/0") << 1 << counted(1, 0, 0) << "Books - 0 new, 0 unread" << false << false;
    QTest::newRow("group new") << 1 << counted(1, 1, 0) << "Books - 1 new, 0 unread" << true << false;
    QTest::newRow("group unread") << 1 << counted(1, 0, 1) << "Books - 0 new, 1 unread" << false << true;
    QTest::newRow("group 3/12") << 1 << counted(1, 3, 12) << "Books - 3 new, 12 unread" << true << true;
    // Written as -2147483647 - 1 because 2147483648 alone does not fit an int literal. Negative
    // counts give neither colour nor bold.
    QTest::newRow("group negative") << 1 << counted(1, -1, -2147483647 - 1) << "Books - -1 new, -2147483648 unread"
                                    << false << false;
    QTest::newRow("alert") << 2 << counted(2, 0, 2) << "harry potter (U.S.A.) - 0 new, 2 unread" << false << true;
    QTest::newRow("alert new") << 2 << counted(2, 5, 0) << "harry potter (U.S.A.) - 5 new, 0 unread" << true << false;
    QTest::newRow("item new unread") << 3 << flagged("T", kTrue, kFalse) << "T" << true << true;
    QTest::newRow("item read") << 3 << flagged("T", kFalse, kTrue) << "T" << false << false;
    // An empty IsRead still counts as unread and so gives bold.
    QTest::newRow("item read empty") << 3 << flagged("T", kFalse, QString()) << "T" << false << true;
    QTest::newRow("item new in other case")
        << 3 << flagged("T", QStringLiteral("True"), kTrue) << "T" << false << false;
    QTest::newRow("item empty title") << 3 << flagged(QString(), kTrue, kTrue) << "" << true << false;
}

void TestStore::nodeTextAndStyle()
{
    QFETCH(int, level);
    QFETCH(TAlertNodeData, data);
    QFETCH(QString, text);
    QFETCH(bool, blue);
    QFETCH(bool, bold);

    AlertTree tree;
    AlertNode* node = tree.root();
    // Placeholder groups fill the levels above, so the node sits at the depth whose text format is
    // tested.
    for (int i = 1; i <= level; ++i)
        node = add(tree, node, i == level ? data : group(QStringLiteral("x")));
    QCOMPARE(TreeDisplay::text(*node), text);
    const TreeDisplay::TextStyle style = TreeDisplay::style(*node);
    // Blue is 0x006699 and every other text is black.
    QCOMPARE(style.colour, blue ? 0x006699u : 0x000000u);
    QCOMPARE(style.bold, bold);
}

void TestStore::findNodeByAsinInPreOrder()
{
    AlertTree tree;
    AlertNode* books = add(tree, tree.root(), group(QStringLiteral("Books")));
    AlertNode* first = add(tree, books, alert(QStringLiteral("a"), QStringLiteral("U.S.A.")));
    AlertNode* second = add(tree, books, alert(QStringLiteral("b"), QStringLiteral("U.S.A.")));
    AlertNode* x1 = add(tree, first, item(QStringLiteral("X under a"), QStringLiteral("X")));
    add(tree, second, item(QStringLiteral("X under b"), QStringLiteral("X")));
    AlertNode* dvd = add(tree, tree.root(), group(QStringLiteral("DVD")));
    AlertNode* y = add(tree, add(tree, dvd, alert(QStringLiteral("c"), QStringLiteral("U.K."))),
                       item(QStringLiteral("Caf\u00e9"), QStringLiteral("Y")));

    // Both items carry X; the one under alert a comes first in pre-order and wins.
    QCOMPARE(LatestAlerts::FindNodeByASIN(tree, "X"), x1);
    // The search finds nodes under collapsed parents.
    QCOMPARE(LatestAlerts::FindNodeByASIN(tree, "Y"), y); // collapsed all the way
    // The match is case-sensitive.
    QCOMPARE(LatestAlerts::FindNodeByASIN(tree, "y"), nullptr);
    // An empty ASIN matches the first node in pre-order with an empty ASIN, here the Books group.
    QCOMPARE(LatestAlerts::FindNodeByASIN(tree, ""), books);
    // The title comes back as one byte per character, é as 0xE9.
    QCOMPARE(LatestAlerts::rowText(tree, "Y"), QByteArray("Caf\xe9"));
    QCOMPARE(LatestAlerts::rowText(tree, "Z"), QByteArray("No title"));
    // "No title" for an unknown ASIN, and an empty array for an empty one.
    QCOMPARE(LatestAlerts::rowText(tree, ""), QByteArray());
}

void TestStore::indexFileLoad()
{
    QList<QByteArray> list{"kept"};
    // A missing file returns false and keeps the list as it was.
    QVERIFY(!LatestAlerts::load(path(QStringLiteral("none.dat")), list));
    QCOMPARE(list, QList<QByteArray>{"kept"});

    writeFile(path(QStringLiteral("index.dat")), "B1\r\nB2\nB3\r\r\nB1");
    QVERIFY(LatestAlerts::load(path(QStringLiteral("index.dat")), list));
    // The lone CR before a CRLF yields an empty entry. Duplicates and a last line without a
    // terminator are kept.
    QCOMPARE(list, (QList<QByteArray>{"B1", "B2", "B3", "", "B1"}));
}

void TestStore::unequalDefinitionFilesDiscardAll()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    writeFile(folder + DataFiles::kKeywords, "a\r\nb\r\nc\r\n");
    writeFile(folder + DataFiles::kItemTypes, "Books\r\nDVD\r\nMusic\r\n");
    writeFile(folder + DataFiles::kLocalizations, "U.S.A.\r\nU.K.\r\n");
    writeFile(folder + DataFiles::kItems, header(0));

    const AlertDefinitions defs = AlertDefinitions::load(folder);
    // Three keywords, three item types and two localizations disagree, so every list is emptied.
    QCOMPARE(defs.count(), 0);
    QVERIFY(defs.ItemTypeList.isEmpty());
    QVERIFY(defs.LocalizationList.isEmpty());
    // The items file is deleted along with the definitions, while the definition files stay as
    // written.
    QVERIFY(!QFileInfo::exists(folder + DataFiles::kItems));
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray("a\r\nb\r\nc\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.S.A.\r\nU.K.\r\n"));
}

void TestStore::noDefinitionFiles()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    writeFile(folder + DataFiles::kItems, header(0));
    const AlertDefinitions defs = AlertDefinitions::load(folder);
    QCOMPARE(defs.count(), 0);
    // No files at all is an empty but consistent set, and the items file is kept.
    QVERIFY(defs.isConsistent());
    QVERIFY(QFileInfo::exists(folder + DataFiles::kItems));
}

void TestStore::definitionsRoundTrip()
{
    // An empty keyword and the same definition twice are kept as they are.
    const QString folder = m_dir->path() + QLatin1Char('/');
    AlertDefinitions defs;
    defs.KeywordList = {"", "harry potter", "harry potter"};
    defs.ItemTypeList = {"Blended", "Books", "Books"};
    defs.LocalizationList = {"U.S.A.", "U.K.", "U.K."};
    defs.save(folder);
    // Every entry ends with CRLF, the last one included, so the empty keyword is a bare CRLF.
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray("\r\nharry potter\r\nharry potter\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kItemTypes), QByteArray("Blended\r\nBooks\r\nBooks\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.S.A.\r\nU.K.\r\nU.K.\r\n"));
    const AlertDefinitions back = AlertDefinitions::load(folder);
    QCOMPARE(back.KeywordList, defs.KeywordList);
    QCOMPARE(back.ItemTypeList, defs.ItemTypeList);
    QCOMPARE(back.LocalizationList, defs.LocalizationList);
}

void TestStore::definitionsAreReplacedAsASet()
{
    // Unequal files would throw every alert away at the next start, so a
    // save that fails halfway must leave the whole old set.
    const QString folder = m_dir->path() + QLatin1Char('/');
    AlertDefinitions defs;
    defs.KeywordList = {"old"};
    defs.ItemTypeList = {"Books"};
    defs.LocalizationList = {"U.S.A."};
    defs.save(folder);

    defs.KeywordList.append("new");
    // 8192 bytes cannot fit under the 4096-byte limit.
    defs.ItemTypeList.append(QByteArray(8192, 'x')); // too long for the limit below
    defs.LocalizationList.append("U.K.");
    bool failed = false;
    try {
        // The limit lives only inside the try block, so the checks below read files without it.
        const testsupport::FileSizeLimit limit(4096);
        defs.save(folder);
    } catch (const platform::IoError&) {
        failed = true;
    }
    QVERIFY(failed);
    // All three files keep their old contents, so the counts still agree at the next load.
    QCOMPARE(readFile(folder + DataFiles::kKeywords), QByteArray("old\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kItemTypes), QByteArray("Books\r\n"));
    QCOMPARE(readFile(folder + DataFiles::kLocalizations), QByteArray("U.S.A.\r\n"));
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
