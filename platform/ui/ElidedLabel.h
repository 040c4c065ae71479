#pragma once

#include <QLabel>

namespace platform::ui {

// A one-line label for texts of any length (a keyword, a reply's words): it
// shows as much as fits, ending in "…", and never asks its window for more
// room, so a long text cannot push the window past the screen. fullText()
// is the text as it was set.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFitting();

    QString m_full;
};

} // namespace platform::ui
