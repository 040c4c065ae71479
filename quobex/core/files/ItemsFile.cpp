#include "quobex/core/files/ItemsFile.h"

#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "quobex/core/model/TreeDisplay.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quobex::ItemsFile {

namespace {

// U+2045 'V' 'T' <version 2> ' ' U+2046, UTF-16LE.
constexpr char kSignature[12] = {'\x45', '\x20', 'V', 0, 'T', 0, '\x02', 0, ' ', 0, '\x46', '\x20'};
constexpr quint16 kFormatVersion = 2;

constexpr qint32 kNodeChunk = 1;
constexpr qint32 kBaseChunk = 2;
constexpr qint32 kCaptionChunk = 3;
constexpr qint32 kUserDataChunk = 4;

constexpr qint64 kChunkHeaderSize = 8;
constexpr qint64 kBaseBodySize = 17;
constexpr quint32 kNodeHeight = 18;
constexpr quint8 kVerticalAlignment = 50;

// Node state bits.
constexpr quint16 kInitialized = 0x0001;
constexpr quint16 kExpanded = 0x0020;
constexpr quint16 kHasChildren = 0x0040;
constexpr quint16 kVisible = 0x0080;
constexpr quint16 kSelected = 0x0100;

// Large enough that writing costs one system call per megabyte, small
// enough not to matter beside the tree itself.
constexpr qsizetype kBufferSize = 1 << 20;

// ---------------------------------------------------------------------------
// Writing

// Collects the file in a buffer and hands it to the file a megabyte at a
// time. Chunk sizes are filled in by going back: in the buffer while the
// chunk's header is still there, else at the end through the file.
class Writer {
public:
    explicit Writer(platform::SaveFile* file) : m_file(file) { m_buf.resize(file ? kBufferSize : 4096); }

    qint64 pos() const { return m_base + m_len; }

    void putBytes(const char* data, qsizetype n)
    {
        std::memcpy(room(n), data, size_t(n));
        m_len += n;
    }
    void putU8(quint8 v) { putBytes(reinterpret_cast<const char*>(&v), 1); }
    void putU16(quint16 v)
    {
        qToLittleEndian(v, room(2));
        m_len += 2;
    }
    void putU32(quint32 v)
    {
        qToLittleEndian(v, room(4));
        m_len += 4;
    }
    void putI32(qint32 v)
    {
        qToLittleEndian(v, room(4));
        m_len += 4;
    }
    // UTF-16LE code units, no count.
    void putUnits(const QString& s)
    {
        const qsizetype n = s.size();
        qToLittleEndian<quint16>(s.constData(), n, room(2 * n));
        m_len += 2 * n;
    }
    // Count of code units, then the units.
    void putString(const QString& s)
    {
        const qsizetype n = s.size();
        if (quint64(n) > std::numeric_limits<quint32>::max())
            throw platform::IoError(
                QCoreApplication::translate("ItemsFile", "A text is too long for the items file.").toStdString());
        char* to = room(4 + 2 * n);
        qToLittleEndian(quint32(n), to);
        qToLittleEndian<quint16>(s.constData(), n, to + 4);
        m_len += 4 + 2 * n;
    }

    // Writes a chunk header whose size endChunk() fills in.
    qint64 beginChunk(qint32 type)
    {
        const qint64 at = pos();
        putI32(type);
        putI32(0);
        return at;
    }
    void endChunk(qint64 header)
    {
        const qint64 size = pos() - header - kChunkHeaderSize;
        if (size > std::numeric_limits<qint32>::max())
            throw platform::IoError(
                QCoreApplication::translate("ItemsFile", "The alert tree is too large for the items file.")
                    .toStdString());
        const qint64 field = header + 4;
        if (field >= m_base)
            qToLittleEndian(qint32(size), m_buf.data() + (field - m_base));
        else
            m_pending.push_back({field, qint32(size)});
    }

