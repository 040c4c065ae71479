// Updater's progress texts, its hashing of the download as it is written,
// and its reading and checking of signatures.

#include "tests/updater/TestKey.h"
#include "updater/HashingWriter.h"
#include "updater/Minisign.h"
#include "updater/ProgressDisplay.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

namespace Minisign = updater::Minisign;
namespace ProgressDisplay = updater::ProgressDisplay;
using testsupport::TestKey;
using updater::HashingWriter;

namespace {

// Reads the key line, then the signature file, then verifies the data against both. The first step
// that fails returns false at once and leaves its reason in why, which the callers compare with
// the result.
bool verifies(const QByteArray& keyLine, const QByteArray& signatureFile, const QByteArray& data, QString* why)
{
    const auto key = Minisign::ReadPublicKey(keyLine, why);
    if (!key)
        return false;
    const auto signature = Minisign::ReadSignature(signatureFile, why);
    if (!signature)
        return false;
    // QBuffer needs a non-const QByteArray to point at, so the data is copied. The buffer is
    // opened read-only because Verify takes the data as a device, not as bytes in memory.
    QByteArray copy = data;
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    return Minisign::Verify(*key, *signature, file, why);
}

// Bytes that differ from place to place, so that a piece hashed or written
// out of its order shows.
QByteArray patterned(qsizetype size)
{
    QByteArray data(size, '\0');
    // Each byte mixes its position times 131 with its position shifted right by 11, so bytes 2048
    // apart differ too. Byte 1 is char(131), while byte 2048 is the low byte of 268288 ^ 1, which
    // is 1.
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 11));
    return data;
}

Minisign::Digest oneShotHash(const QByteArray& data)
{
    // The reference: one unkeyed BLAKE2b pass over the whole data, in the digest's own length. The
    // writer's piecewise result must equal it.
    Minisign::Digest digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(data.constData()),
                       quint64(data.size()), nullptr, 0);
    return digest;
}

QByteArray lineOf(const QByteArray& file, int n)
{
    // Splits on '\n' only, so a CR before it stays in the line. value() gives an empty array for a
    // line number past the end.
    return file.split('\n').value(n);
}

QByteArray withLine(const QByteArray& file, int n, const QByteArray& line)
{
    // Replaces line n and joins on '\n' again, so every other line keeps its bytes, including the
    // empty piece after a final newline. n must be within range, as lines[n] does not check it.
    QList<QByteArray> lines = file.split('\n');
    lines[n] = line;
    return lines.join('\n');
}

} // namespace

class TestUpdaterCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeText();
    void progress_data();
    void progress();
    void hashingWriter_data();
    void hashingWriter();
    void hashingWriterFailsOrIsGivenUp_data();
    void hashingWriterFailsOrIsGivenUp();
    void malformedSignatureFiles_data();
    void malformedSignatureFiles();
    void signatures_data();
    void signatures();
    void signedVersion_data();
    void signedVersion();
    void filesSignedByMinisignVerify_data();
    void filesSignedByMinisignVerify();
};

void TestUpdaterCore::sizeText()
{
    // The count is printed whole, with no grouping and no change of unit, and zero reads the same
    // way.
    QCOMPARE(ProgressDisplay::SizeText(1048576), QStringLiteral("Downloading 1048576 bytes"));
    QCOMPARE(ProgressDisplay::SizeText(0), QStringLiteral("Downloading 0 bytes"));
}

