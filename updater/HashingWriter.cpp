/*
 * Writes a download through to a file in fixed blocks and hashes each written block on a second
 * thread. The writing thread fills a block, writes it to the file and queues it. The hashing
 * thread hashes queued blocks in order and returns them to the empty list, which a write waits on
 * when every block is queued. One mutex guards both lists and the ending, and finish() or the
 * destructor joins the thread before m_hash is read.
 */
#include "updater/HashingWriter.h"

#include <cstring>
#include <utility>

namespace updater {

HashingWriter::HashingWriter(QIODevice& file) : m_file(file), m_blocks(kBlocks)
{
    for (Block& block : m_blocks) {
        // Left uninitialized: writeData copies in every byte before it is used, and size counts
        // how many there are.
        block.bytes = std::make_unique_for_overwrite<char[]>(size_t(kBlockBytes));
        m_empty.push_back(&block);
    }
    // Opened write-only so that QIODevice::write reaches writeData.
    open(QIODevice::WriteOnly);
    // Started last, because the thread reads the block lists and the ending set up above.
    m_thread = std::thread([this] { hashQueued(); });
}

HashingWriter::~HashingWriter()
{
    stopHashing(Ending::Now);
}

qint64 HashingWriter::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < size) {
        if (!m_filling)
            m_filling = takeEmpty();
        // Copies only what fits. With 100 KiB to write and 200 KiB already in a 256 KiB block, 56
        // KiB fill it and the rest goes into the next block.
        const qsizetype piece = qsizetype(qMin<qint64>(size - done, kBlockBytes - m_filling->size));
        std::memcpy(m_filling->bytes.get() + m_filling->size, data + done, size_t(piece));
        m_filling->size += piece;
        done += piece;
        if (m_filling->size == kBlockBytes && !writeOut(std::exchange(m_filling, nullptr)))
            return -1;
    }
    return size;
}

std::optional<Minisign::Digest> HashingWriter::finish()
{
    if (!m_failed && m_filling && m_filling->size > 0)
        writeOut(std::exchange(m_filling, nullptr));
    // After a failed write the queued blocks need no hash, so the thread stops at once.
    stopHashing(m_failed ? Ending::Now : Ending::AfterQueued);
    if (m_failed)
        return std::nullopt;
    return m_hash.digest(); // the thread has ended: its hash is ours now
}

HashingWriter::Block* HashingWriter::takeEmpty()
{
    std::unique_lock lock(m_mutex);
    // The hashing thread runs until finish() or the destructor, which this
    // thread calls: it empties a block in the meantime.
    m_emptied.wait(lock, [this] { return !m_empty.empty(); });
    Block* block = m_empty.back();
    m_empty.pop_back();
    return block;
}

// Writes a block to the file and queues it for the hash; only bytes that
// are in the file are hashed.
bool HashingWriter::writeOut(Block* block)
{
    if (m_file.write(block->bytes.get(), block->size) != block->size) {
        m_failed = true;
        setErrorString(m_file.errorString());
        return false;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_queued.push_back(block);
    }
    m_queuedOrEnding.notify_one();
    return true;
}

void HashingWriter::stopHashing(Ending how)
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_ending = how;
    }
    m_queuedOrEnding.notify_one();
    m_thread.join();
}

void HashingWriter::hashQueued()
{
    for (;;) {
        Block* block = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_queuedOrEnding.wait(lock, [this] { return !m_queued.empty() || m_ending != Ending::No; });
            // With AfterQueued this only returns once the queue is empty; Now returns even with
            // blocks left.
            if (m_ending == Ending::Now || m_queued.empty())
                return;
            block = m_queued.front();
            m_queued.pop_front();
        }
        m_hash.add(block->bytes.get(), block->size);
        {
            const std::lock_guard lock(m_mutex);
            block->size = 0;
            m_empty.push_back(block);
        }
        m_emptied.notify_one();
    }
}

} // namespace updater