    // Writes what is left and the sizes that went out before they were known.
    void finish()
    {
        flush();
        for (const Patch& patch : m_pending) {
            char bytes[4];
            qToLittleEndian(patch.value, bytes);
            m_file->seek(patch.at);
            m_file->write(bytes, 4);
        }
        m_pending.clear();
    }

    QByteArray takeBytes()
    {
        m_buf.truncate(m_len);
        return std::move(m_buf);
    }

private:
    struct Patch {
        qint64 at;
        qint32 value;
    };

    char* room(qsizetype n)
    {
        if (m_len + n > m_buf.size())
            grow(n);
        return m_buf.data() + m_len;
    }
    void grow(qsizetype n)
    {
        if (m_file) {
            flush();
            if (n <= m_buf.size())
                return;
        }
        m_buf.resize(std::max(m_buf.size() * 2, m_len + n));
    }
    void flush()
    {
        if (m_len > 0)
            m_file->write(m_buf.constData(), m_len);
        m_base += m_len;
        m_len = 0;
    }

    platform::SaveFile* m_file;
    QByteArray m_buf;
    qsizetype m_len = 0;
    qint64 m_base = 0; // file position of m_buf[0]
    std::vector<Patch> m_pending;
};

// The record's 21 slots in slot order.
void vtvCurrentAlertsSaveNode(Writer& out, const TAlertNodeData& d)
{
    for (const QString* s : {&d.Title, &d.EditorialReview, &d.DetailPageURL, &d.Keyword, &d.Localization, &d.ItemType,
                             &d.ImageURL, &d.ASIN, &d.IsNew, &d.IsRead})
        out.putString(*s);
    out.putI32(d.Reserved);
    out.putI32(d.NewCount);
    out.putI32(d.UnreadCount);
    // Where a product came from is kept in its ReviewOffers slot.
    const QString& reviewOffers = d.Origin == ProductOrigin::Creators ? kFromCurrentApi : d.ReviewOffers;
    for (const QString* s :
         {&d.ProductDetails, &d.Offers, &reviewOffers, &d.Tracks, &d.RatingImageURL, &d.ListPrice, &d.ByLine, &d.Price})
        out.putString(*s);
}

void writeBaseBody(Writer& out, const AlertNode& node)
{
    quint16 states = kInitialized | kVisible;
    if (node.expanded)
        states |= kExpanded;
    if (node.childCount() > 0)
        states |= kHasChildren;
    if (node.selected)
        states |= kSelected;
    out.putU32(quint32(node.childCount()));
    out.putU32(kNodeHeight);
    out.putU16(states);
    out.putU8(kVerticalAlignment);
    out.putU8(0); // check state
    out.putU8(0); // check type
    out.putU32(0);
}

void writeTree(Writer& out, const AlertTree& tree)
{
    out.putBytes(kSignature, sizeof kSignature);
    const AlertNode* root = tree.root();
    out.putU32(quint32(root->childCount()));

    // Depth-first without recursion: a node's chunk closes once all of its
    // children's chunks are written.
    struct Open {
        const AlertNode* node;
        AlertNode::Level level;
        int nextChild;
        qint64 nodeChunk;
        qint64 baseChunk;
    };
    std::vector<Open> stack;
    auto open = [&](const AlertNode* node) {
        const auto level = AlertNode::Level(std::min<size_t>(stack.size() + 1, AlertNode::Item));
        const qint64 nodeChunk = out.beginChunk(kNodeChunk);
        const qint64 baseChunk = out.beginChunk(kBaseChunk);
        writeBaseBody(out, *node);
        stack.push_back({node, level, 0, nodeChunk, baseChunk});
    };

    for (int group = 0; group < root->childCount(); ++group) {
        open(root->child(group));
        while (!stack.empty()) {
            Open& top = stack.back();
            if (top.nextChild < top.node->childCount()) {
                open(top.node->child(top.nextChild++));
                continue;
            }
            out.endChunk(top.baseChunk);
            const qint64 record = out.beginChunk(kUserDataChunk);
            vtvCurrentAlertsSaveNode(out, top.node->data);
            out.endChunk(record);
            const QString caption = TreeDisplay::text(top.node->data, top.level);
            if (!caption.isEmpty()) {
                const qint64 chunk = out.beginChunk(kCaptionChunk);
                out.putUnits(caption);
                out.endChunk(chunk);
            }
            out.endChunk(top.nodeChunk);
            stack.pop_back();
        }
    }
}

// ---------------------------------------------------------------------------
// Reading

// The file's bytes are read in pieces of 64 KB, each into a block laid out
// as a QString's allocation (a record that begins in one piece and ends in
// another is gathered in a block of its own), and the long texts of the
// records stay where they were read: each is a QString of its own that
// points into its block, ends in the NUL every QString has and holds a
// reference to the block. A block goes with the last of its texts, so the
// long texts of a deleted node give their memory back once those of the
// dozen records around it have gone too. Copying every text out of a read
// buffer into an allocation of its own took most of the time a load took.
using Block = QTypedArrayData<char16_t>;

// A block that texts are being made in: one of the file's blocks or an arena
// of short texts. It is made holding a large stock of references, and each
// of its texts takes one from the stock without an atomic operation (the
// score or so of atomic increments a record took were a third of the time
// its decoding took); what is left of the stock goes back when the block is
// let go. Until then no text dropped on the way can free the block.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    TextBlock(TextBlock&& other) noexcept
        : m_block(std::exchange(other.m_block, nullptr)), m_lent(std::exchange(other.m_lent, 0))
    {
    }
    TextBlock& operator=(TextBlock&& other) noexcept
    {
        release();
        m_block = std::exchange(other.m_block, nullptr);
        m_lent = std::exchange(other.m_lent, 0);
        return *this;
    }
    ~TextBlock() { release(); }

