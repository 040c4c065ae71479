/*
 * Collects a keyword, an item type, a localization and, when the host asks for it, a value filter,
 * and hands them to the host's addAlert. exec() first makes sure the data folder exists and
 * otherwise shows nothing. The Add button shows a refusal in a label when the keyword has
 * characters outside the code page or the filter cannot be read, and any edit hides that label
 * again. The combo boxes show translated labels but carry the untranslated names as item data, and
 * those names are what get passed on.
 */
#include "quobex/gui/AddAlert.h"

#include "quobex/core/stores/Stores.h"

#include "platform/CodePage.h"
#include "platform/SpecialFolders.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/gui/AlertFiltersDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace quobex {

using platform::ui::named;

const QStringList& TfrmAddAlert::itemTypes()
{
    return AlertItemTypes();
}

const QStringList& TfrmAddAlert::countries()
{
    return AlertStoreNames();
}

QString TfrmAddAlert::itemTypeLabel(const QString& itemType)
{
    // The source text is the name's Latin-1 bytes under the "ItemType" context; a name with no
    // translation shows as it is.
    return QCoreApplication::translate("ItemType", itemType.toLatin1().constData());
}

QString TfrmAddAlert::countryLabel(const QString& country)
{
    return QCoreApplication::translate("Country", country.toLatin1().constData());
}

TfrmAddAlert::TfrmAddAlert(Host host, QWidget* parent) : QDialog(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmAddAlert"));
    setWindowTitle(tr("Add Alert"));

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    auto label = [&](const QString& text, QWidget* field) {
        auto* l = new QLabel(text);
        l->setFont(verdana);
        l->setBuddy(field);
        return l;
    };

    txtNewAlert = named(new QLineEdit, "txtNewAlert");
    cmbItemType = named(new QComboBox, "cmbItemType");
    cmbItemType->setEditable(false);
    cmbItemType->setFont(verdana);
    for (const QString& type : itemTypes())
        cmbItemType->addItem(itemTypeLabel(type), type);
    // findData gives -1 when "Blended" is not in the list, which leaves no selection and makes
    // selectedItemType() empty; the same holds for "U.S.A." below.
    cmbItemType->setCurrentIndex(cmbItemType->findData(QStringLiteral("Blended")));
    cmbCountry = named(new QComboBox, "cmbCountry");
    cmbCountry->setEditable(false);
    cmbCountry->setFont(verdana);
    for (const QString& country : countries())
        cmbCountry->addItem(countryLabel(country), country);
    cmbCountry->setCurrentIndex(cmbCountry->findData(QStringLiteral("U.S.A.")));
    btnAddAlert = named(new QPushButton(tr("&Add")), "btnAddAlert");
    btnAddAlert->setDefault(true);
    btnCancel = named(new QPushButton(tr("&Cancel")), "btnCancel");
    lblRefusal = named(new QLabel, "lblRefusal");
    lblRefusal->setWordWrap(true);
    lblRefusal->hide();

    // Alt and the underlined letter of a label go to the field beside it.
    auto* form = new QFormLayout;
    form->addRow(label(tr("&Keyword(s):"), txtNewAlert), txtNewAlert);
    form->addRow(label(tr("&Item Type:"), cmbItemType), cmbItemType);
    form->addRow(label(tr("&Localization:"), cmbCountry), cmbCountry);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAddAlert);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // filterFields stays null without asksFilter, and btnAddAlertClick then adds the alert with a
    // default ValueFilter.
    if (m_host.asksFilter) {
        filterFields = new AlertFilterFields;
        layout->addWidget(filterFields);
        for (QLineEdit* field : {filterFields->txtMaxPrice, filterFields->txtMinSaving, filterFields->txtMinRating})
            connect(field, &QLineEdit::textEdited, lblRefusal, &QLabel::hide);
    }
    layout->addWidget(lblRefusal);
    layout->addLayout(buttons);
    txtNewAlert->setMinimumWidth(260);

    connect(btnAddAlert, &QPushButton::clicked, this, &TfrmAddAlert::btnAddAlertClick);
    connect(txtNewAlert, &QLineEdit::textEdited, lblRefusal, &QLabel::hide);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAddAlert::btnCancelClick);
}

int TfrmAddAlert::exec()
{
    const QString folder = m_host.dataFolder();
    // When the folder cannot be created, the dialog is never shown: the user is told, the run is
    // asked to end with code 1 if the host allows it, and the dialog reports Rejected.
    if (!platform::EnsureFolder(folder)) {
        m_host.messages->inform(parentWidget(), tr("Error creating config folder: ") + platform::NativePath(folder));
        if (m_host.requestEnd)
            m_host.requestEnd(1);
        // setResult makes result() agree with the value returned.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Reopened, it still shows the last entry, but the keyboard goes to the
    // keyword: a button left focused would take every space typed as a press.
    lblRefusal->hide();
    txtNewAlert->setFocus();
    txtNewAlert->selectAll();
    return QDialog::exec();
}

void TfrmAddAlert::btnAddAlertClick()
{
    // The definition files hold the system's single-byte code page: a
    // character outside it would be stored as "?" and the alert could never
    // match. Nothing is added, and the dialog says which characters.
    const QString missing = platform::CodePage::unrepresentable(txtNewAlert->text());
    if (!missing.isEmpty()) {
        QStringList each;
        // Going through UCS-4 shows a character outside the Basic Multilingual Plane whole instead
        // of as two halves of a surrogate pair.
        for (const char32_t c : missing.toUcs4())
            each.append(QString::fromUcs4(&c, 1));
        lblRefusal->setText(tr("These characters cannot be kept in an alert: %1. "
                               "Please leave them out.")
                                .arg(each.join(QStringLiteral(" "))));
        lblRefusal->show();
        txtNewAlert->setFocus();
        return;
    }
    ValueFilter filter;
    if (filterFields) {
        // The filter text is read against the decimals of the chosen localization's currency.
        const ValueFilterEntry entry = readValueFilter(filterFields->text(), currencyDecimalsOf(selectedCountry()));
        // An unreadable filter keeps the dialog open and adds nothing; the refusal names what is
        // wrong.
        if (!entry.filter) {
            lblRefusal->setText(entry.refusal);
            lblRefusal->show();
            return;
        }
        filter = *entry.filter;
    }
    // The data values of the combo boxes are passed, not the translated labels shown.
    const AlertAdding added = m_host.addAlert(txtNewAlert->text(), selectedItemType(), selectedCountry(), filter);
    switch (added.result) {
    case AlertAdding::Result::NotSaved:
        // The dialog stays open.
        m_host.messages->error(this, added.error);
        return;
    // The alert exists already, so the dialog still closes after the message.
    case AlertAdding::Result::FilterNotSaved:
        // The alert stays, its filter holds for this run only.
        m_host.messages->error(this, added.error);
        break;
    case AlertAdding::Result::Added:
        break;
    }
    accept();
}

QString TfrmAddAlert::selectedItemType() const
{
    return cmbItemType->currentData().toString();
}

QString TfrmAddAlert::selectedCountry() const
{
    return cmbCountry->currentData().toString();
}

void TfrmAddAlert::btnCancelClick()
{
    reject();
}

} // namespace quobex
