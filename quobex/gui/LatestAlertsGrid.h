#pragma once

#include <QTableWidget>

#include <QStringList>

namespace quobex {

// The one-column grid of the latest alerts: one row a product, newest
// first, or "No alerts yet." while there is none. Its owner hears of every
// row the user moves to, by mouse or keyboard (cellSelected), also of a
// click on the row that is already current.
class LatestAlertsGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 333;
    static constexpr int kRowHeight = 15;

    explicit LatestAlertsGrid(QWidget* parent = nullptr);

    // Shows `rows`; none leaves one row that says so. A current row past the
    // new last row moves to it, which counts as choosing it (cellSelected).
    void showRows(const QStringList& rows);
    // Bold blue text; the current row amber, the others white; the empty
    // grid amber with its note.
    void paintCell(QPainter* canvas, int column, int row, const QRect& rect) const;

    // Moves the current row without telling anyone.
    void setCurrentRowQuietly(int row);

    // Room for six rows.
    QSize sizeHint() const override;

Q_SIGNALS:
    void cellSelected(int column, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_empty = true;
    bool m_quiet = false;
};

} // namespace quobex
