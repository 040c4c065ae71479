#pragma once

#include <QList>
#include <QString>

namespace quobex {

// The problems the user has been told of, by their kind and subject (and a
// kind's own detail, such as how a file failed), so the same one is not told
// after every fetch. What a problem says is for people and is never compared.
class ToldProblems {
public:
    enum class Kind {
        AccountValue,    // subject: the credential's region or the store's tag
        IndexUnreadable, // subject: the latest-alert index file
        PriceFile,       // subject: the price history; detail: how it failed
    };

    // True when the problem has not been told yet; from now on it has been.
    bool tell(Kind kind, const QString& subject, int detail = 0)
    {
        const Entry entry{kind, subject, detail};
        if (m_told.contains(entry))
            return false;
        m_told.append(entry);
        return true;
    }
    // Every problem of `kind` may be told again.
    void clear(Kind kind)
    {
        m_told.removeIf([kind](const Entry& e) { return e.kind == kind; });
    }

private:
    struct Entry {
        Kind kind;
        QString subject;
        int detail = 0;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> m_told;
};

} // namespace quobex
