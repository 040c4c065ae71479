#pragma once

#include "updater/Minisign.h"

#include <QIODevice>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace updater {

// What a download is written through. It gathers the arriving pieces into
// blocks, writes each full block to `file` and hands it to a thread of its
// own that hashes the blocks in the order they were written, while the next
// block arrives. So the hash is of exactly the bytes written to the file,
// with no second pass over it, and a download takes about the longer of
// receiving and hashing rather than their sum. At most kBlocks blocks are in
// hand: when all of them wait for the hash, a write waits for one.
// One thread writes and finishes; the hashing thread is this object's own.
class HashingWriter : public QIODevice {
public:
    // Starts the hashing thread; throws std::system_error when it cannot.
    explicit HashingWriter(QIODevice& file);
    // Without finish(): drops what is not hashed yet, stops the hashing
    // thread and joins it (a download that failed or was given up).
    ~HashingWriter() override;
    HashingWriter(const HashingWriter&) = delete;
    HashingWriter& operator=(const HashingWriter&) = delete;

    // Writes the last, partial block, waits until everything written is
    // hashed and returns the hash; nothing when a write to the file failed
    // (errorString() says why). Called once, after the last write.
    std::optional<Minisign::Digest> finish();

    static constexpr qsizetype kBlockBytes = 256 * 1024;
    static constexpr int kBlocks = 4;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // -1 once a write to the file has failed, and for every write after it.
    qint64 writeData(const char* data, qint64 size) override;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
    };
    enum class Ending { No, AfterQueued, Now };

    Block* takeEmpty();
    bool writeOut(Block* block);
    void stopHashing(Ending how);
    void hashQueued(); // the hashing thread

    QIODevice& m_file;
    bool m_failed = false;
    std::vector<Block> m_blocks;
    Block* m_filling = nullptr; // the writing thread's

    std::mutex m_mutex;
    std::condition_variable m_queuedOrEnding; // the hashing thread waits on it
    std::condition_variable m_emptied;        // a write waits on it for a block
    std::deque<Block*> m_queued;              // written, to hash in this order
    std::vector<Block*> m_empty;
    Ending m_ending = Ending::No;

    Minisign::FileHash m_hash; // the hashing thread's until it is joined
    std::thread m_thread;      // last: started when everything above is ready
};

} // namespace updater