    // A new block of `units` code units (and a NUL), after letting go of the
    // one held.
    char16_t* allocate(qsizetype units)
    {
        release();
        auto [block, data] = Block::allocate(units);
        Q_CHECK_PTR(block);
        block->ref_.storeRelaxed(1 + kStock); // no one else knows of it yet
        m_block = block;
        m_lent = 0;
        return data;
    }

    // A text of the `count` units at `units`, which lie in the block and are
    // followed by a NUL.
    QString lend(char16_t* units, qsizetype count)
    {
        if (m_lent == kStock) {
            m_block->ref_.fetchAndAddRelaxed(kStock);
            m_lent = 0;
        }
        ++m_lent;
        return QString(QStringPrivate(m_block, units, count));
    }

    void release()
    {
        if (!m_block)
            return;
        const int unused = 1 + kStock - m_lent; // the stock left and the block's own reference
        if (m_block->ref_.fetchAndSubOrdered(unused) == unused)
            Block::deallocate(m_block);
        m_block = nullptr;
        m_lent = 0;
    }

private:
    static constexpr int kStock = 1 << 30;

    Block* m_block = nullptr;
    int m_lent = 0; // references taken from the stock
};

// A piece of the file's bytes: `len` bytes at `data`, which lie in `block`.
struct Piece {
    TextBlock block;
    char* data = nullptr;
    qsizetype len = 0;
};

// Below the size from which the C library serves an allocation with memory
// of its own from the system (128 KB for glibc), which would come fresh,
// page by page, for every block of every load.
constexpr qint64 kPieceBytes = 64 * 1024 - 64;

// Reads `size` bytes from a device or from memory, a piece at a time.
class Source {
public:
    Source(QIODevice& device, qint64 size) : m_device(&device), m_size(size) {}
    Source(const char* bytes, qint64 size) : m_bytes(bytes), m_size(size) {}

    // Bytes left to read.
    qint64 left() const { return m_size - m_pos; }

