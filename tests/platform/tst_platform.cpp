// Text, files, folders, waits, hand-overs and XML of the platform layer.

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "platform/Shell.h"
#include "platform/SpecialFolders.h"
#include "platform/Synchronize.h"
#include "platform/TextList.h"
#include "platform/UrlParts.h"
#include "platform/Wait.h"
#include "platform/XmlDocument.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

using namespace platform;
using testsupport::readFile;
using testsupport::writeFile;

using Lines = QList<QByteArray>;

class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codePageRoundTripsEveryByte();
    void codePageMapsCharacters_data();
    void codePageMapsCharacters();

    void textListParses_data();
    void textListParses();
    void textListWritesCrLfAfterEveryLine();
    void textListRoundTripsThroughAFile();

    void saveFileReplacesWhole();
    void saveFileKeepsOldFileWhenWriteFails();
    void saveFileAbandonedKeepsOldFile();
    void saveFileReportsUnwritablePlace();

    void specialFoldersFollowXdg();

    void waitWhileKeepsEventsFlowing();
    void synchronizeRunsOnMainThread();

    void xmlRejectsEmptyAndMalformed_data();
    void xmlRejectsEmptyAndMalformed();
    void xmlDocumentTypeIsRefused_data();
    void xmlDocumentTypeIsRefused();
    void urlForOutsidePrograms_data();
    void urlForOutsidePrograms();
    void xmlChildLookupAppendsMissing();
    void xmlTextRules();
    void xmlWalksChildNodesWithDomNames();
    void xmlReadsFixtureReply();

    void urlSplitKeepsBytes_data();
    void urlSplitKeepsBytes();
    void redirectLocationResolves_data();
    void redirectLocationResolves();
    void redirectFollowedOnlyWhereSafe_data();
    void redirectFollowedOnlyWhereSafe();
};

// Converting all 256 byte values to Unicode and back must give the same bytes. So every byte has
// its own character in the code page, and no two bytes share one.
void TestPlatform::codePageRoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(CodePage::fromUnicode(CodePage::toUnicode(all)), all);
}

// Each row gives a string, the bytes fromUnicode must produce for it, and the characters
// unrepresentable must report, which stays empty when every character has a byte.
void TestPlatform::codePageMapsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("unrepresentable");
    QTest::newRow("ascii") << QStringLiteral("harry potter") << QByteArray("harry potter") << QString();
    QTest::newRow("latin-1") << QStringLiteral("caf\u00e9 \u00a3") << QByteArray("caf\xe9 \xa3") << QString();
    QTest::newRow("euro and quotes") << QStringLiteral("\u20ac\u201c\u2014") << QByteArray("\x80\x93\x97")
                                     << QString();
    // A literal question mark is an ordinary byte here, not a sign of loss, so unrepresentable
    // reports nothing for it.
    QTest::newRow("a question mark is kept") << QStringLiteral("why?") << QByteArray("why?") << QString();
    QTest::newRow("not in the code page") << QStringLiteral("\u0101\u4e2d") << QByteArray("??")
                                          << QStringLiteral("\u0101\u4e2d");
    QTest::newRow("each missing character once") << QStringLiteral("\u65e5\u672c \u65e5") << QByteArray("?? ?")
                                                 << QStringLiteral("\u65e5\u672c");
    // A character outside the Basic Multilingual Plane takes two UTF-16 units in the QString. It
    // still becomes one '?' and is reported as one character, so "a", the character and "b" give
    // the three bytes "a?b".
    QTest::newRow("beyond the BMP is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b")
                                                     << QStringLiteral("\U0001F600");
}

void TestPlatform::codePageMapsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, unrepresentable);
    QCOMPARE(CodePage::fromUnicode(text), bytes);
    QCOMPARE(CodePage::unrepresentable(text), unrepresentable);
    // Only rows without a '?' are converted back, because a '?' may stand for a lost character and
    // cannot give the original text again; this also skips the "why?" row.
    if (!bytes.contains('?'))
        QCOMPARE(CodePage::toUnicode(bytes), text);
}

