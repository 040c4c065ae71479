// The system description, version comparison and where Updater lives.

#include "quobex/core/update/UpdateCheck.h"
#include "quobex/core/update/UpdateOffer.h"
#include "quobex/core/update/WinVersions.h"

#include <QTest>

#include <optional>

using quobex::OSVersionRecord;
namespace UpdateCheck = quobex::UpdateCheck;

// Registers the version record type so QTest rows can carry it as a column.
Q_DECLARE_METATYPE(OSVersionRecord)

namespace {

// Fills every field a description reads. Rows override suite, product and hotfix only where the
// expected text depends on them.
OSVersionRecord record(quint32 platform, quint32 major, quint32 minor, quint32 build, const QByteArray& sp,
                       quint16 suite = 0, quint8 product = 1, bool hotfix = false)
{
    OSVersionRecord r;
    r.platformId = platform;
    r.majorVersion = major;
    r.minorVersion = minor;
    r.buildNumber = build;
    r.servicePack = sp;
    r.suiteMask = suite;
    r.productType = product;
    r.hotfixKeyOpens = hotfix;
    return r;
}

} // namespace

class TestUpdateCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsDescription_data();
    void windowsDescription();
    void unixDescription_data();
    void unixDescription();
    void runningSystemIsDescribed();
    void versions_data();
    void versions();
    void updaterPath_data();
    void updaterPath();
    void offer_data();
    void offer();
    void offerWaitsForTheFetchAsOneCheck();
};

