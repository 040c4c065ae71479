// Reading and writing the settings file.

#include "quobex/core/files/SettingsFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDataFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using quobex::SettingsFile;
using testsupport::readFile;
using testsupport::writeFile;

// Checks how SettingsFile turns text into values, what it returns for missing or unreadable
// content, how a written file is laid out, and that a write keeps everything it does not set.
class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void booleanTexts_data();
    void booleanTexts();
    void integerTexts_data();
    void integerTexts();
    void missingFileOrKeyGivesDefaults();
    void firstWritesInKeyOrder();
    void rewriteKeepsOtherContentAndOrder();
    void everyReadSeesTheFileAsItIsNow();
    void unreadableFileCountsAsMissing();
    void writeNeverLeavesAFileItCannotRead_data();
    void writeNeverLeavesAFileItCannotRead();
    void livesInTheAppDataFolder();
};

// Rows for parseBool: true, yes and y are true in any letter case, and false, no and n are false.
// An integer is true unless it is 0, so "-2" is true. Any other word, or empty text, is false.
void TestSettingsFile::booleanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("TRUE") << QStringLiteral("TRUE") << true;
    QTest::newRow("true") << QStringLiteral("true") << true;
    QTest::newRow("Yes") << QStringLiteral("Yes") << true;
    QTest::newRow("y") << QStringLiteral("y") << true;
    QTest::newRow("FALSE") << QStringLiteral("FALSE") << false;
    QTest::newRow("no") << QStringLiteral("no") << false;
    QTest::newRow("N") << QStringLiteral("N") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("-2") << QStringLiteral("-2") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("another word") << QStringLiteral("maybe") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSettingsFile::booleanTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QCOMPARE(SettingsFile::parseBool(text), value);
}

// Rows for parseInt: any text that is not a whole int gives -1. This covers words, decimals, empty
// text, and 99999999999, which is beyond the int maximum of 2147483647.
void TestSettingsFile::integerTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("24") << QStringLiteral("24") << 24;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-7") << -7;
    QTest::newRow("word") << QStringLiteral("twenty") << -1;
    QTest::newRow("decimal") << QStringLiteral("2.5") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("too big") << QStringLiteral("99999999999") << -1;
}

void TestSettingsFile::integerTexts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(SettingsFile::parseInt(text), value);
}

void TestSettingsFile::missingFileOrKeyGivesDefaults()
{
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("QuobexSettings.xml")));
    // With no file present, each read returns the default passed in.
    QCOMPARE(file.readBool(QStringLiteral("PlaySound"), true), true);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 20);
    // The first write creates the file, and it holds only the written key, so the other key still
    // reads as its default.
    file.writeInt(QStringLiteral("KeepArticles"), 30);
    QCOMPARE(file.readInt(QStringLiteral("RefreshInterval"), 24), 24);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 30);
}

void TestSettingsFile::firstWritesInKeyOrder()
{
    QTemporaryDir dir;
    // The folder is made when it is missing.
    SettingsFile file(dir.filePath(QStringLiteral("missing/QuobexSettings.xml")));
    file.writeBool(QStringLiteral("PlaySound"), true);
    file.writeBool(QStringLiteral("ShowBaloon"), false);
    file.writeInt(QStringLiteral("KeepArticles"), 20);
    // Keys appear in the order they were written, one per line with two-space indentation, under a
    // declaration naming iso-8859-1.
    QCOMPARE(readFile(file.path()), QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                               "<Configuration>\n"
                                               "  <PlaySound>TRUE</PlaySound>\n"
                                               "  <ShowBaloon>FALSE</ShowBaloon>\n"
                                               "  <KeepArticles>20</KeepArticles>\n"
                                               "</Configuration>\n"));
}

void TestSettingsFile::rewriteKeepsOtherContentAndOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuobexSettings.xml"));
    // Unindented input with no encoding named, a nested element with an attribute, and é stored as
    // two UTF-8 bytes.
    writeFile(path, "<?xml version=\"1.0\"?>\n<Configuration>\n<KeepArticles>7</KeepArticles>\n"
                    "<Window Left=\"10\"><Top>5</Top></Window>\n<PlaySound>no</PlaySound>\n"
                    "<Note>caf\xc3\xa9</Note></Configuration>");
    SettingsFile file(path);
    file.writeBool(QStringLiteral("PlaySound"), true);
    file.writeInt(QStringLiteral("RefreshInterval"), 12);
    // The rewrite indents by depth and replaces PlaySound in place. The new RefreshInterval goes
    // at the end, and é becomes the single byte 0xE9 of ISO-8859-1.
    QCOMPARE(readFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                        "<Configuration>\n"
                                        "  <KeepArticles>7</KeepArticles>\n"
                                        "  <Window Left=\"10\">\n"
                                        "    <Top>5</Top>\n"
                                        "  </Window>\n"
                                        "  <PlaySound>TRUE</PlaySound>\n"
                                        "  <Note>caf\xe9</Note>\n"
                                        "  <RefreshInterval>12</RefreshInterval>\n"
                                        "</Configuration>\n"));
    // And it reads back in its own declared encoding.
    QCOMPARE(file.read(QStringLiteral("Note")), std::optional<QString>(QStringLiteral("caf\u00e9")));
}

