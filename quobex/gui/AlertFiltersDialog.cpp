/*
 * Builds the three-field value-filter editor shared by both dialogs, and the dialog that edits one
 * alert's filter. The dialog fills the fields by formatting the current filter with the alert's
 * currency decimals. On OK it parses the fields back with the same decimals. A refused entry shows
 * its reason in the hidden label and keeps the dialog open. A parsed filter goes to the setFilter
 * callback and the dialog accepts. When the callback throws, the error is shown through the
 * message boxes and the dialog still closes.
 */
#include "quobex/gui/AlertFiltersDialog.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace quobex {

using platform::ui::named;

AlertFilterFields::AlertFilterFields(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlertFilterFields"));
    txtMaxPrice = named(new QLineEdit, "txtMaxPrice");
    txtMinSaving = named(new QLineEdit, "txtMinSaving");
    txtMinRating = named(new QLineEdit, "txtMinRating");
    // The placeholder shows only in an empty field, and an empty field means that part of the
    // filter sets no limit.
    txtMaxPrice->setPlaceholderText(tr("any"));
    txtMinSaving->setPlaceholderText(tr("any"));
    txtMinRating->setPlaceholderText(tr("any"));
    // Passing this makes the form the widget's own layout; zero margins let it line up with the
    // rows of whichever dialog holds it.
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Highest &price:"), txtMaxPrice);
    form->addRow(tr("Least &saving (%):"), txtMinSaving);
    form->addRow(tr("Least &rating (stars):"), txtMinRating);
}

ValueFilterText AlertFilterFields::text() const
{
    return {txtMaxPrice->text(), txtMinSaving->text(), txtMinRating->text()};
}

void AlertFilterFields::setText(const ValueFilterText& text)
{
    txtMaxPrice->setText(text.maxPrice);
    txtMinSaving->setText(text.minSaving);
    txtMinRating->setText(text.minRating);
}

TfrmAlertFilters::TfrmAlertFilters(AlertKey alert, const ValueFilter& current, SetFilter setFilter,
                                   platform::ui::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), m_alert(std::move(alert)), m_setFilter(std::move(setFilter)), m_messages(messages)
{
    setObjectName(QStringLiteral("frmAlertFilters"));
    setWindowTitle(tr("Alert Filters"));
    auto* about = named(new QLabel(tr("Announce a product of \"%1\" (%2, %3) only when its offer is "
                                      "good enough:")
                                       .arg(m_alert.keyword, m_alert.group, m_alert.localization)),
                        "lblAlert");
    about->setWordWrap(true);
    fields = new AlertFilterFields;
    // The currency's decimals decide how prices are written here, and btnOkClick reads them back
    // with the same decimals.
    fields->setText(showValueFilter(current, currencyDecimalsOf(m_alert.localization)));
    lblRefusal = named(new QLabel, "lblRefusal");
    lblRefusal->setWordWrap(true);
    // It stays hidden until OK refuses an entry.
    lblRefusal->hide();
    btnOk = named(new QPushButton(tr("&OK")), "btnOk");
    // As the default button, OK is triggered by Enter in any of the fields.
    btnOk->setDefault(true);
    btnCancel = named(new QPushButton(tr("&Cancel")), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(fields);
    layout->addWidget(lblRefusal);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmAlertFilters::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    fields->txtMaxPrice->setFocus();
}

void TfrmAlertFilters::btnOkClick()
{
    const ValueFilterEntry entry = readValueFilter(fields->text(), currencyDecimalsOf(m_alert.localization));
    // A missing filter means the text was refused. The dialog stays open with the reason shown, so
    // the user can correct the fields.
    if (!entry.filter) {
        lblRefusal->setText(entry.refusal);
        lblRefusal->show();
        return;
    }
    try {
        m_setFilter(m_alert, *entry.filter);
    } catch (const std::exception& e) {
        // Set for this run; the dialog closes, the user is told.
        m_messages->error(this, QString::fromLocal8Bit(e.what()));
    }
    accept();
}

} // namespace quobex
