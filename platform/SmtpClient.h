#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// One mail sent over SMTP through libcurl, blocking the calling thread: a
// worker's job, never the window's. A worker asked to stop gives up its
// send. Every failure is a value: its kind is what callers branch on, its
// text is for people and never holds the password.
class SmtpClient {
public:
    enum class Security {
        None,     // plain SMTP
        StartTls, // SMTP upgraded with STARTTLS, required
        Tls,      // SMTPS: TLS from the first byte
    };

    struct Mail {
        QByteArray host; // name or address
        int port = 25;
        Security security = Security::None;
        QByteArray user; // empty: no login
        QByteArray password;
        QByteArray from;             // the envelope sender
        QList<QByteArray> recipients; // envelope recipients
        QByteArray message;          // the whole message, headers and body, CR LF lines
    };

    struct Result {
        enum class Kind { Sent, Setup, NoAnswer, Refused, TimedOut, Login, Rejected, Tls, Cancelled };
        Kind kind = Kind::Sent;
        QString message;
        bool ok() const { return kind == Kind::Sent; }
    };

    // No data for `inactivityMs`, or no end after `totalMs`, fails the send.
    void setTimeouts(int inactivityMs, int totalMs)
    {
        m_inactivityMs = inactivityMs;
        m_totalMs = totalMs;
    }
    // A PEM file of the certificates TLS servers are checked against, instead of the system's.
    void setCaCertificates(const QByteArray& pemFile) { m_caCertificates = pemFile; }

    Result send(const Mail& mail) const;

private:
    int m_inactivityMs = 30000;
    int m_totalMs = 60000;
    QByteArray m_caCertificates;
};

} // namespace platform