    // Reads the next min(kPieceBytes, left()) bytes to `to`; false when a
    // read fails.
    bool read(char* to)
    {
        const qint64 want = std::min(kPieceBytes, left());
        if (m_device) {
            for (qint64 got = 0; got < want;) {
                const qint64 read = m_device->read(to + got, want - got);
                if (read <= 0)
                    return false;
                got += read;
            }
        } else {
            std::memcpy(to, m_bytes + m_pos, size_t(want));
        }
        m_pos += want;
        return true;
    }

private:
    QIODevice* m_device = nullptr;
    const char* m_bytes = nullptr;
    const qint64 m_size;
    qint64 m_pos = 0;
};

// The pieces of a file, in order.
class PieceStream {
public:
    virtual ~PieceStream() = default;
    // Puts the next piece into `piece`, letting go of what it held; false
    // when a read fails or no bytes are left.
    virtual bool next(Piece& piece) = 0;
};

// Each piece read when it is asked for.
class ReadOnDemand final : public PieceStream {
public:
    explicit ReadOnDemand(Source& source) : m_source(source) {}

    bool next(Piece& piece) override
    {
        const qint64 len = std::min(kPieceBytes, m_source.left());
        if (len == 0)
            return false;
        piece.data = reinterpret_cast<char*>(piece.block.allocate(qsizetype((len + 1) / 2)));
        piece.len = qsizetype(len);
        return m_source.read(piece.data);
    }

private:
    Source& m_source;
};

// Reads on a thread of its own, a few pieces ahead of the loader, which
// decodes one piece while the next are read: reading and decoding take
// about as long as each other. When the loader finds no piece read and the
// thread is not reading (it may be waiting for a processor that others
// use), the loader reads the next piece itself, so a busy machine costs
// little more than reading on one thread. The loader's thread allocates
// every block, as every other allocation of the tree, so that the memory
// comes from its own pool and a load reuses what the last one gave back.
class ReadAhead final : public PieceStream {
public:
    explicit ReadAhead(Source& source) : m_source(source)
    {
        for (Piece& slot : m_slots)
            allocate(slot);
        m_empty = kAhead;
        m_thread = std::thread([this] { run(); });
    }
    ~ReadAhead() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    bool next(Piece& piece) override
    {
        std::unique_lock lock(m_mutex);
        while (m_full == 0) {
            if (m_ended) {
                if (m_exception)
                    std::rethrow_exception(std::exchange(m_exception, nullptr));
                return false;
            }
            if (m_reading || m_empty == 0)
                m_changed.wait(lock);
            else
                readSome(lock);
        }
        Piece& slot = m_slots[size_t(m_first)];
        m_first = (m_first + 1) % kAhead;
        --m_full;
        lock.unlock();
        piece = std::move(slot);
        // The slot now follows the empty ones; no one reads into it before
        // it is counted among them.
        allocate(slot);
        lock.lock();
        // The reading thread waits for room for a whole batch.
        const bool room = ++m_empty == kBatch;
        lock.unlock();
        if (room)
            m_changed.notify_all();
        return true;
    }

private:
    static constexpr int kAhead = 16;
    static constexpr int kBatch = 4;

    static void allocate(Piece& slot)
    {
        slot.data = reinterpret_cast<char*>(slot.block.allocate(qsizetype((kPieceBytes + 1) / 2)));
        slot.len = 0;
    }

