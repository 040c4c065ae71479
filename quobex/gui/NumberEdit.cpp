/*
 * A whole-number field built on QAbstractSpinBox whose only state beside the two bounds is the
 * line edit's text. value() parses that text on every call, and boundedValue() clamps the result,
 * so a typed number may sit outside the range until normalize() runs when the field loses the
 * focus. keyPressEvent and validate both refuse anything but ASCII digits, so a minus sign cannot
 * be typed. The size hint is measured from the bounds and the current text, and setValue asks the
 * layout again after every change.
 */
#include "quobex/gui/NumberEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace quobex {

namespace {

// QLineEdit keeps this much room on each side of its text, and one pixel
// more for the cursor after the last digit.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;

} // namespace

NumberEdit::NumberEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum)
{
    // Nine digits reach at most 999,999,999, below the int limit of 2,147,483,647, so toInt never
    // fails on a typed number for being too large.
    lineEdit()->setMaxLength(9);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEdit::textChanged);
    // The field starts at the lower bound rather than empty.
    setValue(minimum);
}

int NumberEdit::value() const
{
    bool ok = false;
    const int number = text().toInt(&ok);
    // An empty or non-numeric text such as "" falls back to m_min, so callers always get a number.
    return ok ? number : m_min;
}

int NumberEdit::boundedValue() const
{
    return std::clamp(value(), m_min, m_max);
}

void NumberEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(value));
    // The size hint depends on the shown text, so the layout has to be asked again after every
    // change.
    updateGeometry();
}

void NumberEdit::normalize()
{
    const int bounded = boundedValue();
    // Comparing first avoids a setText, and the textChanged it emits, when nothing changes; with a
    // range of 1 to 60, "75" becomes "60" and "007" becomes "7".
    if (lineEdit()->text() != QString::number(bounded))
        setValue(bounded);
}

QSize NumberEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = lineEdit()->fontMetrics();
    int textWidth = 0;
    // The widest of the two bounds and the current text decides, so a long typed value still fits.
    for (const QString& shown : {QString::number(m_min), QString::number(m_max), lineEdit()->text()})
        textWidth = std::max(textWidth, metrics.horizontalAdvance(shown));
    // The line edit's own side margins, its text margins and the cursor.
    const QMargins margins = lineEdit()->textMargins();
    const int width = textWidth + 2 * kLineEditMargin + margins.left() + margins.right() + kCursorWidth;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow buttons around the text area.
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, lineEdit()->sizeHint().height()), this);
}

QSize NumberEdit::minimumSizeHint() const
{
    // The field is never squeezed below its full width.
    return sizeHint();
}

void NumberEdit::stepBy(int steps)
{
    // Stepping starts from the clamped value, so a typed 75 with a maximum of 60 steps down to 59,
    // and a step above the maximum stays at 60.
    setValue(std::clamp(boundedValue() + steps, m_min, m_max));
}

QValidator::State NumberEdit::validate(QString& input, int&) const
{
    for (const QChar c : input) {
        // QChar::isDigit also takes digits of other scripts, which the 0x7F test rejects; an empty
        // input runs no loop and is accepted.
        if (!c.isDigit() || c.unicode() > 0x7F)
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled NumberEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (boundedValue() < m_max)
        enabled |= StepUpEnabled;
    if (boundedValue() > m_min)
        enabled |= StepDownEnabled;
    return enabled;
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Only printable keys that are not ASCII digits are refused; arrows, Backspace and shortcuts
    // carry no printable text and go on to the base class.
    if (!text.isEmpty() && text.at(0).isPrint() && !(text.at(0).isDigit() && text.at(0).unicode() <= 0x7F)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    // The base class handles the focus change first; the text is then clamped into the range.
    QAbstractSpinBox::focusOutEvent(event);
    normalize();
}

} // namespace quobex
