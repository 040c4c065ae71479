/*
 * Shows the latest alerts as a one-column table whose cells are all drawn by paintCell through a
 * delegate, and reports each row the user lands on through cellSelected. Reports come from the
 * selection model's currentRowChanged, which m_quiet mutes while the program moves the current row
 * itself. showRows and the mouse handler add the reports that signal cannot give: for a row that
 * moves because the list shrank, and for a click on the row already current. m_empty, set by
 * showRows, switches painting to the single amber note.
 */
#include "quobex/gui/LatestAlertsGrid.h"

#include "quobex/core/config/Colours.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quobex {

namespace {

// Replaces the default item drawing, with its own selection and focus look, by the grid's
// paintCell for every cell.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(LatestAlertsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_grid->paintCell(painter, index.column(), index.row(), option.rect);
    }

private:
    LatestAlertsGrid* m_grid;
};

} // namespace

LatestAlertsGrid::LatestAlertsGrid(QWidget* parent) : QTableWidget(1, 1, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum section size of 1 keeps the style from forcing sections larger than the fixed
    // constants.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setColumnWidth(0, kColumnWidth);
    setRowHeight(0, kRowHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setItemDelegate(new CellPainter(this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The top row starts as the current row.
    setCurrentCell(0, 0);
    // Connected after the first setCurrentCell, so start-up reports nothing; an invalid current
    // index, as when the model is cleared, is not reported either.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (!m_quiet && current.isValid())
                    Q_EMIT cellSelected(current.column(), current.row());
            });
}

void LatestAlertsGrid::showRows(const QStringList& texts)
{
    m_empty = texts.isEmpty();
    // At least one row stays, so the empty grid has a row for its note.
    const int rows = int(std::max<qsizetype>(1, texts.size()));
    // Example: current row 4 and three texts. The current row moves quietly to 2 before
    // setRowCount drops rows 3 and 4, so the removal doesn't move and report it on its own, and
    // exactly one cellSelected(0, 2) follows.
    const bool currentMoves = currentRow() >= rows;
    if (currentMoves)
        setCurrentRowQuietly(rows - 1);
    setRowCount(rows);
    if (currentMoves)
        Q_EMIT cellSelected(0, rows - 1);
    // Cells are made on first use and reused; with no texts the loop does nothing and row 0 keeps
    // any old text, which paintCell ignores while m_empty holds.
    for (int row = 0; row < texts.size(); ++row) {
        QTableWidgetItem* cell = item(row, 0);
        if (!cell) {
            cell = new QTableWidgetItem;
            setItem(row, 0, cell);
        }
        cell->setText(texts.at(row));
    }
    // Repaints all, as m_empty and the texts change what paintCell draws even where no item
    // changed.
    viewport()->update();
}

void LatestAlertsGrid::paintCell(QPainter* canvas, int column, int row, const QRect& rect) const
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    font.setBold(true);
    // Save and restore keep the clip, font and pen from leaking into the next cell's painting.
    canvas->save();
    canvas->setClipRect(rect);
    canvas->setFont(font);
    canvas->setPen(QColor(Colours::kBlueRgb));
    // When empty, the note is drawn centred in the painted cell, whatever the current row is.
    if (m_empty) {
        canvas->fillRect(rect, QColor(Colours::kAmberRgb));
        canvas->drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tr("No alerts yet."));
    } else {
        canvas->fillRect(rect, row == currentRow() ? QColor(Colours::kAmberRgb) : QColor(Qt::white));
        if (const QTableWidgetItem* cell = item(row, column))
            canvas->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell->text());
    }
    canvas->restore();
}

QSize LatestAlertsGrid::sizeHint() const
{
    // Frame on both sides: with a frame width of 1 this is 333 + 2 by 6 × 15 + 2, that is 335 by
    // 92.
    const int frame = 2 * frameWidth();
    return {kColumnWidth + frame, 6 * kRowHeight + frame};
}

void LatestAlertsGrid::setCurrentRowQuietly(int row)
{
    // While set, the currentRowChanged handler reports nothing.
    m_quiet = true;
    setCurrentCell(row, 0);
    m_quiet = false;
}

void LatestAlertsGrid::mousePressEvent(QMouseEvent* event)
{
    // Only the left button chooses a row; another would select its product
    // and mark it read without the user meaning to.
    if (event->button() != Qt::LeftButton) {
        // Accepting the press without passing it on keeps QTableWidget from moving the current
        // row.
        event->accept();
        return;
    }
    // A click on the current row leaves currentRowChanged silent, so it is reported here: with row
    // 2 current, clicking row 2 gives cellSelected(0, 2), while a click on row 3 is reported by
    // the handler. Checking currentRow() after the base call keeps a changed row from being
    // reported twice.
    const int before = currentRow();
    const int hit = rowAt(event->position().toPoint().y());
    QTableWidget::mousePressEvent(event);
    // A row that is already current is chosen again by clicking it.
    if (hit >= 0 && hit == before && currentRow() == before)
        Q_EMIT cellSelected(0, hit);
}

} // namespace quobex
