#include "platform/SaveFile.h"

#include "platform/Errors.h"

#include <QCoreApplication>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace platform {

SaveFile::SaveFile(const QString& path) : m_file(path)
{
    // QSaveFile falls back to writing in place where it cannot make a
    // temporary file beside the target; we never want a half-written file.
    m_file.setDirectWriteFallback(false);
    // Unbuffered: QSaveFile's own buffer is flushed only at commit, where a
    // short write goes unnoticed and a cut-off file would replace a whole
    // one. Every write here reaches the file at once and is checked.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail("create");
#ifndef Q_OS_WIN
    // The user's alone, whatever the umask or the file it replaces allowed:
    // alert keywords and found products are nobody else's business.
    if (::fchmod(m_file.handle(), S_IRUSR | S_IWUSR) != 0)
        fail("create");
#endif
}

SaveFile::~SaveFile()
{
    if (!m_committed)
        m_file.cancelWriting();
}

void SaveFile::write(const char* data, qint64 size)
{
    const qint64 at = m_file.pos();
    if (m_file.write(data, size) != size)
        fail("write");
#ifdef Q_OS_LINUX
    // A large write sets out for the disk at once, while the writer makes
    // the next one, instead of all of it at commit(): its sync then has
    // less left to wait for (a third of saving a large items file). Only a
    // start: commit() still syncs everything, so a failure here is
    // commit()'s to report.
    constexpr qint64 kStartWritingBytes = 256 * 1024;
    if (size >= kStartWritingBytes)
        (void)::sync_file_range(m_file.handle(), at, size, SYNC_FILE_RANGE_WRITE);
#endif
}

qint64 SaveFile::pos() const
{
    return m_file.pos();
}

void SaveFile::seek(qint64 position)
{
    if (!m_file.seek(position))
        fail("write");
}

void SaveFile::commit()
{
    if (m_file.error() != QFileDevice::NoError || !m_file.commit())
        fail("write");
    m_committed = true;
}

void SaveFile::write(const QString& path, const QByteArray& bytes)
{
    SaveFile file(path);
    file.write(bytes);
    file.commit();
}

void SaveFile::fail(const char* what)
{
    // Whole sentences, so that a translation can put the words in its own order.
    const QString message =
        (qstrcmp(what, "create") == 0 ? QCoreApplication::translate("SaveFile", "Cannot create file \"%1\". %2")
                                      : QCoreApplication::translate("SaveFile", "Cannot write file \"%1\". %2"))
            .arg(m_file.fileName(), m_file.errorString());
    m_file.cancelWriting();
    m_committed = true; // nothing left to abandon
    throw IoError(message.toStdString());
}

} // namespace platform