// Each row is the raw file content and the list of lines TextList::parse must return for it.
void TestPlatform::textListParses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("lines");
    // Empty input gives no entries at all, while a lone CRLF gives one empty entry, so an empty
    // file and a file with one blank line load differently.
    QTest::newRow("empty file") << QByteArray() << Lines{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
    // A lone LF and a lone CR each end a line as CRLF does, and a last line with no break is still
    // an entry.
    QTest::newRow("lone lf and cr") << QByteArray("a\nb\rc") << Lines{"a", "b", "c"};
    QTest::newRow("last line without break") << QByteArray("a\r\nb") << Lines{"a", "b"};
    QTest::newRow("empty lines are entries") << QByteArray("a\r\n\r\n\r\nb\r\n") << Lines{"a", "", "", "b"};
    QTest::newRow("one empty entry") << QByteArray("\r\n") << Lines{""};
    // The first CR ends "a", and the CRLF after it counts as a single break, so the result is "a"
    // and one empty line rather than two.
    QTest::newRow("cr then crlf") << QByteArray("a\r\r\n") << Lines{"a", ""};
    // The explicit length of 10 keeps the embedded NUL in the array. Parsing stops there, so "b"
    // is kept while "c" and the following "d" are dropped.
    QTest::newRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd\r\n", 10) << Lines{"a", "b"};
    // Bytes above 127 come back unchanged, because parsing does no text conversion.
    QTest::newRow("bytes kept") << QByteArray("caf\xe9\r\n") << Lines{"caf\xe9"};
}

void TestPlatform::textListParses()
{
    QFETCH(QByteArray, text);
    QFETCH(Lines, lines);
    QCOMPARE(TextList::parse(text), lines);
}