void TestUpdaterCore::progress_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("remaining"); // empty: keeps its last text
    QTest::addColumn<QString>("speed");
    const QString c = QStringLiteral("C");
    // Worked: 524288 bytes in 2000 ms is 262144 bytes a second, or 256 KB/s. The 524288 bytes left
    // then take 2 s more.
    QTest::newRow("half of 1 MB in 2 s") << qint64(1048576) << qint64(524288) << qint64(2000) << c << "2 seconds"
                                         << "2 seconds"
                                         << "256 KB/s";
    // With 2999 ms the elapsed time is cut to 2 s, and speed and remaining use those 2 s too. That
    // is why the texts match the row above instead of giving 524288 / 2.999.
    QTest::newRow("just under 3 s") << qint64(1048576) << qint64(524288) << qint64(2999) << c << "2 seconds"
                                    << "2 seconds"
                                    << "256 KB/s";
    // Less than a second counts as 1 s. So 1024 bytes give 1 KB/s, and (1048576 - 1024) / 1024 =
    // 1023 s remain.
    QTest::newRow("first second") << qint64(1048576) << qint64(1024) << qint64(300) << c << "1 seconds"
                                  << "1023 seconds"
                                  << "1 KB/s";
    // Zero milliseconds gives the same texts as 300 ms, so the one-second floor holds at zero too.
    QTest::newRow("at once") << qint64(1048576) << qint64(1024) << qint64(0) << c << "1 seconds"
                             << "1023 seconds"
                             << "1 KB/s";
    // 12642 / 1024 is 12.3457 KB/s, cut (not rounded) to two decimals as 12.34. The remaining
    // time, 1035934 / 12642 = 81.94 s, is rounded to 82.
    QTest::newRow("cut, not rounded") << qint64(1 << 20) << qint64(12642) << qint64(1000) << c << "1 seconds"
                                      << "82 seconds"
                                      << "12.34 KB/s"; // 12.3457 KB/s
    // 12800 / 1024 is exactly 12.5 and is shown without a trailing zero. The remaining 1035776 /
    // 12800 = 80.92 s rounds to 81.
    QTest::newRow("one decimal") << qint64(1 << 20) << qint64(12800) << qint64(1000) << c << "1 seconds"
                                 << "81 seconds"
                                 << "12.5 KB/s";
    // 40960 bytes a second is 40 KB/s with no decimals at all. The remaining 1007616 / 40960 =
    // 24.6 s rounds to 25.
    QTest::newRow("whole") << qint64(1 << 20) << qint64(40960) << qint64(1000) << c << "1 seconds"
                           << "25 seconds"
                           << "40 KB/s";
    // The same numbers as "one decimal", read under de_DE: only the decimal separator changes, to
    // a comma.
    QTest::newRow("locale's separator") << qint64(1 << 20) << qint64(12800) << qint64(1000) << "de_DE"
                                        << "1 seconds"
                                        << "81 seconds"
                                        << "12,5 KB/s";
    // The count is far past the total. The speed gets no group separators even under en_US, and (1
    // - count) / count, just above -1, rounds to -1.
    QTest::newRow("no grouping") << qint64(1) << qint64(1234567) * 1024 << qint64(1000) << "en_US"
                                 << "1 seconds"
                                 << "-1 seconds"
                                 << "1234567 KB/s";
    // 3584 - 1024 = 2560 bytes left at 1024 a second is 2.5 s. The tie goes to the even 2.
    QTest::newRow("tie to even, down") << qint64(4608 - 1024) << qint64(1024) << qint64(1000) << c << "1 seconds"
                                       << "2 seconds"
                                       << "1 KB/s"; // 2.5 s
    // 4608 - 1024 = 3584 bytes left is 3.5 s. The tie goes to the even 4.
    QTest::newRow("tie to even, up") << qint64(4608) << qint64(1024) << qint64(1000) << c << "1 seconds"
                                     << "4 seconds"
                                     << "1 KB/s"; // 3.5 s
    // A zero total gives (0 - 2048) / 2048 = -1 s left, not a refusal.
    QTest::newRow("total 0") << qint64(0) << qint64(2048) << qint64(1000) << c << "1 seconds"
                             << "-1 seconds"
                             << "2 KB/s";
    // With no bytes yet, Compute gives no remaining text at all, the empty column, and a speed of
    // 0 KB/s.
    QTest::newRow("nothing yet") << qint64(1 << 20) << qint64(0) << qint64(5000) << c << "5 seconds"
                                 << ""
                                 << "0 KB/s";
    // 90000000 ms stays in seconds, as 90000, not hours or days. One byte in 90000 s cuts to 0
    // KB/s.
    QTest::newRow("beyond a day") << qint64(1) << qint64(1) << qint64(90000000) << c << "90000 seconds"
                                  << "0 seconds"
                                  << "0 KB/s";
    // 2^62 - 1 bytes at one byte a second does not fit a 32-bit count, so the remaining seconds
    // stop at the largest qint32.
    QTest::newRow("remaining beyond 32 bits") << (qint64(1) << 62) << qint64(1) << qint64(1000) << c << "1 seconds"
                                              << "2147483647 seconds"
                                              << "0 KB/s";
}

