/*
 * Hands programs, documents and web pages to the desktop, with one shared instance from system()
 * whose virtual methods a test can override. openInBrowser first percent-encodes the page through
 * ForOutside, tries "iexplore", and otherwise falls back to openDocument. openDocument goes
 * through ShellExecuteW's "open" verb on Windows, the open command on macOS and xdg-open
 * elsewhere.
 */
#include "platform/Shell.h"

#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN
// ShellExecuteW reports success as a value above 32 and failure as 32 or less, which is why the
// result is cast to an integer and compared.
bool shellOpen(const QString& file, const QString& parameters)
{
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", reinterpret_cast<LPCWSTR>(file.utf16()),
        parameters.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(parameters.utf16()), nullptr, SW_SHOWNORMAL));
    return result > 32;
}
#endif

} // namespace

QString Shell::ForOutside(const QString& url)
{
    static const QByteArray allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                      "-._~:/?#[]@!$&'()*+,;=";
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    const QByteArray bytes = url.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A "%" counts as an escape only with two hex digits after it: in "a b%zz" the space
        // becomes "%20" and the "%" becomes "%25", while "%2F" passes unchanged.
        const bool escape = c == '%' && i + 2 < bytes.size() && isHex(bytes[i + 1]) && isHex(bytes[i + 2]);
        if (escape || allowed.contains(c)) {
            out += c;
        } else {
            out += '%';
            // The uchar cast keeps UTF-8 bytes above 0x7F positive, so "é" (C3 A9) becomes
            // "%C3%A9", and a line feed becomes "0a", then "0A", padded to "%0A".
            out += QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        }
    }
    return QString::fromLatin1(out);
}

bool Shell::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool Shell::openDocument(const QString& pathOrUrl)
{
#ifdef Q_OS_WIN
    return shellOpen(pathOrUrl, QString());
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {pathOrUrl});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {pathOrUrl});
#endif
}

bool Shell::openInBrowser(const QString& page)
{
    const QString url = ForOutside(page);
#ifdef Q_OS_WIN
    // The quotes keep the address one argument when the program splits its command line itself.
    if (shellOpen(QStringLiteral("iexplore"), QLatin1Char('"') + url + QLatin1Char('"')))
        return true;
#else
    const QString explorer = QStandardPaths::findExecutable(QStringLiteral("iexplore"));
    if (!explorer.isEmpty() && QProcess::startDetached(explorer, {url}))
        return true;
#endif
    // Reached when "iexplore" is missing or fails to start, so the desktop's own handler gets the
    // same encoded address.
    return openDocument(url);
}

Shell& Shell::system()
{
    static Shell shell;
    return shell;
}

} // namespace platform