// join puts CRLF after every line, the last one included. This mirrors the parse rows: an empty
// list gives no bytes, and a single empty line gives just "\r\n".
void TestPlatform::textListWritesCrLfAfterEveryLine()
{
    QCOMPARE(TextList::join({}), QByteArray());
    QCOMPARE(TextList::join({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
    QCOMPARE(TextList::join({""}), QByteArray("\r\n"));
}

void TestPlatform::textListRoundTripsThroughAFile()
{
    // QTemporaryDir removes its folder and everything in it when it goes out of scope, so each
    // test starts with an empty folder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.dat"));
    // The empty entries at both ends check that neither save nor load trims blank lines at the
    // start or the end, and the byte 0xE9 checks that no conversion happens.
    const Lines lines{"", "C++ books", "", "caf\xe9", ""};
    TextList::save(path, lines);
    QCOMPARE(TextList::load(path), lines);
    // Saving an empty list writes a file of zero bytes, which loads back as an empty list.
    TextList::save(path, {});
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(TextList::load(path), Lines{});
    // Loading a file that does not exist throws IoError instead of returning an empty list.
    QVERIFY_THROWS_EXCEPTION(IoError, TextList::load(dir.filePath(QStringLiteral("missing.dat"))));
}

void TestPlatform::saveFileReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dat"));
    // The old content is longer than the new one, so a write that only overwrote from the start
    // would leave part of the old text behind after "new".
    writeFile(path, "old content that is longer");
    SaveFile::write(path, "new");
    QCOMPARE(readFile(path), QByteArray("new"));
    // Only data.dat remains in the folder, so nothing SaveFile creates on the way to the result is
    // left once write returns.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.dat")});
}

void TestPlatform::saveFileKeepsOldFileWhenWriteFails()
{
    // A real failed write: the process may not write files beyond 4 KiB.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dat"));
    writeFile(path, "precious");
    int failures = 0;
    {
        // The limit lives only inside this block, so the reads and checks after it are not bound
        // by the 4096-byte size limit.
        const testsupport::FileSizeLimit limit(4096);
        // Larger and smaller than any buffer a file device keeps.
        for (const int size : {64 * 1024, 4097}) {
            // Each IoError is counted instead of ending the test, so both sizes get tried in turn.
            try {
                SaveFile::write(path, QByteArray(size, 'x'));
            } catch (const IoError&) {
                ++failures;
            }
        }
    }
    // Both writes must fail. The old file must still hold its earlier bytes, and no partial file
    // may stay beside it.
    QCOMPARE(failures, 2);
    QCOMPARE(readFile(path), QByteArray("precious"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.dat")});
}

void TestPlatform::saveFileAbandonedKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dat"));
    writeFile(path, "precious");
    {
        // The bytes go into the SaveFile object, but without a commit its destruction at the end
        // of the block must leave the destination and the folder as they were.
        SaveFile file(path);
        file.write("half of it");
        // no commit: an exception between here and the commit abandons it
    }
    QCOMPARE(readFile(path), QByteArray("precious"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.dat")});
}

void TestPlatform::saveFileReportsUnwritablePlace()
{
    QTemporaryDir dir;
    // A regular file named "file" is created, so a path below it cannot exist. The next path runs
    // through folders that do not exist, and write must throw IoError in both cases.
    writeFile(dir.filePath(QStringLiteral("file")), "x");
    QVERIFY_THROWS_EXCEPTION(IoError, SaveFile::write(dir.filePath(QStringLiteral("file/below.dat")), "y"));
    QVERIFY_THROWS_EXCEPTION(IoError, SaveFile::write(dir.filePath(QStringLiteral("no/such/dir.dat")), "y"));
}

void TestPlatform::specialFoldersFollowXdg()
{
    // TempDataFolder supplies the folders SpecialFolderPath is expected to return for the
    // application data and the internet cache.
    testsupport::TempDataFolder home;
    QCOMPARE(SpecialFolderPath(kAppDataFolder), home.appData());
    QCOMPARE(SpecialFolderPath(kInternetCacheFolder), home.cache());
    QCOMPARE(SpecialFolderPath(5), QString());
    // XDG_CONFIG_HOME chooses the application data folder. Here it is given with a trailing slash,
    // and the result must equal the folder without one.
    qputenv("XDG_CONFIG_HOME", (home.appData() + QStringLiteral("/")).toLocal8Bit());
    QCOMPARE(SpecialFolderPath(kAppDataFolder), home.appData()); // no trailing separator

    // A fresh account without its XDG folders: they are made, for the owner alone.
    const QString fresh = home.cache() + QStringLiteral("/fresh/config");
    // The fresh path lies under the cache folder and does not exist yet. Asking for the folder has
    // to create it, including its missing parent.
    qputenv("XDG_CONFIG_HOME", fresh.toLocal8Bit());
    QCOMPARE(SpecialFolderPath(kAppDataFolder), fresh);
    QVERIFY(QFileInfo(fresh).isDir());
    // Masks the group and other read bits, which must both be clear on the created folder.
    QCOMPARE(QFile::permissions(fresh) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void TestPlatform::waitWhileKeepsEventsFlowing()
{
    // The timer's slot clears waiting, and it can only run while WaitWhile keeps processing
    // events; otherwise the predicate would never turn false.
    bool waiting = true;
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (++ticks == 5)
            waiting = false;
    });
    // The timer fires every 5 ms, so the fifth timeout clears the flag after about 25 ms.
    ticker.start(5);
    QVERIFY(WaitWhile([&] { return waiting; }, 20));
    // ticks may pass 5, because the timer can fire again before WaitWhile next tests the
    // predicate.
    QCOMPARE(ticks >= 5, true);
    // WaitWhile returns true once its predicate is false; a predicate that is false from the start
    // ends the wait at once.
    QVERIFY(WaitWhile([] { return false; }, 1000)); // returns at once
}

void TestPlatform::synchronizeRunsOnMainThread()
{
    QThread* main = QThread::currentThread();
    QVERIFY(IsMainThread());

    QThread* ranOn = nullptr;
    // Called on the main thread, Synchronize runs the function before it returns, on that same
    // thread.
    Synchronize([&] { ranOn = QThread::currentThread(); });
    QCOMPARE(ranOn, main); // inline

    bool rethrown = false;
    bool interrupted = false;
    std::atomic<bool> ended{false};
    // The worker's lambda captures locals by reference; it reads and writes them only while the
    // main thread waits in WaitWhile below.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // From the worker, the function must run on the main thread. The main thread is inside
        // WaitWhile at this point, so its events keep flowing.
        Synchronize([&] { ranOn = QThread::currentThread(); });
        try {
            // An exception thrown by the function on the main thread reaches the worker's caller,
            // with its message unchanged.
            Synchronize([] { throw IoError("disk gone"); });
        } catch (const IoError& e) {
            rethrown = QByteArray(e.what()) == "disk gone";
        }
        // Once interruption is requested on the calling thread, Synchronize throws Interrupted.
        QThread::currentThread()->requestInterruption();
        try {
            Synchronize([] {});
        } catch (const Interrupted&) {
            interrupted = true;
        }
        // This release store pairs with the acquire load after the wait, so the worker's writes to
        // ranOn, rethrown and interrupted are visible to the checks.
        ended.store(true, std::memory_order_release);
    }));
    // The reset means the later check of ranOn reflects the worker's call, not the inline call
    // above.
    ranOn = nullptr;
    worker->start();
    QVERIFY(WaitWhile([&] { return !worker->isFinished(); }, 5));
    // What the worker wrote is read after it says so (Qt's own notice of the
    // end is not visible to ThreadSanitizer).
    QVERIFY(ended.load(std::memory_order_acquire));
    QCOMPARE(ranOn, main);
    QVERIFY(rethrown);
    QVERIFY(interrupted);
}

void TestPlatform::xmlRejectsEmptyAndMalformed_data()
{
    // Each row holds bytes that load must refuse with XmlError.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("html error page") << QByteArray("<html><body>502 Bad Gateway</body>");
    // Only the first 900 bytes of the fixture reply are kept, so the document ends in the middle
    // of its markup.
    QTest::newRow("truncated reply") << testsupport::fixture(QStringLiteral("replies/ItemSearch-reply.xml")).left(900);
    QTest::newRow("text") << QByteArray("not xml");
}

void TestPlatform::xmlRejectsEmptyAndMalformed()
{
    QFETCH(QByteArray, bytes);
    XmlDocument doc;
    // A valid document is loaded first. The check after the failed load then shows that a failure
    // clears the earlier content instead of keeping it.
    doc.load("<ok/>");
    QVERIFY_THROWS_EXCEPTION(XmlError, doc.load(bytes));
    QVERIFY(doc.documentElement().isNull()); // the previous content is gone
}

void TestPlatform::xmlDocumentTypeIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row also says whether declaresDocumentType finds a declaration in the raw bytes. The
    // rows vary the encoding and the markup before the declaration.
    QTest::addColumn<bool>("refused");
    const QByteArray bomb = "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;&a;</r>";
    QTest::newRow("internal entities") << bomb << true;
    QTest::newRow("after declaration, comment, instruction")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- c --><?pi x?>\r\n<!DOCTYPE r><r/>") << true;
    // The keyword is matched regardless of case.
    QTest::newRow("lower case") << QByteArray("<!doctype r><r/>") << true;
    QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + bomb << true;
    QString wide = QString::fromLatin1(bomb);
    // The QString's UTF-16 code units are copied as raw bytes after the two-byte mark.
    QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE") +
                                                QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)
                                         << true;
    QStringEncoder toBigEndian(QStringConverter::Utf16BE);
    // The encoder writes no byte order mark here, so the declaration must be found from the
    // big-endian bytes alone.
    QTest::newRow("UTF-16 BE, no mark") << QByteArray(toBigEndian(wide)) << true;
    // Markup text inside the document is no declaration.
    QTest::newRow("in a CDATA section") << QByteArray("<r><![CDATA[<!DOCTYPE html>]]></r>") << false;
    QTest::newRow("in a comment") << QByteArray("<!-- <!DOCTYPE x> --><r/>") << false;
    QTest::newRow("none") << testsupport::fixture(QStringLiteral("replies/ItemSearch-reply.xml")) << false;
}