void TestUpdaterCore::progress()
{
    QFETCH(qint64, total);
    QFETCH(qint64, count);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, locale);
    QFETCH(QString, elapsed);
    QFETCH(QString, remaining);
    QFETCH(QString, speed);
    // "C" gives the plain dot form that most rows expect.
    const ProgressDisplay::Texts texts = ProgressDisplay::Compute(total, count, elapsedMs, QLocale(locale));
    QCOMPARE(texts.elapsed, elapsed);
    // value_or turns an absent remaining text into the empty string of the table's empty column.
    QCOMPARE(texts.remaining.value_or(QString()), remaining);
    QCOMPARE(texts.speed, speed);
}

void TestUpdaterCore::hashingWriter_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("piece"); // the size of each write
    constexpr qsizetype block = HashingWriter::kBlockBytes;
    // The sizes below sit on both sides of one block and of all blocks together.
    constexpr qsizetype allBlocks = block * HashingWriter::kBlocks;
    // Zero bytes: the loop writes nothing, and finish must still give the hash of empty input.
    QTest::newRow("nothing") << qsizetype(0) << qsizetype(1);
    QTest::newRow("less than a block") << qsizetype(1000) << qsizetype(333);
    QTest::newRow("odd pieces, more than all blocks") << 2 * allBlocks + 12345 << qsizetype(7001);
    // Pieces one byte shorter than a block start and end at shifting offsets, so writes cross
    // block edges.
    QTest::newRow("pieces across block edges") << 3 * block + 1 << block - 1;
    // Quarter-block pieces over exactly twice all blocks, so every fourth write ends on a block
    // edge.
    QTest::newRow("whole blocks") << 2 * allBlocks << block / 4;
    // More than twice all blocks handed over in a single write.
    QTest::newRow("one write, more than all blocks") << 2 * allBlocks + 5 << 2 * allBlocks + 5;
}

// Whatever the pieces, the file holds the download and the hash is the one
// of the whole of it, taken in one go.
void TestUpdaterCore::hashingWriter()
{
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, piece);
    const QByteArray data = patterned(size);
    QByteArray written;
    QBuffer file(&written);
    QVERIFY(file.open(QIODevice::WriteOnly));
    HashingWriter writer(file);
    // The data goes in piece-sized steps, with the last one shorter. For example, 1000 bytes in
    // pieces of 333 go as 333, 333, 333 and 1. Each write must report its full length.
    for (qsizetype at = 0; at < size; at += piece) {
        const qint64 n = qMin(piece, size - at);
        QCOMPARE(writer.write(data.constData() + at, n), n);
    }
    // An empty optional here would mean the writer failed somewhere.
    const std::optional<Minisign::Digest> digest = writer.finish();
    QVERIFY(digest);
    QVERIFY(*digest == oneShotHash(data));
    // The bytes must reach the device in order too; the position-dependent pattern would show a
    // misplaced piece.
    QVERIFY(written == data);
}

void TestUpdaterCore::hashingWriterFailsOrIsGivenUp_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("finished"); // else dropped mid-way, as a failed or cancelled download is
    constexpr qsizetype allBlocks = HashingWriter::kBlockBytes * HashingWriter::kBlocks;
    QTest::newRow("disk full at the last block") << true << qsizetype(1000) << true;
    QTest::newRow("disk full mid-way") << true << 2 * allBlocks + 7 << true;
    QTest::newRow("disk full, dropped") << true << 2 * allBlocks + 7 << false;
    QTest::newRow("dropped with blocks queued") << false << 2 * allBlocks + 7 << false;
}

