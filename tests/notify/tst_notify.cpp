#include "quobex/core/config/DataFiles.h"
#include "quobex/core/notify/ChannelAddress.h"
#include "quobex/core/notify/ChannelSender.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/core/notify/QuietHours.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/SmtpSink.h"
#include "tests/support/TempDataFolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace quobex;
using testsupport::LoopbackServer;
using testsupport::SmtpSink;
using testsupport::TempDataFolder;

namespace {

// Generous: a verdict never depends on how fast the machine is.
constexpr int kWaitMs = 60000;

const ChannelMessage kMessage{QStringLiteral("Quobex: 2 new products"),
                              QStringLiteral("Dürer Sketchbook (Germany)\nhttps://www.amazon.de/dp/B0001\n\n"
                                             "Tea Set (United States)\nhttps://www.amazon.com/dp/B0002")};

// A receiver that answers every POST with 200 and an empty JSON object.
std::unique_ptr<LoopbackServer> receiver(int port = 0, int status = 200)
{
    auto server = std::make_unique<LoopbackServer>();
    server->server().Post(".*", [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(R"({"ok":true})", "application/json");
    });
    server->start(port);
    return server;
}

QJsonObject jsonOf(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

QByteArray header(const LoopbackServer::Request& r, const char* name)
{
    const auto it = r.headers.find(name);
    return it == r.headers.end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

// Runs the apprise program with `address`, as a user would.
bool runApprise(const QString& address, const ChannelMessage& message)
{
    const QString program = FindApprise();
    if (program.isEmpty())
        return false;
    QProcess p;
    p.start(program, {QStringLiteral("-t"), message.title, QStringLiteral("-b"), message.body, address});
    p.waitForFinished(kWaitMs);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

ChannelAddress parsed(const QString& text)
{
    const ChannelParse p = ParseChannel(text, true);
    if (!p.address)
        qFatal("address does not read: %s", qPrintable(p.error));
    return *p.address;
}

// A clock the test moves.
struct TestClock {
    QDateTime now;
    Notifier::Clock clock()
    {
        return [this] { return now; };
    }
};

} // namespace

class TestNotify : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void quietHours_data();
    void quietHours();
    void sendsWhatAppriseSends_data();
    void sendsWhatAppriseSends();
    void telegram();
    void mailAsAppriseSendsIt();
    void otherSchemesGoToApprise();
    void failedDeliveryWaitsAndComesBackAcrossRestart();
    void undeliveredMessageIsDroppedAfterADay();
    void quietHoursHoldADigest();
    void aChannelThatNeverAnswersHoldsUpNothing();
};

void TestNotify::parse_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("apprise");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("secret"); // must never show in the redacted form

    using K = ChannelAddress::Kind;
    QTest::newRow("ntfy own server") << "ntfy://127.0.0.1:8080/prices" << false << true << int(K::Ntfy)
                                     << "127.0.0.1" << 8080 << QStringList{"prices"} << "prices";
    QTest::newRow("ntfy public topic") << "ntfy://my_topic" << false << true << int(K::Ntfy) << "ntfy.sh" << -1
                                       << QStringList{"my_topic"} << "my_topic";
    QTest::newRow("ntfys with login") << "ntfys://joe:s3cret@ntfy.example.org/a/b" << false << true << int(K::Ntfy)
                                      << "ntfy.example.org" << -1 << QStringList{"a", "b"} << "s3cret";
    QTest::newRow("ntfy bad topic") << "ntfy://host/bad%20topic" << false << false << 0 << "" << 0 << QStringList{}
                                    << "";
    QTest::newRow("gotify") << "gotifys://push.example.org/sub/AbCdEf12345" << false << true << int(K::Gotify)
                            << "push.example.org" << -1 << QStringList{"sub", "AbCdEf12345"} << "AbCdEf12345";
    QTest::newRow("gotify without token") << "gotify://push.example.org" << false << false << 0 << "" << 0
                                          << QStringList{} << "";
    QTest::newRow("json with login") << "json://user:pw@hooks.example.org:9000/in/quobex" << false << true
                                     << int(K::Json) << "hooks.example.org" << 9000 << QStringList{"in", "quobex"}
                                     << "pw";
    QTest::newRow("mail") << "mailtos://joe:p%40ss@mail.example.org?to=me@example.org&from=joe@example.org" << false
                          << true << int(K::Mail) << "mail.example.org" << -1 << QStringList{} << "p@ss";
    QTest::newRow("mail bad recipient") << "mailto://mail.example.org/not-an-address" << false << false << 0 << ""
                                        << 0 << QStringList{} << "";
    QTest::newRow("telegram") << "tgram://123456789:AAbb-CC_dd/-1001234" << false << true << int(K::Telegram) << ""
                              << -1 << QStringList{"-1001234"} << "AAbb-CC_dd";
    QTest::newRow("telegram without chat") << "tgram://123456789:AAbb" << false << false << 0 << "" << 0
                                           << QStringList{} << "";
    QTest::newRow("port out of range") << "json://host:70000/x" << false << false << 0 << "" << 0 << QStringList{}
                                       << "";
    QTest::newRow("no scheme") << "example.org/hook" << true << false << 0 << "" << 0 << QStringList{} << "";
    QTest::newRow("other scheme, apprise installed")
        << "pover://user@token" << true << true << int(K::Apprise) << "" << -1 << QStringList{} << "token";
    QTest::newRow("other scheme, no apprise") << "pover://user@token" << false << false << 0 << "" << 0
                                              << QStringList{} << "";
}

void TestNotify::parse()
{
    QFETCH(QString, address);
    QFETCH(bool, apprise);
    QFETCH(bool, accepted);
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QStringList, path);
    QFETCH(QString, secret);