void TestPlatform::xmlDocumentTypeIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QCOMPARE(Xml::declaresDocumentType(bytes), refused);
    XmlDocument doc;
    // For refused rows load must throw XmlError. Every other row must load without throwing.
    if (refused)
        QVERIFY_THROWS_EXCEPTION(XmlError, doc.load(bytes));
    else
        doc.load(bytes);
}

void TestPlatform::urlForOutsidePrograms_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("outside");
    // The query is already escaped with %2E, %2F and '+', and ForOutside must leave it exactly as
    // written.
    const QString query = QStringLiteral("http://m.test/exe/frame/frame.php?keyword=harry+potter&type=Books&"
                                         "country=U%2ES%2EA%2E&url=http%3A%2F%2Fshop.test%2Fdp%2F1");
    QTest::newRow("already a URL") << query << query;
    QTest::newRow("every allowed character") << QStringLiteral("https://u@h.test:8/a-._~!$&'()*+,;=:@/?q=[1]#f")
                                             << QStringLiteral("https://u@h.test:8/a-._~!$&'()*+,;=:@/?q=[1]#f");
    // The single quote stays as it is, while the space, the double quote and the angle brackets
    // become percent escapes.
    QTest::newRow("space, quotes, angles")
        << QStringLiteral("http://h.test/a b\"c'<d>") << QStringLiteral("http://h.test/a%20b%22c'%3Cd%3E");
    QTest::newRow("a command line's specials") << QStringLiteral("http://h.test/?a=1|b^c`d\\e{f}")
                                               << QStringLiteral("http://h.test/?a=1%7Cb%5Ec%60d%5Ce%7Bf%7D");
    QTest::newRow("control characters") << QStringLiteral("http://h.test/\r\n\t")
                                        << QStringLiteral("http://h.test/%0D%0A%09");
    // The é is first encoded as its two UTF-8 bytes, C3 and A9, and each byte is then escaped.
    QTest::newRow("non-ASCII as UTF-8") << QStringLiteral("http://h.test/caf\u00e9")
                                        << QStringLiteral("http://h.test/caf%C3%A9");
    // Neither "%+" nor "%4" is a '%' followed by two hex digits, so each '%' becomes %25; "%4"
    // turns into "%254".
    QTest::newRow("a % that starts no escape")
        << QStringLiteral("http://h.test/100%+%4") << QStringLiteral("http://h.test/100%25+%254");
}