    // Reads the next pieces into the first empty slots, up to kBatch of
    // them, with `lock` held on entry and on return but not while reading.
    // Only one thread reads at a time, and only while a slot is empty and
    // the end was not reached. Handing pieces over a few at a time keeps the
    // two threads from taking turns at every piece where they share one
    // processor.
    void readSome(std::unique_lock<std::mutex>& lock)
    {
        const int first = m_first + m_full;
        const int count = std::min(kBatch, m_empty);
        m_reading = true;
        lock.unlock();
        int read = 0;
        bool failed = false;
        std::exception_ptr exception;
        try {
            for (; read < count && m_source.left() > 0; ++read) {
                Piece& slot = m_slots[size_t((first + read) % kAhead)];
                slot.len = qsizetype(std::min(kPieceBytes, m_source.left()));
                if (!m_source.read(slot.data)) {
                    failed = true;
                    break;
                }
            }
        } catch (...) {
            exception = std::current_exception();
        }
        lock.lock();
        m_reading = false;
        m_full += read;
        m_empty -= read;
        if (failed || exception || m_source.left() == 0) {
            m_ended = true;
            m_exception = exception;
        }
        m_changed.notify_all();
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_stop || m_ended || (!m_reading && m_empty >= kBatch); });
            if (m_stop || m_ended)
                return;
            readSome(lock);
        }
    }

    Source& m_source;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // From m_first on, round: m_full pieces read, then m_empty blocks to
    // read into, then the piece the loader took last.
    std::array<Piece, kAhead> m_slots;
    int m_first = 0;
    int m_full = 0;
    int m_empty = 0;
    bool m_reading = false; // into the first empty slot
    bool m_ended = false;   // nothing more will be read
    bool m_stop = false;
    std::exception_ptr m_exception;
    std::thread m_thread;
};

// Sequential reads, never past the end of the bytes. Nothing is allocated
// for a length before it is checked against the bytes that are really there.
class Reader {
public:
    Reader(PieceStream& pieces, qint64 size) : m_pieces(pieces), m_end(size) {}

    qint64 pos() const { return m_pos + m_off; }
    qint64 size() const { return m_end; }

    // The next `n` bytes, all in block(), or null when there are fewer. Until
    // the next call they are the caller's to change.
    char* take(qint64 n)
    {
        if (m_cur.len - m_off >= n) {
            char* p = m_cur.data + m_off;
            m_off += qsizetype(n);
            return p;
        }
        return takeSlow(n);
    }

    // The block the bytes of the last take() lie in; every text made from
    // them takes a reference to it.
    TextBlock& block() { return m_cur.block; }

    bool seek(qint64 target)
    {
        if (target < pos() || target > m_end)
            return false;
        qint64 skip = target - pos();
        while (skip > m_cur.len - m_off) {
            skip -= m_cur.len - m_off;
            if (!nextPiece())
                return false;
        }
        m_off += qsizetype(skip);
        return true;
    }

private:
    bool nextPiece()
    {
        m_pos += m_cur.len;
        m_off = 0;
        if (m_pending.len > 0) {
            m_cur = std::move(m_pending);
            m_pending = Piece();
            return true;
        }
        return m_pieces.next(m_cur);
    }

    char* takeSlow(qint64 n)
    {
        const qint64 at = pos();
        if (n > m_end - at)
            return nullptr;
        if (m_off == m_cur.len) {
            if (!nextPiece())
                return nullptr;
            if (m_cur.len >= n) {
                m_off = qsizetype(n);
                return m_cur.data;
            }
        }
        // Bytes that begin in this piece and end in a later one are gathered
        // in a block of their own.
        Piece bridge;
        bridge.data = reinterpret_cast<char*>(bridge.block.allocate(qsizetype((n + 1) / 2)));
        bridge.len = qsizetype(n);
        qint64 got = 0;
        for (;;) {
            const qsizetype part = qsizetype(std::min<qint64>(n - got, m_cur.len - m_off));
            std::memcpy(bridge.data + got, m_cur.data + m_off, size_t(part));
            got += part;
            m_off += part;
            if (got == n)
                break;
            if (!nextPiece())
                return nullptr;
        }
        // What is left of the last piece comes after the bridge.
        Piece rest = std::move(m_cur);
        rest.data += m_off;
        rest.len -= m_off;
        m_pending = std::move(rest);
        m_cur = std::move(bridge);
        m_pos = at;
        m_off = qsizetype(n);
        return m_cur.data;
    }

    PieceStream& m_pieces;
    const qint64 m_end;
    Piece m_cur;
    Piece m_pending; // the bytes that follow a bridge
    qsizetype m_off = 0;
    qint64 m_pos = 0; // position of m_cur.data[0]
};