void TestUpdateCore::windowsDescription_data()
{
    QTest::addColumn<OSVersionRecord>("r");
    QTest::addColumn<QByteArray>("text");
    // These rows show platform 0 giving Win32s, 1 the 95/98/ME line, 2 the NT line, and any other
    // platform an empty text.
    QTest::newRow("win32s") << record(0, 3, 10, 0, "x") << QByteArray("Microsoft Win32s");
    QTest::newRow("95") << record(1, 4, 0, 950, " A") << QByteArray("Microsoft Windows 95");
    // OSR2 depends on the service-pack letter at the second position being B or C, so " A" stays
    // plain 95.
    QTest::newRow("95 OSR2 B") << record(1, 4, 0, 1111, " B") << QByteArray("Microsoft Windows 95 OSR2");
    QTest::newRow("95 OSR2 C") << record(1, 4, 0, 1111, " C") << QByteArray("Microsoft Windows 95 OSR2");
    // "B" without a leading space puts no B at the second position, so the text stays plain 95.
    QTest::newRow("95 short sp") << record(1, 4, 0, 950, "B") << QByteArray("Microsoft Windows 95");
    QTest::newRow("98") << record(1, 4, 10, 1998, "") << QByteArray("Microsoft Windows 98");
    // A at the second position of the service pack marks 98 SE.
    QTest::newRow("98 SE") << record(1, 4, 10, 2222, " A ") << QByteArray("Microsoft Windows 98 SE");
    QTest::newRow("ME") << record(1, 4, 90, 3000, "") << QByteArray("Microsoft Windows Millennium Edition");
    // A 9x minor version that matches none of the known ones yields an empty text rather than a
    // guess.
    QTest::newRow("9x other") << record(1, 4, 50, 1, "") << QByteArray();
    QTest::newRow("XP Pro SP2") << record(2, 5, 1, 2600, "Service Pack 2")
                                << QByteArray("Microsoft Windows XP Professional Service Pack 2 (Build 2600)");
    // An empty service pack still leaves its separating space, giving two spaces before "(Build".
    QTest::newRow("XP Home no SP") << record(2, 5, 1, 2600, "", 0x0200)
                                   << QByteArray("Microsoft Windows XP Home Edition  (Build 2600)");
    // Version 6.1 gets no named release here and falls back to "Windows NT" with the product word.
    QTest::newRow("6.1 workstation") << record(2, 6, 1, 7601, "Service Pack 1")
                                     << QByteArray("Microsoft Windows NT Professional Service Pack 1 (Build 7601)");
    QTest::newRow("NT4 workstation") << record(2, 4, 0, 1381, "Service Pack 5")
                                     << QByteArray("Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)");
    // "Service Pack 6" plus an opening hotfix key becomes "Service Pack 6a" in fixed
    // capitalization, whatever the input's case. Without the key the service-pack text is kept
    // verbatim.
    QTest::newRow("NT4 server ent SP6a")
        << record(2, 4, 0, 1381, "Service Pack 6", 0x0002, 3, true)
        << QByteArray("Microsoft Windows NT Server 4.0, Enterprise Edition Service Pack 6a (Build 1381)");
    QTest::newRow("NT4 SP6 case, no hotfix")
        << record(2, 4, 0, 1381, "service pack 6", 0, 3, false)
        << QByteArray("Microsoft Windows NT Server 4.0 service pack 6 (Build 1381)");
    QTest::newRow("NT4 workstation SP6a")
        << record(2, 4, 0, 1381, "SERVICE PACK 6", 0, 1, true)
        << QByteArray("Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)");
    QTest::newRow("2003 datacenter") << record(2, 5, 2, 3790, "", 0x0082, 3)
                                     << QByteArray("Microsoft Windows Server 2003 Datacenter Edition  (Build 3790)");
    QTest::newRow("2003 enterprise")
        << record(2, 5, 2, 3790, "Service Pack 1", 0x0002, 3)
        << QByteArray("Microsoft Windows Server 2003 Enterprise Edition Service Pack 1 (Build 3790)");
    QTest::newRow("2003 web") << record(2, 5, 2, 3790, "", 0x0400, 3)
                              << QByteArray("Microsoft Windows Server 2003 Web Edition  (Build 3790)");
    // As the row name says, 0x0410 is not read as Web Edition and falls back to Standard.
    QTest::newRow("2003 blade and more is standard")
        << record(2, 5, 2, 3790, "", 0x0410, 3)
        << QByteArray("Microsoft Windows Server 2003 Standard Edition  (Build 3790)");
    QTest::newRow("2000 datacenter") << record(2, 5, 0, 2195, "Service Pack 4", 0x0080, 3)
                                     << QByteArray(
                                            "Microsoft Windows 2000 Datacenter Server Service Pack 4 (Build 2195)");
    QTest::newRow("2000 advanced") << record(2, 5, 0, 2195, "Service Pack 4", 0x0002, 3)
                                   << QByteArray("Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)");
    QTest::newRow("2000 server") << record(2, 5, 0, 2195, "Service Pack 4", 0, 3)
                                 << QByteArray("Microsoft Windows 2000 Server Service Pack 4 (Build 2195)");
    QTest::newRow("2000 pro") << record(2, 5, 0, 2195, "Service Pack 4", 0, 1)
                              << QByteArray("Microsoft Windows 2000 Professional Service Pack 4 (Build 2195)");
    // Product type 2 yields no product word at all, only the release name and service pack.
    QTest::newRow("domain controller") << record(2, 5, 0, 2195, "Service Pack 4", 0x0002, 2)
                                       << QByteArray("Microsoft Windows 2000 Service Pack 4 (Build 2195)");
    QTest::newRow("server 6.0 enterprise")
        << record(2, 6, 0, 6001, "Service Pack 1", 0x0002, 3)
        << QByteArray("Microsoft Windows NT Server 6.0, Enterprise Edition Service Pack 1 (Build 6001)");
    QTest::newRow("server 6.1") << record(2, 6, 1, 7600, "", 0, 3)
                                << QByteArray("Microsoft Windows NT Server 6.1  (Build 7600)");
    // Only the low 16 bits of the build number are shown: 0x05012800 keeps 0x2800, which is 10240.
    QTest::newRow("build high word dropped")
        << record(2, 5, 1, 0x05012800u, "Service Pack 3")
        << QByteArray("Microsoft Windows XP Professional Service Pack 3 (Build 10240)");
    QTest::newRow("unknown platform") << record(3, 5, 1, 1, "") << QByteArray();
}

