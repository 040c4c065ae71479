#pragma once

#include "platform/ui/MessageBoxes.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// Records message boxes instead of showing them; questions get `answer`.
// With `show`, each is also shown as the program shows it, and a question
// gets the answer given in its box.
class RecordingMessages : public platform::ui::MessageBoxes {
public:
    void inform(QWidget* parent, const QString& text) override
    {
        informed.append(text);
        if (show)
            MessageBoxes::inform(parent, text);
    }
    void error(QWidget* parent, const QString& text) override
    {
        errors.append(text);
        if (whileError)
            whileError();
        if (show)
            MessageBoxes::error(parent, text);
    }
    bool confirm(QWidget* parent, const QString& title, const QString& text) override
    {
        questions.append(title + QLatin1Char('|') + text);
        if (whileAsking)
            whileAsking();
        if (show)
            return MessageBoxes::confirm(parent, title, text);
        return answer;
    }

    QStringList informed;
    QStringList errors;
    QStringList questions;
    bool answer = false;
    bool show = false;
    // Runs while a question is open, as events the user's answer waits for.
    std::function<void()> whileAsking;
    // Runs while an error's box is open.
    std::function<void()> whileError;
};

} // namespace testsupport