quint16 u16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 i32(const char* p)
{
    return qFromLittleEndian<qint32>(p);
}

// Long texts (titles, reviews, page fragments) hardly ever repeat.
constexpr qint64 kShareableUnits = 40;

// A record has 18 texts and 3 counts.
constexpr size_t kTextSlotCount = 18;

// Where the short texts of a load go (the long ones stay in their blocks).
// One that the previous record has in the same slot shares that record's
// string: siblings repeat most of theirs (keyword, localization, item type,
// flags, prices). Others (ASINs, bylines) are copied to an arena shared by
// many records, a few kilobytes that go with the last of their texts. Short
// texts are the ones other lists keep copies of after their node is gone
// (the seen items keep ASINs), and such a copy should keep no block alive.
class ShortTexts {
public:
    // The text of `count` UTF-16LE units at `units` in slot `slot`,
    // 0 < count <= kShareableUnits.
    QString text(size_t slot, const char* units, qsizetype count)
    {
        Recent& last = m_recent[slot];
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (last.count == count && std::memcmp(last.units, units, size_t(2 * count)) == 0)
            return m_arena.lend(last.units, count);
#endif
        if (m_free < count + 1)
            newArena();
        last = {put(units, count), count};
        return m_arena.lend(last.units, count);
    }

private:
    // Room for the short texts of about a hundred records.
    static constexpr qsizetype kArenaUnits = 4096;
    static_assert(kArenaUnits >= kTextSlotCount * (kShareableUnits + 1) * 2);

    // A text of the record read last, in the arena.
    struct Recent {
        char16_t* units = nullptr;
        qsizetype count = 0;
    };

    char16_t* put(const char* units, qsizetype count)
    {
        char16_t* text = m_next;
        qFromLittleEndian<quint16>(units, count, text);
        text[count] = u'\0';
        m_next += count + 1;
        m_free -= count + 1;
        return text;
    }

    // The texts of the record read last move along to the new arena, so
    // that the next record can share them.
    void newArena()
    {
        TextBlock arena;
        char16_t* const start = arena.allocate(kArenaUnits);
        char16_t* to = start;
        for (Recent& r : m_recent) {
            if (r.count > 0) {
                std::memcpy(to, r.units, size_t(2 * (r.count + 1)));
                r.units = to;
                to += r.count + 1;
            }
        }
        m_arena = std::move(arena);
        m_next = to;
        m_free = kArenaUnits - (to - start);
    }

    std::array<Recent, kTextSlotCount> m_recent;
    TextBlock m_arena;
    char16_t* m_next = nullptr; // the first free unit
    qsizetype m_free = 0;
};

// The record's text slots in slot order; the three counts come between the
// tenth and the eleventh.
constexpr std::array<QString TAlertNodeData::*, kTextSlotCount> kTextSlots = {
    &TAlertNodeData::Title,          &TAlertNodeData::EditorialReview,
    &TAlertNodeData::DetailPageURL,  &TAlertNodeData::Keyword,
    &TAlertNodeData::Localization,   &TAlertNodeData::ItemType,
    &TAlertNodeData::ImageURL,       &TAlertNodeData::ASIN,
    &TAlertNodeData::IsNew,          &TAlertNodeData::IsRead,
    &TAlertNodeData::ProductDetails, &TAlertNodeData::Offers,
    &TAlertNodeData::ReviewOffers,   &TAlertNodeData::Tracks,
    &TAlertNodeData::RatingImageURL, &TAlertNodeData::ListPrice,
    &TAlertNodeData::ByLine,         &TAlertNodeData::Price,
};
constexpr size_t kTextsBeforeCounts = 10;

