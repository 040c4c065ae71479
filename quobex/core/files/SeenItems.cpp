/*
 * Keeps, per AlertKey, the ASINs newest first along with a set of the same ASINs for lookups; each
 * change keeps both in step and sets m_modified. see() puts a sighting in front, while append(),
 * used by absorb() and loading, only adds behind and never past kPerAlert. The file is a header
 * line, then for each alert an alert record followed by its item records, read back through
 * RecordLines.
 */
#include "quobex/core/files/SeenItems.h"

#include "platform/SaveFile.h"
#include "quobex/core/files/RecordLines.h"

#include <algorithm>
#include <tuple>

namespace quobex {

namespace {

const QString kAlertRecord = QStringLiteral("alert");
const QString kItemRecord = QStringLiteral("item");

} // namespace

bool SeenItems::contains(const AlertKey& alert, const QString& asin) const
{
    const auto it = m_lists.constFind(alert);
    return it != m_lists.constEnd() && it->members.contains(asin);
}

void SeenItems::see(const AlertKey& alert, const QString& asin)
{
    List& list = m_lists[alert];
    // Already the newest: nothing moves, and the list does not count as modified.
    if (!list.newestFirst.isEmpty() && list.newestFirst.first() == asin)
        return;
    if (list.members.contains(asin))
        list.newestFirst.removeOne(asin);
    else
        list.members.insert(asin);
    list.newestFirst.prepend(asin);
    // A full list of 1000 that takes a new ASIN grows to 1001, and its oldest entry leaves both
    // the list and the set.
    while (list.newestFirst.size() > kPerAlert)
        list.members.remove(list.newestFirst.takeLast());
    m_modified = true;
}

void SeenItems::append(List& list, const QString& asin)
{
    if (list.newestFirst.size() >= kPerAlert || list.members.contains(asin))
        return;
    list.members.insert(asin);
    list.newestFirst.append(asin);
    m_modified = true;
}

bool SeenItems::absorb(const AlertTree& tree)
{
    const bool before = m_modified;
    // Cleared so this call's own changes can be told apart, then joined with the earlier state at
    // the end.
    m_modified = false;
    const AlertNode* root = tree.root();
    for (int g = 0; g < root->childCount(); ++g) {
        const AlertNode* group = root->child(g);
        for (int a = 0; a < group->childCount(); ++a) {
            const AlertNode* alert = group->child(a);
            // Skipping an alert without products keeps absorb() from creating an empty list for
            // it.
            if (alert->childCount() == 0)
                continue;
            List& list = m_lists[AlertKey::of(*alert)];
            for (int i = 0; i < alert->childCount(); ++i)
                append(list, alert->child(i)->data.ASIN);
        }
    }
    const bool changed = m_modified;
    m_modified = before || changed;
    return changed;
}

bool SeenItems::forget(const AlertKey& alert)
{
    if (!m_lists.remove(alert))
        return false;
    m_modified = true;
    return true;
}

QStringList SeenItems::list(const AlertKey& alert) const
{
    return m_lists.value(alert).newestFirst;
}

QByteArray SeenItems::serialize() const
{
    // Alerts in a fixed order, so the same lists always make the same file.
    QList<AlertKey> keys = m_lists.keys();
    std::sort(keys.begin(), keys.end(), [](const AlertKey& a, const AlertKey& b) {
        return std::tie(a.group, a.keyword, a.localization) < std::tie(b.group, b.keyword, b.localization);
    });
    QByteArray out = kHeader + '\n';
    for (const AlertKey& key : keys) {
        const List& list = m_lists[key];
        // An alert without items writes no records, so it reads back as having no list.
        if (list.newestFirst.isEmpty())
            continue;
        out += RecordLines::line({kAlertRecord, key.group, key.keyword, key.localization});
        for (const QString& asin : list.newestFirst)
            out += RecordLines::line({kItemRecord, asin});
    }
    return out;
}

SeenItems SeenItems::fromRecords(const QList<QStringList>& records)
{
    SeenItems seen;
    List* current = nullptr;
    for (const QStringList& record : records) {
        // Each item record belongs to the alert record above it; items before any alert record and
        // records with another field count are skipped.
        if (record.size() == 4 && record.at(0) == kAlertRecord) {
            current = &seen.m_lists[{record.at(1), record.at(2), record.at(3)}];
        } else if (record.size() == 2 && record.at(0) == kItemRecord && current) {
            seen.append(*current, record.at(1));
        }
    }
    seen.m_modified = false;
    return seen;
}

SeenItems SeenItems::parse(const QByteArray& text)
{
    return fromRecords(RecordLines::parse(text, kHeader));
}

SeenItems SeenItems::load(const QString& path)
{
    return fromRecords(RecordLines::load(path, kHeader));
}

void SeenItems::save(const QString& path)
{
    platform::SaveFile::write(path, serialize());
    // Cleared only after the write returns; when it throws, the lists still count as modified.
    m_modified = false;
}

} // namespace quobex
