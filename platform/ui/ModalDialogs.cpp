#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace platform::ui::ModalDialogs {

namespace {

bool g_ended = false;

} // namespace

void endAll()
{
    g_ended = true;
    // Innermost first. Each closed dialog leaves the modal stack at once; its
    // exec() returns once the handler that ends the program has returned.
    // The bound only guards against a window that will not go.
    for (int closed = 0; closed < 64; ++closed) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}

bool ended()
{
    return g_ended;
}

int exec(QDialog& dialog)
{
    if (g_ended) {
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return dialog.exec();
}

void reset()
{
    g_ended = false;
}

} // namespace platform::ui::ModalDialogs