// Reads the record's slots from the `size` bytes of its chunk at `p`, which
// lie in `block`; every byte of the record must lie inside them.
bool vtvCurrentAlertsLoadNode(char* p, qint64 size, TextBlock& block, TAlertNodeData& d, ShortTexts& texts)
{
    const char* const end = p + size;

    // A long text stays in the block. At an even address it stays where it
    // is, and the first bytes of the slot after it, once read, take its NUL.
    // At an odd address, or in the last slot, it is moved back over its own
    // count, which has been read, by 3 bytes or by 2.
    struct {
        QString* value = nullptr;
        char16_t* units;
        qsizetype count;
    } waiting;
    auto finish = [&](QString& value, char16_t* units, qsizetype count) {
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
        qFromLittleEndian<quint16>(units, count, units);
#endif
        units[count] = u'\0';
        value = block.lend(units, count);
    };

    for (size_t slot = 0; slot < kTextSlots.size(); ++slot) {
        if (slot == kTextsBeforeCounts) {
            if (end - p < 12)
                return false;
            d.Reserved = i32(p);
            d.NewCount = i32(p + 4);
            d.UnreadCount = i32(p + 8);
            p += 12;
        }
        if (end - p < 4)
            return false;
        const qint64 count = u32(p);
        p += 4;
        if (waiting.value) {
            finish(*waiting.value, waiting.units, waiting.count);
            waiting.value = nullptr;
        }
        if (2 * count > end - p)
            return false;
        char* const units = p;
        p += 2 * count;
        QString& value = d.*kTextSlots[slot];

        if (count > kShareableUnits) {
            const bool odd = reinterpret_cast<quintptr>(units) & 1;
            if (!odd && slot + 1 < kTextSlots.size()) {
                waiting = {&value, reinterpret_cast<char16_t*>(units), qsizetype(count)};
                continue;
            }
            char* const to = units - (odd ? 3 : 2);
            std::memmove(to, units, size_t(2 * count));
            finish(value, reinterpret_cast<char16_t*>(to), qsizetype(count));
            continue;
        }
        if (count == 0) {
            value.clear();
            continue;
        }
        value = texts.text(slot, units, qsizetype(count));
    }
    if (d.ReviewOffers == kFromCurrentApi) {
        d.Origin = ProductOrigin::Creators;
        d.ReviewOffers.clear();
    }
    return true; // loaded nodes start collapsed
}

// A node chunk being read.
struct OpenNode {
    AlertNode* node;
    qint64 end;             // of the node chunk
    qint64 baseEnd;         // of its base chunk, -1 before one was read
    quint32 childrenToRead; // declared children not read yet
};

struct ChunkHeader {
    qint32 type;
    qint64 end;
};

// A chunk header whose chunk ends no later than `limit`.
bool readHeader(Reader& in, qint64 limit, ChunkHeader& header)
{
    if (limit - in.pos() < kChunkHeaderSize)
        return false;
    const char* p = in.take(kChunkHeaderSize);
    if (!p)
        return false;
    const qint32 size = i32(p + 4);
    if (size < 0 || size > limit - in.pos())
        return false;
    header = {i32(p), in.pos() + size};
    return true;
}

bool openNode(Reader& in, AlertTree& tree, AlertNode* parent, qint64 limit, std::vector<OpenNode>& stack)
{
    ChunkHeader header;
    if (!readHeader(in, limit, header) || header.type != kNodeChunk)
        return false;
    stack.push_back({tree.AddChild(parent), header.end, -1, 0});
    return true;
}

