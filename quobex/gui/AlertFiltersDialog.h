#pragma once

#include "quobex/core/files/AlertFilters.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

// The three fields of a value filter, as the add-alert dialog and the
// Alert Filters dialog show them.
class AlertFilterFields : public QWidget {
    Q_OBJECT
public:
    explicit AlertFilterFields(QWidget* parent = nullptr);

    ValueFilterText text() const;
    void setText(const ValueFilterText& text);

    QLineEdit* txtMaxPrice;
    QLineEdit* txtMinSaving;
    QLineEdit* txtMinRating;
};

// "Alert Filters…" of a keyword alert: its value filter, prefilled, to
// change or clear.
class TfrmAlertFilters : public QDialog {
    Q_OBJECT
public:
    // Sets the filter; throws platform::IoError when it cannot be stored.
    using SetFilter = std::function<void(const AlertKey&, const ValueFilter&)>;

    TfrmAlertFilters(AlertKey alert, const ValueFilter& current, SetFilter setFilter,
                     platform::ui::MessageBoxes* messages, QWidget* parent);

    AlertFilterFields* fields;
    QLabel* lblRefusal;
    QPushButton* btnOk;
    QPushButton* btnCancel;

public Q_SLOTS:
    void btnOkClick();

private:
    AlertKey m_alert;
    SetFilter m_setFilter;
    platform::ui::MessageBoxes* m_messages;
};

} // namespace quobex
