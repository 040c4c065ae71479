/*
 * Reads and writes files of text lines. load reads the whole file, throws IoError on an open or
 * read failure, and hands the bytes to parse; save writes the lines through SaveFile after join
 * ends each one with CR LF. loadIfExists lets a missing file leave the caller's list untouched.
 */
#include "platform/TextList.h"

#include "platform/Errors.h"
#include "platform/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace platform::TextList {

Lines parse(const QByteArray& text)
{
    Lines lines;
    // Anything from the first NUL byte on is ignored.
    qsizetype end = text.indexOf('\0');
    if (end < 0)
        end = text.size();
    const char* data = text.constData();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = data[i];
        // CR, LF and CR LF each end one line: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb"
        // keeps the empty middle line.
        if (c == '\r' || c == '\n') {
            lines.append(QByteArray(data + start, i - start));
            if (c == '\r' && i + 1 < end && data[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text after the last line end becomes a final line, while a text that ends with a line end
    // adds no empty line.
    if (start < end)
        lines.append(QByteArray(data + start, end - start));
    return lines;
}

QByteArray join(const Lines& lines)
{
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QByteArray& line : lines) {
        out.append(line);
        out.append("\r\n", 2);
    }
    return out;
}

Lines load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QCoreApplication::translate("TextList", "Cannot open file \"%1\". %2")
                          .arg(path, file.errorString())
                          .toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(QCoreApplication::translate("TextList", "Cannot read file \"%1\". %2")
                          .arg(path, file.errorString())
                          .toStdString());
    return parse(bytes);
}

bool loadIfExists(const QString& path, Lines& lines)
{
    // Returns false without touching `lines`; a file that exists but cannot be read still throws
    // from load.
    if (!QFileInfo::exists(path))
        return false;
    lines = load(path);
    return true;
}

void save(const QString& path, const Lines& lines)
{
    SaveFile::write(path, join(lines));
}

} // namespace platform::TextList