    const ChannelParse p = ParseChannel(address, apprise);
    QCOMPARE(p.address.has_value(), accepted);
    if (!accepted) {
        QVERIFY(!p.error.isEmpty());
        if (address.startsWith(QLatin1String("pover")))
            QVERIFY(p.error.contains(QLatin1String("apprise")));
        return;
    }
    QCOMPARE(int(p.address->kind), kind);
    if (p.address->kind != ChannelAddress::Kind::Apprise && p.address->kind != ChannelAddress::Kind::Telegram) {
        QCOMPARE(p.address->host, host);
        QCOMPARE(p.address->port, port);
    }
    if (p.address->kind != ChannelAddress::Kind::Apprise)
        QCOMPARE(p.address->path, path);
    QVERIFY2(!p.address->redacted().contains(secret), qPrintable(p.address->redacted()));
    QCOMPARE(p.address->key(), parsed(address).key());
}

void TestNotify::quietHours_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("until");
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QString>("endsAt"); // from 2026-03-10 at `at`, local time

    QTest::newRow("none") << "" << "" << "03:00" << false << "";
    QTest::newRow("equal is none") << "08:00" << "08:00" << "08:00" << false << "";
    QTest::newRow("half given is none") << "22:00" << "" << "23:00" << false << "";
    QTest::newRow("day span, inside") << "12:00" << "14:00" << "13:59" << true << "2026-03-10 14:00";
    QTest::newRow("day span, at its end") << "12:00" << "14:00" << "14:00" << false << "2026-03-11 14:00";
    QTest::newRow("day span, at its start") << "12:00" << "14:00" << "12:00" << true << "2026-03-10 14:00";
    QTest::newRow("across midnight, evening") << "22:30" << "07:00" << "23:15" << true << "2026-03-11 07:00";
    QTest::newRow("across midnight, morning") << "22:30" << "07:00" << "06:59" << true << "2026-03-10 07:00";
    QTest::newRow("across midnight, day") << "22:30" << "07:00" << "12:00" << false << "2026-03-11 07:00";
    QTest::newRow("across midnight, midnight") << "22:30" << "07:00" << "00:00" << true << "2026-03-10 07:00";
}

void TestNotify::quietHours()
{
    QFETCH(QString, from);
    QFETCH(QString, until);
    QFETCH(QString, at);
    QFETCH(bool, quiet);
    QFETCH(QString, endsAt);

    const QuietHours q = QuietHours::fromTexts(from, until);
    const QDateTime moment(QDate(2026, 3, 10), QuietHours::readTime(at), Qt::LocalTime);
    QCOMPARE(q.covers(moment), quiet);
    const QDateTime end = q.endAfter(moment);
    QCOMPARE(end.isValid() ? end.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString(), endsAt);
}