// One top-level node chunk with everything below it. Nesting is kept on an
// explicit stack, so no file can exhaust the call stack; every level costs
// the file at least one chunk header.
bool readNode(Reader& in, AlertTree& tree, AlertNode* parent, qint64 limit, ShortTexts& texts)
{
    std::vector<OpenNode> stack;
    if (!openNode(in, tree, parent, limit, stack))
        return false;
    while (!stack.empty()) {
        OpenNode& top = stack.back();
        if (top.childrenToRead > 0) {
            --top.childrenToRead;
            // The declared children must lie inside the base chunk.
            if (!openNode(in, tree, top.node, top.baseEnd, stack))
                return false;
            continue;
        }
        const qint64 at = in.pos();
        if (at == top.end) {
            stack.pop_back();
            continue;
        }
        // Chunks after the declared children but inside the base chunk (further
        // children) must end inside it; after it, inside the node chunk.
        const qint64 chunkLimit = at < top.baseEnd ? top.baseEnd : top.end;
        ChunkHeader chunk;
        if (!readHeader(in, chunkLimit, chunk))
            return false;
        switch (chunk.type) {
        case kBaseChunk: {
            if (chunk.end - in.pos() < kBaseBodySize)
                return false;
            const char* body = in.take(kBaseBodySize);
            if (!body)
                return false;
            top.childrenToRead = u32(body);
            // Loaded nodes are collapsed and unselected, whatever was saved.
            top.node->visible = (u16(body + 8) & kVisible) != 0;
            top.baseEnd = chunk.end;
            break;
        }
        case kUserDataChunk: {
            // The whole chunk at once, so the record is read from memory.
            const qint64 size = chunk.end - in.pos();
            char* record = size > 0 ? in.take(size) : nullptr;
            if (size > 0 && (!record || !vtvCurrentAlertsLoadNode(record, size, in.block(), top.node->data, texts)))
                return false;
            break;
        }
        default:
            // The caption is derived from the record; other chunks (further
            // children among them) are not ours to read.
            if (!in.seek(chunk.end))
                return false;
            break;
        }
    }
    return true;
}

bool readTree(Reader& in, AlertTree& into)
{
    const char* signature = in.take(sizeof kSignature);
    if (!signature)
        return false;
    // The unit after the version is not looked at.
    if (u16(signature) != 0x2045 || u16(signature + 2) != u'V' || u16(signature + 4) != u'T' ||
        u16(signature + 10) != 0x2046)
        return false;
    if (u16(signature + 6) != kFormatVersion)
        return false;
    const char* count = in.take(4);
    if (!count)
        return false;
    // A file that ends between two top-level nodes holds the nodes before.
    ShortTexts texts;
    for (quint32 left = u32(count); left > 0 && in.pos() < in.size(); --left) {
        if (!readNode(in, into, into.root(), in.size(), texts))
            return false;
    }
    return true;
}

} // namespace

void save(const AlertTree& tree, const QString& path)
{
    platform::SaveFile file(path);
    Writer out(&file);
    writeTree(out, tree);
    out.finish();
    file.commit();
}

QByteArray encode(const AlertTree& tree)
{
    Writer out(nullptr);
    writeTree(out, tree);
    return out.takeBytes();
}

bool read(QIODevice& device, AlertTree& into)
{
    const qint64 size = device.size();
    Source source(device, size);
    std::optional<ReadAhead> ahead;
    try {
        ahead.emplace(source);
    } catch (const std::system_error&) {
        // No thread to be had: read each piece when it is needed.
    }
    ReadOnDemand onDemand(source);
    Reader in(ahead ? static_cast<PieceStream&>(*ahead) : onDemand, size);
    return readTree(in, into);
}

bool decode(const QByteArray& bytes, AlertTree& into)
{
    Source source(bytes.constData(), bytes.size());
    ReadOnDemand pieces(source);
    Reader in(pieces, bytes.size());
    return readTree(in, into);
}

LoadResult load(const QString& path, AlertTree& tree)
{
    QFile file(path);
    if (!file.exists())
        return LoadResult::Missing;
    // Emptied first, so the old tree and the new one never both take memory.
    tree.Clear();
    AlertTree loaded;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !read(file, loaded))
        return LoadResult::Malformed;
    tree.TakeContentOf(loaded);
    return LoadResult::Loaded;
}

QString moveAside(const QString& path, const QDateTime& when)
{
    const QString base = path + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    QFile file(path);
    if (!file.rename(aside))
        throw platform::IoError(
            QCoreApplication::translate("ItemsFile", "Cannot move the unreadable file \"%1\" aside to \"%2\". %3")
                .arg(path, aside, file.errorString())
                .toStdString());
    return aside;
}

} // namespace quobex::ItemsFile