// A write that fails ends the download: this write and every later one
// fail and no hash comes. Dropped without finishing, the writer stops and
// joins its hashing thread whatever it holds (a hang fails this test).
void TestUpdaterCore::hashingWriterFailsOrIsGivenUp()
{
    QFETCH(bool, diskFull);
    QFETCH(qsizetype, size);
    QFETCH(bool, finished);
    QByteArray written;
    QBuffer buffer(&written);
    // /dev/full fails each write for lack of space, as a full disk does; where it does not exist
    // the row is skipped.
    QFile full(QStringLiteral("/dev/full"));
    if (diskFull && !full.exists())
        QSKIP("no /dev/full here");
    QIODevice& file = diskFull ? static_cast<QIODevice&>(full) : buffer;
    // Unbuffered makes QFile pass each write to the device at once, so the failure is not held in
    // QFile's own buffer until close.
    QVERIFY(diskFull ? full.open(QIODevice::WriteOnly | QIODevice::Unbuffered) : buffer.open(QIODevice::WriteOnly));
    const QByteArray data = patterned(size);
    constexpr qsizetype piece = 16 * 1024;
    // Held in a unique_ptr so each row can destroy the writer at the point it chooses, finished or
    // mid-way.
    auto writer = std::make_unique<HashingWriter>(file);
    bool failed = false;
    for (qsizetype at = 0; at < size; at += piece) {
        const qint64 n = qMin(piece, size - at);
        const qint64 result = writer->write(data.constData() + at, n);
        // A write returns its full length or -1; any other count is printed in the failure
        // message.
        QVERIFY2(result == n || result == -1, qPrintable(QString::number(result)));
        // Once a write has failed, every later one must fail too.
        QVERIFY(!failed || result == -1);
        failed = result == -1;
    }
    // The expectation: no write in the loop fails while the data does not exceed one block. With
    // the buffer, no write fails at all.
    QCOMPARE(failed, diskFull && size > HashingWriter::kBlockBytes);
    if (finished) {
        // After a failed write, finish gives no digest and leaves a reason in errorString.
        QVERIFY(!writer->finish());
        QVERIFY(!writer->errorString().isEmpty());
    }
    // Destroyed here in every row, whether after finish or with data still in hand.
    writer.reset();
    if (!diskFull)
        QVERIFY(data.startsWith(written));
}

void TestUpdaterCore::malformedSignatureFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    const TestKey key;
    // A well-formed signature file for "installer", which each row below breaks in one place.
    const QByteArray good = key.signatureFile("installer");
    QTest::newRow("empty") << QByteArray();
    // Cuts good at the last newline found before its final byte, which leaves its last line out.
    QTest::newRow("three lines") << good.left(good.lastIndexOf('\n', good.size() - 2));
    QTest::newRow("five lines") << good + "more\n";
    QTest::newRow("no untrusted comment") << withLine(good, 0, "comment: x");
    // The first four characters of the signature line become '!', which base64 does not use.
    QTest::newRow("signature not base64") << withLine(good, 1, "!!!!" + lineOf(good, 1).mid(4));
    // Decodes the signature line, drops its last byte and encodes it again: valid base64, one byte
    // too short.
    QTest::newRow("signature short") << withLine(good, 1,
                                                 QByteArray::fromBase64(lineOf(good, 1)).chopped(1).toBase64());
    QTest::newRow("unknown algorithm") << withLine(good, 1,
                                                   "Xx" + QByteArray::fromBase64(lineOf(good, 1)).mid(2).toBase64());
    QTest::newRow("no trusted comment") << withLine(good, 2, "comment: x");
    // 63 bytes encoded as valid base64, one short of a 64-byte Ed25519 signature.
    QTest::newRow("global signature short") << withLine(good, 3, QByteArray(63, 'a').toBase64());
    // Adding kMaxSignatureFileBytes spaces puts the file past the limit, whatever good's own
    // length.
    QTest::newRow("too long") << good + QByteArray(Minisign::kMaxSignatureFileBytes, ' ');
    // Eight bytes of NULs, a 0xff byte and newlines, so the split gives lines that are not text.
    QTest::newRow("binary") << QByteArray("\0\0\0\n\xff\n\n\n", 8);
}