// Quobex and the apprise program send the same request for the same address.
void TestNotify::sendsWhatAppriseSends_data()
{
    QTest::addColumn<QString>("address"); // %1: the receiver's host and port
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("ntfy") << "ntfy://%1/quobex_alerts" << QByteArray("/");
    QTest::newRow("ntfy, two topics, login") << "ntfy://joe:pw@%1/first/second" << QByteArray("/");
    QTest::newRow("gotify") << "gotify://%1/AbCdEf12345" << QByteArray("/message");
    QTest::newRow("gotify under a path") << "gotify://%1/push/AbCdEf12345" << QByteArray("/push/message");
    QTest::newRow("json") << "json://%1/hooks/quobex" << QByteArray("/hooks/quobex");
    QTest::newRow("json with login") << "json://hook:pw@%1/in" << QByteArray("/in");
}

void TestNotify::sendsWhatAppriseSends()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, target);
    if (FindApprise().isEmpty())
        QFAIL("the apprise program is not installed (scripts/install-deps)");

    auto server = receiver();
    const QString text = address.arg(QString::fromLatin1(server->hostAndPort()));
    const SendResult ours = SendToChannel(parsed(text), kMessage, {});
    QVERIFY2(ours.ok(), qPrintable(ours.message));
    const qsizetype sentByUs = server->requests().size();
    QVERIFY(runApprise(text, kMessage));
    QList<LoopbackServer::Request> requests = server->requests();
    QCOMPARE(requests.size(), sentByUs * 2);
    // apprise sends to several topics at once, in any order.
    std::sort(requests.begin() + sentByUs, requests.end(), [](const auto& x, const auto& y) { return x.body < y.body; });
    std::sort(requests.begin(), requests.begin() + sentByUs, [](const auto& x, const auto& y) { return x.body < y.body; });
    for (qsizetype i = 0; i < sentByUs; ++i) {
        const LoopbackServer::Request& q = requests.at(i);
        const LoopbackServer::Request& a = requests.at(i + sentByUs);
        QCOMPARE(q.method, QByteArray("POST"));
        QCOMPARE(q.target, target);
        QCOMPARE(a.target, q.target);
        QCOMPARE(jsonOf(q.body), jsonOf(a.body));
        for (const char* name : {"Content-Type", "X-Gotify-Key", "Authorization"})
            QCOMPARE(header(q, name), header(a, name));
    }
    // What is said is what was sent.
    const QJsonObject body = jsonOf(requests.first().body);
    QCOMPARE(body.value(QStringLiteral("title")).toString(), kMessage.title);
    QCOMPARE(body.value(QStringLiteral("message")).toString(), kMessage.body);
}

void TestNotify::telegram()
{
    auto server = receiver();
    SendOptions options;
    options.telegramApi = server->url("");
    const SendResult r = SendToChannel(parsed(QStringLiteral("tgram://123456789:AAbb-CC_dd/-1001234/@quobexchan")),
                                       kMessage, options);
    QVERIFY2(r.ok(), qPrintable(r.message));
    const QList<LoopbackServer::Request> requests = server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).target, QByteArray("/bot123456789:AAbb-CC_dd/sendMessage"));
    QCOMPARE(jsonOf(requests.at(0).body).value(QStringLiteral("chat_id")).toInteger(), -1001234);
    QCOMPARE(jsonOf(requests.at(1).body).value(QStringLiteral("chat_id")).toString(), QStringLiteral("@quobexchan"));
    const QString said = jsonOf(requests.at(0).body).value(QStringLiteral("text")).toString();
    QVERIFY(said.startsWith(kMessage.title));
    QVERIFY(said.contains(QLatin1String("https://www.amazon.de/dp/B0001")));

    // A refusal is a failure that names the status, not the token.
    auto refusing = receiver(0, 401);
    options.telegramApi = refusing->url("");
    const SendResult refused = SendToChannel(parsed(QStringLiteral("tgram://123456789:AAbb-CC_dd/1")), kMessage, options);
    QCOMPARE(refused.kind, SendResult::Kind::Refused);
    QVERIFY(refused.message.contains(QLatin1String("401")));
    QVERIFY(!refused.message.contains(QLatin1String("AAbb")));
}

