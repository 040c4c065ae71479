/*
 * Guards the data folder with a QLockFile at its quobex.lock. The constructor points the lock
 * there, take() tries it once without waiting and, when another process holds it, reads that
 * holder's pid, host and program from the file, and refusalText() turns a failed Outcome into the
 * user's message.
 */
#include "quobex/core/files/DataFolderLock.h"

#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace quobex {

namespace {

// A separator is added only when missing, so "D" and "D/" both give "D/quobex.lock".
QString lockPath(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QString::fromLatin1(DataFolderLock::kFileName);
}

} // namespace

DataFolderLock::DataFolderLock(const QString& folder) : m_folder(folder), m_lock(lockPath(folder))
{
    // Held for as long as the program runs, for months maybe: only a dead
    // owner makes a lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::Outcome DataFolderLock::take()
{
    Outcome outcome;
    // A zero timeout returns at once; the default Outcome already says Taken.
    if (m_lock.tryLock(0))
        return outcome;
    // Only LockFailedError means a live holder; any other error becomes CannotLock.
    if (m_lock.error() == QLockFile::LockFailedError) {
        outcome.result = Outcome::Result::HeldByOther;
        m_lock.getLockInfo(&outcome.pid, &outcome.host, &outcome.program);
        return outcome;
    }
    outcome.result = Outcome::Result::CannotLock;
    return outcome;
}

QString DataFolderLock::refusalText(const Outcome& outcome) const
{
    const QString folder = platform::NativePath(QDir::cleanPath(m_folder));
    if (outcome.result == Outcome::Result::CannotLock)
        return QCoreApplication::translate(
                   "DataFolderLock", "The data folder \"%1\" cannot be used: Quobex cannot write its lock file there.")
            .arg(folder);
    // Empty lock info falls back: no program and no host give "Quobex (process 4242)".
    const QString program = outcome.program.isEmpty() ? QStringLiteral("Quobex") : outcome.program;
    const QString holder =
        outcome.host.isEmpty()
            ? QCoreApplication::translate("DataFolderLock", "%1 (process %2)").arg(program).arg(outcome.pid)
            : QCoreApplication::translate("DataFolderLock", "%1 (process %2 on %3)")
                  .arg(program)
                  .arg(outcome.pid)
                  .arg(outcome.host);
    return QCoreApplication::translate(
               "DataFolderLock",
               "The data folder \"%1\" is in use by %2. Only one Quobex program can use a data folder "
               "at a time; end that one first.")
        .arg(folder, holder);
}

} // namespace quobex
