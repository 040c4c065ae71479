/*
 * Runs a Python aiosmtpd process on a loopback port as a mail sink, keeping each message it
 * accepts as a file in a temporary maildir, and reads those files back through a second Python
 * process. The constructor picks the port, makes the maildir's folders and starts the server.
 * stop() and start() can be called again later to take the server down and bring it back on the
 * same port and folder. mails() can be called at any time and reports what sits in the maildir's
 * new folder.
 */
#pragma once

#include <QDir>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#ifndef QUOBEX_SYSTEM_PYTHON
// The interpreter used both for the server and for the reader in mails(); a build that defines
// this name beforehand uses its own path.
#define QUOBEX_SYSTEM_PYTHON "/usr/bin/python3"
#endif

namespace testsupport {

// A mail server on loopback (aiosmtpd), writing what it takes to a maildir.
class SmtpSink {
public:
    SmtpSink()
    {
        // The system picks a free port for a listener that is closed at once, and the server
        // process then binds that same number itself.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        // Made before the server starts, so the folder is already a complete maildir when the
        // first mail arrives.
        for (const char* sub : {"tmp", "new", "cur"})
            QDir().mkpath(m_dir.path() + QLatin1Char('/') + QLatin1String(sub));
        start();
    }
    ~SmtpSink() { stop(); }

    void start()
    {
        m_process.start(QStringLiteral(QUOBEX_SYSTEM_PYTHON),
                        {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                         QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-c"),
                         QStringLiteral("aiosmtpd.handlers.Mailbox"), m_dir.path()});
        // A started process is not yet listening, so readiness is checked below by connecting: at
        // most 600 tries, each waiting up to a second and then 100 ms, and stopping early if the
        // process exits.
        m_process.waitForStarted(60000);
        // Ready once it takes a connection.
        for (int i = 0; i < 600 && m_process.state() == QProcess::Running; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            if (s.waitForConnected(1000))
                return;
            QTest::qWait(100);
        }
        qFatal("the SMTP server did not start (is python3-aiosmtpd installed?)");
    }
    void stop()
    {
        // terminate() asks the process to end; if it has not ended within ten seconds it is killed
        // and then waited for once more.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    int port() const { return m_port; }

    // The mails taken, oldest first, each read by Python's own mail parser:
    // envelope sender and recipients, From, To, Subject and the plain text.
    QList<QJsonObject> mails() const
    {
        QProcess p;
        // Files are taken in order of their modification time in nanoseconds. Each is parsed, and
        // its plain-text body has CRLF turned into LF and surrounding space stripped, so that
        // tests can compare it with literal text.
        const QString script = QStringLiteral(
            "import sys, os, json, email, email.policy\n"
            "d = sys.argv[1] + '/new'\n"
            "out = []\n"
            "for n in sorted(os.listdir(d), key=lambda n: os.stat(os.path.join(d, n)).st_mtime_ns):\n"
            "    m = email.message_from_bytes(open(os.path.join(d, n), 'rb').read(), policy=email.policy.default)\n"
            "    part = m.get_body(preferencelist=('plain',))\n"
            "    out.append({'mailFrom': m['X-MailFrom'], 'rcptTo': m['X-RcptTo'], 'from': str(m['From']),\n"
            "                'to': str(m['To']), 'subject': str(m['Subject']),\n"
            "                'text': part.get_content().replace('\\r\\n', '\\n').strip()})\n"
            "print(json.dumps(out))\n");
        p.start(QStringLiteral(QUOBEX_SYSTEM_PYTHON), {QStringLiteral("-c"), script, m_dir.path()});
        p.waitForFinished(60000);
        QList<QJsonObject> list;
        // If the script fails or prints no JSON array, the list comes back empty.
        for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
            list.append(v.toObject());
        return list;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace testsupport
