#pragma once

#include <QLockFile>
#include <QString>

namespace quobex {

// One owner of a data folder at a time: the desktop program, the command
// line or the service, whichever takes it first. Another one that finds it
// taken ends without touching anything. A lock left by a process that has
// died is taken over. The lock is held while the object lives.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "quobex.lock";
    // How every program ends when it finds the folder taken.
    static constexpr int kInUseExitStatus = 3;

    struct Outcome {
        enum class Result {
            Taken,
            HeldByOther, // another process holds it (pid, host and program below)
            CannotLock,  // the lock file cannot be made (a folder that cannot be written)
        };
        Result result = Result::Taken;
        qint64 pid = 0;
        QString host;
        QString program;
        bool taken() const { return result == Result::Taken; }
    };

    // `folder`: the data folder, with or without its trailing separator.
    explicit DataFolderLock(const QString& folder);

    // Takes the lock at once or says who holds it; never waits.
    Outcome take();
    // What to tell the user when the lock was not taken.
    QString refusalText(const Outcome& outcome) const;

private:
    QString m_folder;
    QLockFile m_lock;
};

} // namespace quobex