void TestPlatform::urlForOutsidePrograms()
{
    QFETCH(QString, url);
    QFETCH(QString, outside);
    QCOMPARE(Shell::ForOutside(url), outside);
}

void TestPlatform::xmlChildLookupAppendsMissing()
{
    XmlDocument doc;
    doc.load("<Item><ASIN>1</ASIN><Title>first</Title><Title>second</Title></Item>");
    QDomElement item = doc.documentElement();
    // Xml::child returns the first element with that name when several exist, so the result here
    // is "first" and not "second".
    QCOMPARE(Xml::text(Xml::child(item, QStringLiteral("Title"))), QStringLiteral("first"));
    // Neither ListPrice nor FormattedPrice exists. Xml::child creates each one as an empty element
    // appended to its parent, so the chain ends in an element with empty text rather than a null
    // one.
    QDomElement price = Xml::child(Xml::child(item, QStringLiteral("ListPrice")), QStringLiteral("FormattedPrice"));
    QCOMPARE(Xml::text(price), QString());
    // The added elements are now part of the reply, at the end.
    QCOMPARE(item.lastChild().nodeName(), QStringLiteral("ListPrice"));
    QCOMPARE(item.lastChild().firstChild().nodeName(), QStringLiteral("FormattedPrice"));
    // ASIN, the two Title elements and the added ListPrice make four children.
    QCOMPARE(item.childNodes().count(), 4);
    // Names are compared exactly.
    Xml::child(item, QStringLiteral("asin"));
    QCOMPARE(item.childNodes().count(), 5);
}

void TestPlatform::xmlTextRules()
{
    XmlDocument doc;
    doc.load("<r><empty/><t>a &amp; b &lt;i&gt;</t><c><![CDATA[<b>bold</b>]]></c><e><x>1</x></e>"
             "<n Number=\"2\" Empty=\"\">  padded  </n></r>");
    const QDomElement r = doc.documentElement();
    QCOMPARE(Xml::text(r.firstChildElement(QStringLiteral("empty"))), QString());
    QCOMPARE(Xml::text(r.firstChildElement(QStringLiteral("t"))), QStringLiteral("a & b <i>"));
    // CDATA content comes back as literal text; the markup inside it is not parsed.
    QCOMPARE(Xml::text(r.firstChildElement(QStringLiteral("c"))), QStringLiteral("<b>bold</b>"));
    QCOMPARE(Xml::text(r.firstChildElement(QStringLiteral("n"))), QStringLiteral("  padded  "));
    // An element holding child elements has no plain text, so text throws XmlError instead of
    // joining their contents.
    QVERIFY_THROWS_EXCEPTION(XmlError, Xml::text(r.firstChildElement(QStringLiteral("e"))));

    QVERIFY(Xml::isTextOnly(r.firstChildElement(QStringLiteral("t"))));
    QVERIFY(Xml::isTextOnly(r.firstChildElement(QStringLiteral("c"))));
    // An element with no content is not text-only, even though its text is empty.
    QVERIFY(!Xml::isTextOnly(r.firstChildElement(QStringLiteral("empty"))));
    QVERIFY(!Xml::isTextOnly(r.firstChildElement(QStringLiteral("e"))));

    const QDomElement n = r.firstChildElement(QStringLiteral("n"));
    QCOMPARE(Xml::attribute(n, QStringLiteral("Number")), QStringLiteral("2"));
    // An attribute given with an empty value yields an empty but non-null string. A missing
    // attribute yields a null QString, so callers can tell the two apart.
    QVERIFY(!Xml::attribute(n, QStringLiteral("Empty")).isNull());
    QVERIFY(Xml::attribute(n, QStringLiteral("Empty")).isEmpty());
    QVERIFY(Xml::attribute(n, QStringLiteral("Missing")).isNull());
}