void TestUpdateCore::windowsDescription()
{
    QFETCH(OSVersionRecord, r);
    QFETCH(QByteArray, text);
    QCOMPARE(quobex::OSDescription(r), text);
}

// PRETTY_NAME is preferred; otherwise NAME and VERSION are joined with their quotes stripped.
// Kernel name and release follow in parentheses, or stand alone without them, and an all-empty
// input gives an empty text.
void TestUpdateCore::unixDescription_data()
{
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<QByteArray>("kernelName");
    QTest::addColumn<QByteArray>("kernelRelease");
    QTest::addColumn<QByteArray>("text");
    const QByteArray debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                              "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n";
    QTest::newRow("debian") << debian << QByteArray("Linux") << QByteArray("6.1.0-28-amd64")
                            << QByteArray("Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-28-amd64)");
    QTest::newRow("no pretty name") << QByteArray("NAME=Fedora\nVERSION='39 (Workstation)'\n") << QByteArray("Linux")
                                    << QByteArray("6.5") << QByteArray("Fedora 39 (Workstation) (Linux 6.5)");
    QTest::newRow("no os-release") << QByteArray() << QByteArray("Linux") << QByteArray("6.1.0")
                                   << QByteArray("Linux 6.1.0");
    QTest::newRow("no kernel") << debian << QByteArray() << QByteArray()
                               << QByteArray("Debian GNU/Linux 12 (bookworm)");
    QTest::newRow("nothing") << QByteArray("# only a comment\n") << QByteArray() << QByteArray() << QByteArray();
    // The text goes into a header line: nothing may break it.
    QTest::newRow("control bytes") << QByteArray("PRETTY_NAME=\"A\tB\\\"C\"\n") << QByteArray("Linux")
                                   << QByteArray("6\r\n1") << QByteArray("A B\"C (Linux 6 1)");
    // Non-ASCII text is reduced to single bytes. A character with no single-byte form becomes '?'.
    QTest::newRow("code page") << QByteArray("PRETTY_NAME=\"Caf\xc3\xa9 OS \xe2\x98\x83\"\n") << QByteArray("Linux")
                               << QByteArray("6") << QByteArray("Caf\xe9 OS ? (Linux 6)");
}

void TestUpdateCore::unixDescription()
{
    QFETCH(QByteArray, osRelease);
    QFETCH(QByteArray, kernelName);
    QFETCH(QByteArray, kernelRelease);
    QFETCH(QByteArray, text);
    QCOMPARE(quobex::DescribeUnixSystem(osRelease, kernelName, kernelRelease), text);
}

