#pragma once

class QDialog;

namespace platform::ui {

// The program's end as far as its dialogs go. A modal dialog holds whoever
// opened it until someone answers; while the program ends nobody will, and
// the end would wait behind it. endAll() closes every modal dialog and message
// box open now, as if cancelled, and from then on none that opens waits for
// an answer: exec() rejects it at once and the message boxes return as if
// cancelled.
namespace ModalDialogs {

void endAll();
bool ended();
// Runs `dialog` modally, or rejects it at once once the dialogs have ended.
int exec(QDialog& dialog);
// Dialogs wait again: for tests that run the program more than once.
void reset();

} // namespace ModalDialogs
} // namespace platform::ui