void TestNotify::mailAsAppriseSendsIt()
{
    if (FindApprise().isEmpty())
        QFAIL("the apprise program is not installed (scripts/install-deps)");
    SmtpSink smtp;
    const QString address = QStringLiteral("mailto://127.0.0.1:%1?from=quobex@example.com&to=me@example.com,you@example.com")
                                .arg(smtp.port());
    const SendResult sent = SendToChannel(parsed(address), kMessage, {});
    QVERIFY2(sent.ok(), qPrintable(sent.message));
    QVERIFY(runApprise(address, kMessage));
    // The server has written each mail before it says it took it.
    const QList<QJsonObject> mails = smtp.mails();
    // Each recipient gets a mail of their own, from both.
    QCOMPARE(mails.size(), 4);
    const QJsonObject& q = mails.first();
    QCOMPARE(q.value(QStringLiteral("subject")).toString(), kMessage.title);
    QCOMPARE(q.value(QStringLiteral("text")).toString(), kMessage.body);
    QCOMPARE(q.value(QStringLiteral("mailFrom")).toString(), QStringLiteral("quobex@example.com"));
    QStringList ours, theirs;
    for (qsizetype i = 0; i < mails.size(); ++i) {
        const QJsonObject& a = mails.at(i);
        for (const char* field : {"subject", "text", "mailFrom", "from"})
            QCOMPARE(a.value(QLatin1String(field)), q.value(QLatin1String(field)));
        QCOMPARE(a.value(QStringLiteral("to")), a.value(QStringLiteral("rcptTo")));
        (i < 2 ? ours : theirs).append(a.value(QStringLiteral("rcptTo")).toString());
    }
    ours.sort();
    theirs.sort();
    QCOMPARE(ours, (QStringList{"me@example.com", "you@example.com"}));
    QCOMPARE(theirs, ours);

    // A mail server that is not there is a failure the outbox can wait on.
    smtp.stop();
    const SendResult down = SendToChannel(parsed(address), kMessage, {});
    QCOMPARE(down.kind, SendResult::Kind::NoAnswer);
}

void TestNotify::otherSchemesGoToApprise()
{
    // A scheme Quobex does not speak goes to the apprise program: here one
    // that prints what it was given, so the address is seen to travel in the
    // environment, never on the command line.
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("apprise"));
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$APPRISE_URLS\" \"$@\" > \"$(dirname \"$0\")/seen\"\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SendOptions options;
    options.appriseProgram = fake;
    const SendResult r = SendToChannel(parsed(QStringLiteral("pover://user@s3cr3ttoken")), kMessage, options);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QFile seen(dir.filePath(QStringLiteral("seen")));
    QVERIFY(seen.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = seen.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("pover://user@s3cr3ttoken"));
    QVERIFY(!lines.mid(1).contains("pover://user@s3cr3ttoken"));
    QVERIFY(lines.contains(kMessage.title.toUtf8()));

    options.appriseProgram = dir.filePath(QStringLiteral("missing"));
    QCOMPARE(SendToChannel(parsed(QStringLiteral("pover://user@s3cr3ttoken")), kMessage, options).kind,
             SendResult::Kind::Unsupported);
}

