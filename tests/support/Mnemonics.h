#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// A control's text as people read it: the '&' that marks the underlined
// letter taken out, "&&" read as one '&'.
inline QString withoutMnemonic(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// The letter Alt goes with, in lower case; a null QChar where there is none.
inline QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// What is wrong with the mnemonics of one set of texts shown together (a
// window's controls, a menu's items): a text without one, or a letter two
// texts share. Empty when every text has a letter of its own.
inline QStringList mnemonicFaults(const QStringList& texts)
{
    QStringList faults;
    QHash<QChar, QString> taken;
    for (const QString& text : texts) {
        const QChar letter = mnemonicOf(text);
        if (letter.isNull())
            faults << QStringLiteral("no mnemonic: ") + text;
        else if (taken.contains(letter))
            faults << QStringLiteral("'%1' twice: %2, %3").arg(letter).arg(taken[letter], text);
        else
            taken.insert(letter, text);
    }
    return faults;
}

// The texts in `window` that take a mnemonic: its visible buttons and check
// boxes and its labels that lead to a field (not those of its dialogs).
inline QStringList controlTexts(const QWidget* window)
{
    QStringList texts;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && !button->text().isEmpty() && button->isVisibleTo(window))
            texts << button->text();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && label->buddy())
            texts << label->text();
    return texts;
}

inline QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace testsupport
