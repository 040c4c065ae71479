#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace platform {

// The numbers of a dotted version of digits such as "1.0.8.49", white space
// around it ignored; nothing for any other text (an HTML page, an empty body).
std::optional<QList<quint64>> ParseDottedVersion(const QByteArray& text);

// True when `later` names a later version than `current`, number by number
// (1.0.8.100 is later than 1.0.8.49; a missing number counts as 0). A text
// that is not a version is never later.
bool IsNewerVersion(const QByteArray& current, const QByteArray& later);

} // namespace platform