void TestUpdateCore::runningSystemIsDescribed()
{
    const QByteArray text = quobex::OSDescription();
    QVERIFY(!text.isEmpty());
    // Because the comparison is on the unsigned byte, bytes above 0x7F pass. The check only
    // excludes control bytes and DEL, which could break a header line.
    for (const char c : text)
        QVERIFY(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

void TestUpdateCore::versions_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<bool>("newer");
    QTest::newRow("same") << QByteArray("1.0.8.49") << false;
    QTest::newRow("next") << QByteArray("1.0.8.50") << true;
    QTest::newRow("more digits") << QByteArray("1.0.8.100") << true;
    QTest::newRow("white space") << QByteArray(" 1.0.9.0\r\n") << true;
    QTest::newRow("same with line break") << QByteArray("1.0.8.49\r\n") << false;
    QTest::newRow("older") << QByteArray("1.0.8.48") << false;
    QTest::newRow("older, shorter") << QByteArray("1.0.7") << false;
    // "1.1" is newer though shorter, because its second part, 1, exceeds 0.
    QTest::newRow("newer, shorter") << QByteArray("1.1") << true;
    // Missing parts compare as zero, so "1.0.8.49.0" equals the running version and "1.0.8.49.1"
    // is newer.
    QTest::newRow("trailing zero") << QByteArray("1.0.8.49.0") << false;
    QTest::newRow("longer") << QByteArray("1.0.8.49.1") << true;
    QTest::newRow("html") << QByteArray("<html><body>2.0</body></html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("only space") << QByteArray(" \r\n") << false;
    // Empty parts, a trailing dot, a sign or an inner space each make the whole text no version.
    QTest::newRow("empty part") << QByteArray("1..9") << false;
    QTest::newRow("trailing dot") << QByteArray("2.0.") << false;
    QTest::newRow("sign") << QByteArray("+2.0") << false;
    QTest::newRow("inner space") << QByteArray("2. 0") << false;
    // A part too large to hold is treated as no version, not as a huge newer one.
    QTest::newRow("huge number") << QByteArray("99999999999999999999999.0") << false;
    // Leading zeros are accepted: 01 reads as 1 and 050 as 50, which exceeds 49.
    QTest::newRow("leading zeros") << QByteArray("01.0.8.050") << true;
}

void TestUpdateCore::versions()
{
    QFETCH(QByteArray, server);
    QFETCH(bool, newer);
    QCOMPARE(UpdateCheck::IsNewerVersion("1.0.8.49", server), newer);
}

void TestUpdateCore::updaterPath_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("windowsRule");
    QTest::addColumn<QString>("updater");
    // The Windows rule upper-cases the whole path and replaces every "QUOBEX.EXE" with
    // "UPDATER.EXE". An executable with another name is only upper-cased.
    QTest::newRow("windows") << QStringLiteral("C:\\Program Files\\Quobex\\Quobex.exe") << true
                             << QStringLiteral("C:\\PROGRAM FILES\\QUOBEX\\UPDATER.EXE");
    QTest::newRow("windows, every occurrence")
        << QStringLiteral("C:\\quobex.exe\\quobex.exe") << true << QStringLiteral("C:\\UPDATER.EXE\\UPDATER.EXE");
    QTest::newRow("windows, other name") << QStringLiteral("C:\\Tools\\qbx.exe") << true
                                         << QStringLiteral("C:\\TOOLS\\QBX.EXE");
    // Elsewhere Updater is a sibling file in the executable's directory, with the case kept.
    QTest::newRow("elsewhere") << QStringLiteral("/opt/quobex/bin/Quobex") << false
                               << QStringLiteral("/opt/quobex/bin/Updater");
}

void TestUpdateCore::updaterPath()
{
    QFETCH(QString, executable);
    QFETCH(bool, windowsRule);
    QFETCH(QString, updater);
    QCOMPARE(UpdateCheck::UpdaterPath(executable, windowsRule), updater);
}

void TestUpdateCore::offer_data()
{
    using Result = quobex::UpdateOffer::Result;
    // A null server means no answer at all. meanwhile is either "check", a re-entrant check while
    // asking, or "end", the program ending while asking.
    QTest::addColumn<QString>("server"); // null: no answer
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("meanwhile"); // what happens while the user is asked
    QTest::addColumn<Result>("result");
    QTest::addColumn<int>("questions");
    // No answer and an HTML page both give NoAnswer, the same version gives NoNewer, and only a
    // newer one asks.
    QTest::newRow("no answer") << QString() << true << QString() << Result::NoAnswer << 0;
    QTest::newRow("the same version") << QStringLiteral("1.0.8.49") << true << QString() << Result::NoNewer << 0;
    QTest::newRow("an HTML page") << QStringLiteral("<html>") << true << QString() << Result::NoAnswer << 0;
    QTest::newRow("later, No") << QStringLiteral("1.0.8.50") << false << QString() << Result::Declined << 1;
    QTest::newRow("later, Yes") << QStringLiteral("1.0.8.100") << true << QString() << Result::Accepted << 1;
    // The nested check gets NotNow at once, and the outer check still completes as Accepted.
    QTest::newRow("the hourly check comes while asking: one at a time")
        << QStringLiteral("1.0.9") << true << QStringLiteral("check") << Result::Accepted << 1;
    // Ending during the question turns even a Yes into NotNow.
    QTest::newRow("the program ends while asking")
        << QStringLiteral("1.0.9") << true << QStringLiteral("end") << Result::NotNow << 1;
}

void TestUpdateCore::offer()
{
    using quobex::UpdateOffer;
    QFETCH(QString, server);
    QFETCH(bool, yes);
    QFETCH(QString, meanwhile);
    QFETCH(UpdateOffer::Result, result);
    QFETCH(int, questions);
    bool ending = false;
    int asked = 0;
    std::optional<UpdateOffer::Result> nested;
    int beforeAsking = 0;
    UpdateOffer::Hooks hooks;
    hooks.beforeAsking = [&] { ++beforeAsking; };
    // Running the continuation at once models a state with no fetch, so the check proceeds
    // immediately.
    hooks.whenNoFetch = [](const std::function<void()>& then) { then(); };
    hooks.ending = [&] { return ending; };
    hooks.serverVersion = [&]() -> std::optional<QByteArray> {
        if (server.isNull())
            return std::nullopt;
        return server.toLatin1();
    };
    // self is assigned after construction so that the ask hook can call back into the same offer.
    UpdateOffer* self = nullptr;
    hooks.ask = [&] {
        ++asked;
        if (meanwhile == u"check")
            self->check("1.0.8.49", [&](UpdateOffer::Result r) { nested = r; });
        if (meanwhile == u"end")
            ending = true;
        return yes;
    };
    UpdateOffer offer(hooks);
    self = &offer;
    std::optional<UpdateOffer::Result> came;
    offer.check("1.0.8.49", [&](UpdateOffer::Result r) { came = r; });
    QCOMPARE(came, std::optional(result));
    QCOMPARE(asked, questions);
    QCOMPARE(beforeAsking, questions); // what must not wait for the answer runs first
    if (meanwhile == u"check")
        QCOMPARE(nested, std::optional(UpdateOffer::Result::NotNow));
    // Every row, including the re-entrant ones, leaves the offer idle afterwards.
    QVERIFY(!offer.isChecking());
}

void TestUpdateCore::offerWaitsForTheFetchAsOneCheck()
{
    using quobex::UpdateOffer;
    std::function<void()> afterFetch;
    int served = 0;
    UpdateOffer::Hooks hooks;
    // Storing the continuation instead of running it models a fetch under way. The check resumes
    // only when the test calls it.
    hooks.whenNoFetch = [&](std::function<void()> then) { afterFetch = std::move(then); };
    hooks.ending = [] { return false; };
    hooks.serverVersion = [&]() -> std::optional<QByteArray> {
        ++served;
        return QByteArray("1.0.8.49");
    };
    hooks.ask = [] { return false; };
    UpdateOffer offer(hooks);
    // The start-up tick, the hourly tick and a click, all during a fetch:
    // the first waits for its end, the others do nothing.
    QList<UpdateOffer::Result> results;
    // Three checks arrive during the fetch. The first waits for its end, and the other two finish
    // at once as NotNow.
    for (int i = 0; i < 3; ++i)
        offer.check("1.0.8.49", [&](UpdateOffer::Result r) { results.append(r); });
    QCOMPARE(results, (QList<UpdateOffer::Result>{UpdateOffer::Result::NotNow, UpdateOffer::Result::NotNow}));
    // The server has not been read yet, because the waiting check has not run.
    QCOMPARE(served, 0);
    QVERIFY(afterFetch);
    // Running the stored continuation performs the single check. The server version equals the
    // running one, so the result is NoNewer.
    afterFetch();
    QCOMPARE(served, 1);
    QCOMPARE(results.last(), UpdateOffer::Result::NoNewer);
    QVERIFY(!offer.isChecking());
}

QTEST_GUILESS_MAIN(TestUpdateCore)
#include "tst_update_core.moc"