void TestPlatform::xmlWalksChildNodesWithDomNames()
{
    XmlDocument doc;
    // The newline and spaces between elements hold only white space, while "\n  lead" carries real
    // text; the CDATA section is kept as its own node.
    doc.load("<r>\n  <a>1</a>\n  lead<![CDATA[x]]><b/>\n</r>");
    QStringList names;
    for (QDomNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling())
        names << n.nodeName();
    // Pretty-printing white space is gone; real text stays, by its DOM name.
    QCOMPARE(names, (QStringList{QStringLiteral("a"), QStringLiteral("#text"), QStringLiteral("#cdata-section"),
                                 QStringLiteral("b")}));
}

void TestPlatform::xmlReadsFixtureReply()
{
    XmlDocument doc;
    doc.load(testsupport::fixture(QStringLiteral("replies/ItemSearch-reply.xml")));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("ItemSearchResponse"));
    const QDomElement items = Xml::child(root, QStringLiteral("Items"));
    // The first child of Items is a Request element, so the Item has to be looked up by name.
    QCOMPARE(items.firstChild().nodeName(), QStringLiteral("Request"));
    const QDomElement item = items.firstChildElement(QStringLiteral("Item"));
    QCOMPARE(Xml::text(Xml::child(item, QStringLiteral("ASIN"))), QStringLiteral("0000000101"));
    // The first element under EditorialReviews holds Content. The reply's escaped markup comes
    // back as text with its angle brackets.
    QCOMPARE(Xml::text(Xml::child(Xml::child(item, QStringLiteral("EditorialReviews")).firstChildElement(),
                                  QStringLiteral("Content"))),
             QStringLiteral("A <i>practical</i> introduction."));
}

void TestPlatform::urlSplitKeepsBytes_data()
{
    QTest::addColumn<QByteArray>("url");
    // A row gives whether splitUrl accepts the URL, the expected origin (scheme, user, host and
    // port) and the expected target (path and query).
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<QByteArray>("target");
    // The fragment is dropped, and %2F stays escaped instead of becoming a slash.
    QTest::newRow("path and query") << QByteArray("http://h:8080/a%2Fb?x=1#frag") << true << QByteArray("http://h:8080")
                                    << QByteArray("/a%2Fb?x=1");
    // The upper-case scheme is accepted and kept as written, and the user part stays in the
    // origin. With no path the target is empty.
    QTest::newRow("no path") << QByteArray("HTTPS://user@h") << true << QByteArray("HTTPS://user@h") << QByteArray();
    // With no path, the target starts with the query's '?'.
    QTest::newRow("query without path") << QByteArray("http://h?q") << true << QByteArray("http://h")
                                        << QByteArray("?q");
    QTest::newRow("other scheme") << QByteArray("ftp://h/x") << false << QByteArray() << QByteArray();
    QTest::newRow("no scheme") << QByteArray("://h/x") << false << QByteArray() << QByteArray();
    QTest::newRow("no host") << QByteArray("http://user@:80/x") << false << QByteArray() << QByteArray();
    // A CR LF inside the URL rejects it as a whole, and so does the DEL byte in the next row.
    QTest::newRow("line break") << QByteArray("http://h/x\r\nX-Evil: 1") << false << QByteArray() << QByteArray();
    QTest::newRow("delete byte") << QByteArray("http://h/\x7f") << false << QByteArray() << QByteArray();
}

