/*
 * Converts between QString and single-byte text in the system code page. On Windows it asks the
 * system's ANSI conversion functions; elsewhere bytes below 0x80 and from 0xA0 map to the same
 * code point, and 0x80..0x9F go through a 32-entry table. unrepresentable encodes each character
 * alone and keeps those that come back as "?".
 */
#include "platform/CodePage.h"

#include <QList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform::CodePage {

#ifdef Q_OS_WIN

QByteArray fromUnicode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    // The first call, with no buffer, returns the byte count needed; the second fills a buffer of
    // exactly that size, writing "?" for any character the code page lacks.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), nullptr, 0, "?", nullptr);
    QByteArray out(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), out.data(), size, "?", nullptr);
    return out;
}

QString toUnicode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(out.data()), size);
    return out;
}

#else

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeOne(char32_t c)
{
    // Only 0x80..0x9F need the table; for example U+20AC is found at index 0 and becomes byte
    // 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray fromUnicode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i; // a character beyond the BMP is one character, one '?'
            out.append('?');
            continue;
        }
        out.append(encodeOne(ch.unicode()));
    }
    return out;
}

QString toUnicode(const QByteArray& bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the output is sized to the byte count before
    // filling.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = (u >= 0x80 && u < 0xA0) ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return out;
}

#endif

QString unrepresentable(const QString& text)
{
    QString missing;
    // A literal '?' is skipped, since it encodes to "?" without being lost; a character beyond the
    // BMP arrives here as one code point and is listed once.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c != U'?' && fromUnicode(one) == "?" && !missing.contains(one))
            missing += one;
    }
    return missing;
}

} // namespace platform::CodePage
