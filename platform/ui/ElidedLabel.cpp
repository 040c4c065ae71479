/*
 * A QLabel that keeps the full text in m_full and, on each new text or resize, shows it on one
 * line, cut off at the right with an ellipsis to fit its width.
 */
#include "platform/ui/ElidedLabel.h"

#include <QResizeEvent>

namespace platform::ui {

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    showFitting();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The minimum width is one ellipsis, so layouts may shrink the label to almost nothing however
    // long its text is.
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void ElidedLabel::showFitting()
{
    QString line = m_full;
    // Line breaks become spaces so the text stays on one line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
    // Skips the call when nothing changed.
    if (shown != text())
        QLabel::setText(shown);
}

} // namespace platform::ui
