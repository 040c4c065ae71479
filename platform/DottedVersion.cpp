/*
 * Reads versions made only of dotted digits and compares two of them number by number;
 * IsNewerVersion answers false whenever either text fails to parse.
 */
#include "platform/DottedVersion.h"

#include <algorithm>

namespace platform {

std::optional<QList<quint64>> ParseDottedVersion(const QByteArray& text)
{
    const QByteArray version = text.trimmed();
    if (version.isEmpty())
        return std::nullopt;
    QList<quint64> numbers;
    for (const QByteArray& part : version.split('.')) {
        // Digits only: no sign, no space inside, and short enough to never overflow.
        if (part.isEmpty() || part.size() > 18)
            return std::nullopt;
        quint64 value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + quint64(c - '0');
        }
        numbers.append(value);
    }
    return numbers;
}

bool IsNewerVersion(const QByteArray& current, const QByteArray& later)
{
    const std::optional<QList<quint64>> mine = ParseDottedVersion(current);
    const std::optional<QList<quint64>> theirs = ParseDottedVersion(later);
    if (!mine || !theirs)
        return false;
    // The shorter list counts as padded with zeros: "1.0" against "1.0.0" is equal and gives
    // false.
    const qsizetype count = std::max(mine->size(), theirs->size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 a = i < mine->size() ? mine->at(i) : 0;
        const quint64 b = i < theirs->size() ? theirs->at(i) : 0;
        if (a != b)
            return a < b;
    }
    return false;
}

} // namespace platform