void TestSettingsFile::everyReadSeesTheFileAsItIsNow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuobexSettings.xml"));
    SettingsFile file(path);
    file.writeInt(QStringLiteral("KeepArticles"), 30);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 30);
    // Another writer changes the value within the same second: the file keeps
    // its size and its modification time, only its bytes tell.
    const QDateTime written = QFileInfo(path).lastModified();
    QByteArray bytes = readFile(path);
    bytes.replace("<KeepArticles>30<", "<KeepArticles>45<");
    // 30 and 45 have the same length, so the file's size is unchanged.
    writeFile(path, bytes);
    {
        QFile changed(path);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QFileInfo(path).lastModified(), written);
    // The read returns 45, so no value was kept from the earlier read.
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 45);
    // A write starts from the file's current content too.
    writeFile(path, "<Configuration><Extra>1</Extra></Configuration>");
    file.writeInt(QStringLiteral("KeepArticles"), 10);
    // The write kept the Extra key that another writer put there, so it did not start from the
    // content seen before.
    QCOMPARE(file.read(QStringLiteral("Extra")), std::optional<QString>(QStringLiteral("1")));
}

void TestSettingsFile::unreadableFileCountsAsMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuobexSettings.xml"));
    // Cut off mid-tag, so the file does not parse and the default is returned.
    writeFile(path, "<Configuration><KeepArticles>45</Keep");
    SettingsFile file(path);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 20);
    // A root other than Configuration counts as no file.
    writeFile(path, "<Other><KeepArticles>45</KeepArticles></Other>");
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 20);
    // A value that holds an element instead of text reads as none.
    writeFile(path, "<Configuration><KeepArticles><x/></KeepArticles></Configuration>");
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 20);
    // A declared document type could declare entities that expand without bound.
    writeFile(path, "<!DOCTYPE Configuration [<!ENTITY n \"45\">]><Configuration><KeepArticles>&n;</KeepArticles>"
                    "</Configuration>");
    // Even with a DOCTYPE that only declares a short entity, the whole file counts as missing.
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 20);
}

void TestSettingsFile::writeNeverLeavesAFileItCannotRead_data()
{
    // Byte 0xFF of ISO-8859-2.
    const auto dots = [](int n) { return QString(n, QChar(0x02d9)); };
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("other"); // a key the write must not change
    QTest::addColumn<QString>("value"); // its value, before and after; null: none
    // Qt's reader takes a processing instruction named with a control byte at
    // the very start of a file, but not once our declaration stands before it.
    QTest::newRow("odd instruction first")
        << QByteArray("<?xmkeis\x1bvers?>\n<Configuration><PlaySound>no</PlaySound></Configuration>\n")
        << QStringLiteral("PlaySound") << QStringLiteral("no");
    QTest::newRow("odd instruction, no declaration, no root content")
        << QByteArray("<?xmkeis\x1bvers?>\n<Configuration>s>\n</Configuration>\n") << QStringLiteral("PlaySound")
        << QString();
    // Inside a value, such an instruction cannot be written back at all: the
    // value is kept as it reads, and a key whose first element reads as none
    // is not replaced by a later element of the same name.
    QTest::newRow("odd instruction inside a value")
        << QByteArray("<Configuration><PlaySound>o<?xmkeis\x1bvers?>n</PlaySound></Configuration>")
        << QStringLiteral("PlaySound") << QStringLiteral("on");
    QTest::newRow("odd instruction inside a value that holds an element")
        << QByteArray("<Configuration><PlaySound><a><?xmkeis\x1bvers?></a></PlaySound>"
                      "<PlaySound>no</PlaySound></Configuration>")
        << QStringLiteral("PlaySound") << QString();
    // The expected value is the key's text exactly as the reader returns it from that stored file.
    QTest::newRow("found by fuzzing: declared ISO-8859-2, odd instruction in a value")
        << testsupport::readFile(
               QStringLiteral(QUOBEX_FIXTURES_DIR "/../../fuzz/corpus/settings/odd-instruction-in-a-value.xml"))
        << QStringLiteral("PlaySound")
        << QStringLiteral("on=\"1.0\" encodingTR\u00a7aodingTR\u00a7ayS") + dots(11) + QStringLiteral(" yS") +
               dots(11) + QStringLiteral(" ") + dots(51) + QStringLiteral("S") + dots(15) + QStringLiteral("\nE");
    // Read in the encoding the file declares, written back in ours.
    QTest::newRow("text outside ISO-8859-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?><Configuration><Note>\xc8"
                      "esk\xfd</Note></Configuration>")
        << QStringLiteral("Note") << QStringLiteral("\u010cesk\u00fd");
}

void TestSettingsFile::writeNeverLeavesAFileItCannotRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, other);
    QFETCH(QString, value);
    // A null value in the row means the key is expected to read as none.
    const std::optional<QString> expected = value.isNull() ? std::nullopt : std::optional<QString>(value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuobexSettings.xml"));
    writeFile(path, content);
    SettingsFile file(path);
    // The other key reads the same before and after each of two writes, and both written keys read
    // back. Together these show that every rewritten file still parses.
    QCOMPARE(file.read(other), expected);
    file.writeInt(QStringLiteral("KeepArticles"), 7);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 7);
    QCOMPARE(file.read(other), expected);
    file.writeInt(QStringLiteral("RefreshInterval"), 12);
    QCOMPARE(file.readInt(QStringLiteral("KeepArticles"), 20), 7);
    QCOMPARE(file.readInt(QStringLiteral("RefreshInterval"), 24), 12);
    QCOMPARE(file.read(other), expected);
}

void TestSettingsFile::livesInTheAppDataFolder()
{
    testsupport::TempDataFolder home;
    // defaultPath is the settings file name directly under the folder that home.appData() reports.
    QCOMPARE(SettingsFile::defaultPath(), home.appData() + QStringLiteral("/QuobexSettings.xml"));
}

// No widgets are used here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
