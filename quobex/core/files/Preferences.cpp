/*
 * Keeps name=value preferences in a sorted map that the constructor fills once from the file and
 * save() writes back whole, in name order.
 */
#include "quobex/core/files/Preferences.h"

#include "platform/SaveFile.h"

#include <QFile>

namespace quobex {

namespace {

// Enough for every line this file holds; a larger file is not ours.
constexpr qint64 kMaxBytes = 64 * 1024;

} // namespace

Preferences::Preferences(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Splitting at the first '=' keeps Base64 padding: "A=QQ==" gives name A and value QQ==,
        // while a line with nothing before its '=' is dropped.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            m_values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

void Preferences::save() const
{
    QByteArray text;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        text += it.key() + '=' + it.value() + '\n';
    platform::SaveFile::write(m_path, text);
}

} // namespace quobex