void TestNotify::failedDeliveryWaitsAndComesBackAcrossRestart()
{
    TempDataFolder data;
    data.makeDataFolder();
    TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC)};
    // The receiver's port, with nothing listening on it: a receiver that is down.
    int port = 0;
    {
        auto probe = receiver();
        port = probe->port();
    }
    const QString address = QStringLiteral("json://127.0.0.1:%1/hook").arg(port);
    const News news{{{QStringLiteral("Tea Set"), QStringLiteral("United States"),
                      QStringLiteral("https://www.amazon.com/dp/B0002"), {}}}};
    {
        Notifier notifier({data.dataFolder(), {}, clock.clock(), 0});
        notifier.start();
        notifier.setChannels({address});
        QSignalSpy done(&notifier, &Notifier::channelsChanged);
        notifier.announce(news);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kWaitMs);
        const Notifier::ChannelState state = notifier.stateOf(parsed(address));
        QCOMPARE(state.waiting, 1);
        QVERIFY(state.record.lastFailure.isValid());
        QVERIFY(!state.record.why.isEmpty());
        QCOMPARE(notifier.outbox().entries().first().due, clock.now.addSecs(60));
        // Not again before its time, and then a minute later, twice as long.
        clock.now = clock.now.addSecs(59);
        notifier.tick();
        QCOMPARE(notifier.sending(), 0);
        clock.now = clock.now.addSecs(1);
        notifier.tick();
        QCOMPARE(notifier.sending(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, kWaitMs);
        QCOMPARE(notifier.outbox().entries().first().attempts, 2);
        QCOMPARE(notifier.outbox().entries().first().due, clock.now.addSecs(120));
    }
    // The outbox never holds the address itself.
    QFile outbox(data.file(DataFiles::kNotifyOutbox));
    QVERIFY(outbox.open(QIODevice::ReadOnly));
    QVERIFY(!outbox.readAll().contains(QString::number(port).toUtf8() + "/hook"));
    outbox.close();

    // Quobex starts again, the receiver is back: the message arrives once due.
    auto server = receiver(port);
    clock.now = clock.now.addSecs(120);
    Notifier again({data.dataFolder(), {}, clock.clock(), 0});
    again.setChannels({address});
    QSignalSpy done(&again, &Notifier::channelsChanged);
    again.start();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kWaitMs);
    QCOMPARE(again.outbox().entries().size(), 0);
    QCOMPARE(server->requests().size(), 1);
    const QJsonObject body = jsonOf(server->requests().first().body);
    QCOMPARE(body.value(QStringLiteral("title")).toString(), QStringLiteral("Quobex: 1 new product"));
    QVERIFY(body.value(QStringLiteral("message")).toString().contains(QLatin1String("Tea Set (United States)")));
    QVERIFY(body.value(QStringLiteral("message")).toString().contains(QLatin1String("https://www.amazon.com/dp/B0002")));
    QCOMPARE(again.stateOf(parsed(address)).record.lastSuccess, clock.now);
}

void TestNotify::undeliveredMessageIsDroppedAfterADay()
{
    TempDataFolder data;
    data.makeDataFolder();
    TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC)};
    Notifier notifier({data.dataFolder(), {}, clock.clock(), 0});
    notifier.start();
    // A channel of the outbox that is no longer among the channels waits, and goes after a day.
    notifier.setChannels({QStringLiteral("json://127.0.0.1:1/hook")});
    QSignalSpy done(&notifier, &Notifier::channelsChanged);
    notifier.announce({{{QStringLiteral("Tea Set"), {}, {}, {}}}});
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kWaitMs);
    notifier.setChannels({});
    QSignalSpy notes(&notifier, &Notifier::note);
    clock.now = clock.now.addSecs(Outbox::kGiveUpSeconds - 1);
    notifier.tick();
    QCOMPARE(notifier.outbox().entries().size(), 1);
    clock.now = clock.now.addSecs(1);
    notifier.tick();
    QCOMPARE(notifier.outbox().entries().size(), 0);
    QCOMPARE(notes.size(), 1);
    const QString note = notes.first().first().toString();
    QVERIFY(note.contains(QStringLiteral("json://127.0.0.1:1/…")));
    QVERIFY(note.contains(QLatin1String("Quobex: 1 new product")));
}

