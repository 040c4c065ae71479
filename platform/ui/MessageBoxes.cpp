/*
 * Shows information, error and yes/no message boxes titled with the application name, unless
 * ModalDialogs has ended, in which case nothing is shown.
 */
#include "platform/ui/MessageBoxes.h"

#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::ui {

// Once the program is ending, no message waits for an answer.

void MessageBoxes::inform(QWidget* parent, const QString& text)
{
    if (ModalDialogs::ended())
        return;
    QMessageBox::information(parent, QApplication::applicationName(), text);
}

void MessageBoxes::error(QWidget* parent, const QString& text)
{
    if (ModalDialogs::ended())
        return;
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

bool MessageBoxes::confirm(QWidget* parent, const QString& title, const QString& text)
{
    if (ModalDialogs::ended())
        return false;
    // No is the default button, and ending the program gives false as well, so a confirmation only
    // ever goes ahead on an explicit Yes.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace platform::ui