void TestUpdaterCore::malformedSignatureFiles()
{
    QFETCH(QByteArray, file);
    QString why;
    QVERIFY(!Minisign::ReadSignature(file, &why));
    // Each refusal must also fill why.
    QVERIFY(!why.isEmpty());
}

void TestUpdaterCore::signatures_data()
{
    QTest::addColumn<QByteArray>("keyLine");
    QTest::addColumn<QByteArray>("signatureFile");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    const TestKey maker;
    const TestKey other;
    const QByteArray data = QByteArray(100000, 'x') + "installer";
    // signatureFile's default form is the prehashed "ED" one, which some rows below relabel.
    const QByteArray good = maker.signatureFile(data);
    QTest::newRow("prehashed") << maker.publicKeyLine() << good << data << true;
    // "Ed" is refused: neither signature covers the algorithm bytes, so a
    // flipped genuine one would verify a 64-byte file that is no installer.
    QTest::newRow("legacy") << maker.publicKeyLine() << maker.signatureFile(data, false) << data << false;
    // BLAKE2b-512 of the data, the bytes that a prehashed signature signs.
    QByteArray digest(crypto_generichash_BYTES_MAX, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), size_t(digest.size()),
                       reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()), nullptr, 0);
    QTest::newRow("prehashed read as legacy, over the digest")
        << maker.publicKeyLine()
        << withLine(good, 1, ("Ed" + QByteArray::fromBase64(lineOf(good, 1)).mid(2)).toBase64()) << digest << false;
    // With every line ending turned into CR LF, the file must still read and verify.
    QTest::newRow("line ends CR LF") << maker.publicKeyLine() << QByteArray(good).replace("\n", "\r\n") << data << true;
    // An empty file that was signed as empty verifies.
    QTest::newRow("empty file") << maker.publicKeyLine() << maker.signatureFile("") << QByteArray() << true;
    // One byte added, or one cut in the next row, breaks the signature.
    QTest::newRow("other file") << maker.publicKeyLine() << good << data + "!" << false;
    QTest::newRow("cut file") << maker.publicKeyLine() << good << data.chopped(1) << false;
    QTest::newRow("other key") << maker.publicKeyLine() << other.signatureFile(data) << data << false;
    // Another key that claims the maker's key ID.
    QByteArray forged = other.signatureFile(data);
    // In the decoded line, bytes 0-1 are the algorithm and bytes 2-9 the key ID, so mid(10) keeps
    // other's signature behind maker's key ID. The IDs match, so only the signature itself can
    // fail.
    forged = withLine(forged, 1, ("ED" + maker.keyId() + QByteArray::fromBase64(lineOf(forged, 1)).mid(10)).toBase64());
    QTest::newRow("forged key ID") << maker.publicKeyLine() << forged << data << false;
    QTest::newRow("trusted comment changed")
        << maker.publicKeyLine() << withLine(good, 2, "trusted comment: timestamp:1\tfile:setup.exe") << data << false;
    QTest::newRow("legacy read as prehashed")
        << maker.publicKeyLine()
        << withLine(maker.signatureFile(data, false), 1,
                    ("ED" + QByteArray::fromBase64(lineOf(maker.signatureFile(data, false), 1)).mid(2)).toBase64())
        << data << false;
    // A base64 line that does not read as a public key.
    QTest::newRow("key not a key") << QByteArray("bm90IGEga2V5") << good << data << false;
    // An empty key line must be refused.
    QTest::newRow("no key") << QByteArray() << good << data << false;
}

void TestUpdaterCore::signatures()
{
    QFETCH(QByteArray, keyLine);
    QFETCH(QByteArray, signatureFile);
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QString why;
    QCOMPARE(verifies(keyLine, signatureFile, data, &why), ok);
    // why is empty exactly when verification succeeds.
    QCOMPARE(why.isEmpty(), ok);
}