void TestNotify::quietHoursHoldADigest()
{
    TempDataFolder data;
    data.makeDataFolder();
    auto server = receiver();
    const QString address = QStringLiteral("json://%1/hook").arg(QString::fromLatin1(server->hostAndPort()));
    // Quiet from 22:30 until 07:00 local time; the first check at 23:30.
    TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::LocalTime)};
    const QuietHours quiet = QuietHours::fromTexts(QStringLiteral("22:30"), QStringLiteral("07:00"));
    const NewsItem first{QStringLiteral("Tea Set"), QStringLiteral("United States"), QStringLiteral("https://a/1"), {}};
    const NewsItem second{QStringLiteral("Dürer Sketchbook"), QStringLiteral("Germany"), QStringLiteral("https://a/2"),
                          QStringLiteral("lowest in 90 days: 23.10 EUR, was 26.37 EUR")};
    {
        Notifier notifier({data.dataFolder(), {}, clock.clock(), 0});
        notifier.start();
        notifier.setChannels({address});
        notifier.setQuietHours(quiet);
        QSignalSpy desktop(&notifier, &Notifier::desktop);
        notifier.announce({{first}});
        clock.now = clock.now.addSecs(2 * 3600); // 01:30, after midnight
        notifier.tick();
        notifier.announce({{second}});
        QCOMPARE(desktop.size(), 0);
        QCOMPARE(notifier.sending(), 0);
        QCOMPARE(notifier.heldNews().items.size(), 2);
    }
    // Quobex was not running when the quiet hours ended: the digest comes at the start.
    QCOMPARE(server->requests().size(), 0);
    clock.now = QDateTime(QDate(2026, 3, 11), QTime(6, 59), Qt::LocalTime);
    Notifier notifier({data.dataFolder(), {}, clock.clock(), 0});
    notifier.setChannels({address});
    notifier.setQuietHours(quiet);
    QSignalSpy desktop(&notifier, &Notifier::desktop);
    QSignalSpy done(&notifier, &Notifier::channelsChanged);
    notifier.start();
    QCOMPARE(desktop.size(), 0); // still quiet at 06:59
    clock.now = clock.now.addSecs(60);
    notifier.tick();
    notifier.tick();
    QCOMPARE(desktop.size(), 1);
    QCOMPARE(desktop.first().at(1).toBool(), true);
    QCOMPARE(desktop.first().at(0).value<News>().items, (QList<NewsItem>{first, second}));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kWaitMs);
    QCOMPARE(server->requests().size(), 1);
    const QJsonObject body = jsonOf(server->requests().first().body);
    QCOMPARE(body.value(QStringLiteral("title")).toString(), QStringLiteral("Quobex: 2 new products during the quiet hours"));
    const QString message = body.value(QStringLiteral("message")).toString();
    QVERIFY(message.contains(QLatin1String("Tea Set (United States)\nhttps://a/1")));
    QVERIFY(message.contains(QStringLiteral("Dürer Sketchbook (Germany)\nlowest in 90 days: 23.10 EUR, was 26.37 EUR\nhttps://a/2")));
    QVERIFY(!QFile::exists(data.file(DataFiles::kNotifyDigest)));

    // Outside the quiet hours news goes at once; an empty check says nothing.
    notifier.announce({});
    QCOMPARE(desktop.size(), 1);
    notifier.announce({{first}});
    QCOMPARE(desktop.size(), 2);
    QCOMPARE(desktop.last().at(1).toBool(), false);
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 2, kWaitMs);
}

void TestNotify::aChannelThatNeverAnswersHoldsUpNothing()
{
    TempDataFolder data;
    data.makeDataFolder();
    // Takes the connection and never says a word.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    auto server = receiver();
    auto notifier = std::make_unique<Notifier>(Notifier::Options{data.dataFolder(), {}, {}, 0});
    notifier->setChannels({QStringLiteral("json://127.0.0.1:%1/never").arg(silent.serverPort()),
                           QStringLiteral("json://%1/hook").arg(QString::fromLatin1(server->hostAndPort()))});
    QSignalSpy desktop(notifier.get(), &Notifier::desktop);
    notifier->announce({{{QStringLiteral("Tea Set"), {}, {}, {}}}});
    // Told on the desktop at once, beside the sends.
    QCOMPARE(desktop.size(), 1);
    // The other channel gets its message while the silent one still waits.
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(notifier->sending(), 1, kWaitMs);
    // Ending gives up the send under way; the message stays in the outbox.
    notifier.reset();
    Outbox outbox(data.file(DataFiles::kNotifyOutbox));
    QCOMPARE(outbox.load(), QString());
    QCOMPARE(outbox.entries().size(), 1);
    QCOMPARE(outbox.entries().first().attempts, 0);
}

QTEST_GUILESS_MAIN(TestNotify)
#include "tst_notify.moc"