void TestPlatform::urlSplitKeepsBytes()
{
    QFETCH(QByteArray, url);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, target);
    const std::optional<urlparts::Address> address = urlparts::splitUrl(url);
    QCOMPARE(address.has_value(), accepted);
    if (address) {
        QCOMPARE(address->origin, origin);
        QCOMPARE(address->target, target);
    }
}

void TestPlatform::redirectLocationResolves_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("resolved");
    const QByteArray base = "http://h:1/dir/page?q=1";
    // An absolute location replaces the whole base, and its fragment is dropped.
    QTest::newRow("absolute") << base << QByteArray("https://other/x#f") << QByteArray("https://other/x");
    // A scheme-relative location takes its scheme from the base.
    QTest::newRow("scheme-relative") << base << QByteArray("//other/x") << QByteArray("http://other/x");
    QTest::newRow("root-relative") << base << QByteArray("/y?z") << QByteArray("http://h:1/y?z");
    // A relative location replaces the last path segment "page" and keeps "/dir/".
    QTest::newRow("relative") << base << QByteArray("next") << QByteArray("http://h:1/dir/next");
    // A query-only location keeps the base path and replaces its query.
    QTest::newRow("query only") << base << QByteArray("?r=2") << QByteArray("http://h:1/dir/page?r=2");
    // An empty location gives the base without its query.
    QTest::newRow("empty") << base << QByteArray() << QByteArray("http://h:1/dir/page");
    // A base with no path resolves relative locations as if its path were "/".
    QTest::newRow("relative from no path") << QByteArray("http://h") << QByteArray("a") << QByteArray("http://h/a");
    // A colon after a slash is part of the path and is not read as a scheme.
    QTest::newRow("colon in path is not a scheme") << base << QByteArray("a/b:c") << QByteArray("http://h:1/dir/a/b:c");
    // Dot segments written as escapes are neither decoded nor removed.
    QTest::newRow("escapes kept") << base << QByteArray("%2e%2E/x") << QByteArray("http://h:1/dir/%2e%2E/x");
}

void TestPlatform::redirectLocationResolves()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, resolved);
    const std::optional<urlparts::Address> address = urlparts::splitUrl(base);
    QVERIFY(address);
    QCOMPARE(urlparts::resolveLocation(*address, location), resolved);
}

void TestPlatform::redirectFollowedOnlyWhereSafe_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("followed");
    QTest::newRow("http to http") << QByteArray("http://h/a") << QByteArray("http://o/b") << true;
    QTest::newRow("http to https") << QByteArray("http://h/a") << QByteArray("https://o/b") << true;
    QTest::newRow("https to https") << QByteArray("https://h/a") << QByteArray("HTTPS://o/b") << true;
    // Relative and scheme-relative locations take https from the page, so they are followed.
    QTest::newRow("https to relative") << QByteArray("https://h/a") << QByteArray("/b") << true;
    QTest::newRow("https to scheme-relative") << QByteArray("https://h/a") << QByteArray("//o/b") << true;
    QTest::newRow("https to http") << QByteArray("https://h/a") << QByteArray("http://o/b") << false;
    // The scheme check ignores case, so "HTTP" after https is refused as well.
    QTest::newRow("https to http, upper case") << QByteArray("https://h/a") << QByteArray("HTTP://h/a") << false;
    QTest::newRow("to another scheme") << QByteArray("http://h/a") << QByteArray("file:///etc/passwd") << false;
}

void TestPlatform::redirectFollowedOnlyWhereSafe()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, location);
    QFETCH(bool, followed);
    const std::optional<urlparts::Address> address = urlparts::splitUrl(from);
    QVERIFY(address);
    // The location is resolved against the page and split again. mayFollow takes the optional as
    // it is returned, so a location splitUrl rejects reaches it as an empty optional.
    QCOMPARE(urlparts::mayFollow(*address, urlparts::splitUrl(urlparts::resolveLocation(*address, location))),
             followed);
}

// The tests use no widgets, so a QCoreApplication is enough to run every slot.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