void TestUpdaterCore::signedVersion_data()
{
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QByteArray>("version"); // "-": none
    QTest::newRow("alone") << QByteArray("version:1.0.8.50") << QByteArray("1.0.8.50");
    // The version word may sit among tab- or space-separated others, and its value ends at the
    // next separator.
    QTest::newRow("among other words") << QByteArray("timestamp:1\tversion:2.0 file:setup.exe") << QByteArray("2.0");
    // A trusted comment without a version word gives none.
    QTest::newRow("minisign's default") << QByteArray("timestamp:1700000000\tfile:setup.exe\thashed")
                                        << QByteArray("-");
    // A space right after "version:" leaves an empty value, which counts as none rather than
    // taking the next word.
    QTest::newRow("empty value") << QByteArray("version: 1.0") << QByteArray("-");
    // "version:" must begin a word; inside another word it is not found.
    QTest::newRow("inside a word") << QByteArray("myversion:9.9") << QByteArray("-");
}

void TestUpdaterCore::signedVersion()
{
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, version);
    // value_or("-") maps no version to the table's "-".
    QCOMPARE(Minisign::SignedVersion(comment).value_or("-"), version);
}

void TestUpdaterCore::filesSignedByMinisignVerify_data()
{
    QTest::addColumn<QStringList>("signOptions");
    QTest::addColumn<bool>("ok");
    QTest::newRow("default") << QStringList{} << true;
    // -l makes a legacy signature, which must be refused here as in the built rows.
    QTest::newRow("legacy") << QStringList{QStringLiteral("-l")} << false;
}

// The maker signs with the minisign program: what it writes must verify.
void TestUpdaterCore::filesSignedByMinisignVerify()
{
    QFETCH(QStringList, signOptions);
    QFETCH(bool, ok);
    // Uses the minisign found on PATH, and skips where there is none.
    const QString minisign = QStandardPaths::findExecutable(QStringLiteral("minisign"));
    if (minisign.isEmpty())
        QSKIP("minisign is not installed");
    QTemporaryDir dir;
    const QString pk = dir.filePath(QStringLiteral("test.pub"));
    const QString sk = dir.filePath(QStringLiteral("test.key"));
    const QString setup = dir.filePath(QStringLiteral("setup.exe"));
    // Succeeds only if minisign ends on its own within 30 s with exit code 0.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(minisign, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // -G makes a key pair, and -W makes it without a password so no prompt blocks the run. -p and
    // -s name the two files.
    QVERIFY(run({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pk, QStringLiteral("-s"), sk}));
    QFile file(setup);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 300000 equal bytes and a tail, written to setup.exe for minisign to sign.
    const QByteArray data = QByteArray(300000, '\x5a') + "end";
    file.write(data);
    file.close();
    QVERIFY(run(QStringList{QStringLiteral("-S"), QStringLiteral("-s"), sk, QStringLiteral("-m"), setup,
                            QStringLiteral("-t"), QStringLiteral("version:1.0.9.0")} +
                signOptions));
    QFile pub(pk);
    QVERIFY(pub.open(QIODevice::ReadOnly));
    const QByteArray keyLine = pub.readAll().split('\n').value(1);
    // minisign writes the signature beside the file, under the same name with ".minisig" added.
    QFile sig(setup + QStringLiteral(".minisig"));
    QVERIFY(sig.open(QIODevice::ReadOnly));
    const QByteArray signature = sig.readAll();
    QString why;
    QCOMPARE(verifies(keyLine, signature, data, &why), ok);
    if (!ok)
        return;
    // One appended byte must break a real minisign signature as well.
    QVERIFY(!verifies(keyLine, signature, data + "x", &why));
    // The trusted comment reads back exactly as given with -t, and its version word gives the
    // version.
    const QByteArray comment = Minisign::ReadSignature(signature)->trustedComment;
    QCOMPARE(comment, QByteArray("version:1.0.9.0"));
    QCOMPARE(Minisign::SignedVersion(comment), QByteArray("1.0.9.0"));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestUpdaterCore)
#include "tst_updater_core.moc"
