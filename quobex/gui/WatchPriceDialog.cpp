#include "quobex/gui/WatchPriceDialog.h"

#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Named.h"
#include "quobex/core/workspace/AlertWorkspace.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace quobex {

using platform::ui::named;

TfrmWatchPrice::TfrmWatchPrice(const QString& title, const WatchText& prefill, int currencyDecimals, Watch watch,
                               QWidget* parent)
    : QDialog(parent), m_decimals(currencyDecimals), m_watch(std::move(watch))
{
    setObjectName(QStringLiteral("frmWatchPrice"));
    setWindowTitle(tr("Watch Price"));
    auto* about = named(new QLabel(tr("Tell me when \"%1\" gets here:").arg(title)), "lblProduct");
    about->setWordWrap(true);
    txtTargetPrice = named(new QLineEdit(prefill.targetPrice), "txtTargetPrice");
    txtDropPercent = named(new QLineEdit(prefill.dropPercent), "txtDropPercent");
    txtTargetPrice->setPlaceholderText(tr("none"));
    txtDropPercent->setPlaceholderText(tr("none"));
    cbBackInStock = named(new QCheckBox(tr("When it is &back in stock")), "cbBackInStock");
    cbBackInStock->setChecked(prefill.backInStock);
    auto* form = new QFormLayout;
    form->addRow(tr("&Target price:"), txtTargetPrice);
    form->addRow(tr("&Drop since now (%):"), txtDropPercent);
    form->addRow(cbBackInStock);
    lblRefusal = named(new QLabel, "lblRefusal");
    lblRefusal->setWordWrap(true);
    lblRefusal->hide();
    btnOk = named(new QPushButton(tr("&OK")), "btnOk");
    btnOk->setDefault(true);
    btnCancel = named(new QPushButton(tr("&Cancel")), "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(lblRefusal);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmWatchPrice::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtTargetPrice->setFocus();
    txtTargetPrice->selectAll();
}

WatchText TfrmWatchPrice::text() const
{
    return {txtTargetPrice->text(), txtDropPercent->text(), cbBackInStock->isChecked()};
}

void TfrmWatchPrice::btnOkClick()
{
    const WatchEntry entry = readWatchText(text(), m_decimals);
    QString refusal = entry.refusal;
    if (entry.choice)
        refusal = m_watch(*entry.choice);
    if (!refusal.isEmpty()) {
        lblRefusal->setText(refusal);
        lblRefusal->show();
        return;
    }
    accept();
}

void TfrmWatchPrice::watchProduct(AlertWorkspace& workspace, const TAlertNodeData& product, QWidget* parent)
{
    const int decimals = currencyDecimalsOf(product.Localization);
    const WatchText prefill = showWatchChoice(workspace.proposedWatch(product), decimals);
    TfrmWatchPrice dialog(
        product.Title, prefill, decimals,
        [&workspace, product](const WatchChoice& choice) {
            using Result = AlertWorkspace::WatchResult;
            switch (workspace.watch(product, {choice.targetPrice, choice.dropPercent, choice.backInStock})) {
            case Result::Watching:
                return QString();
            case Result::NothingAsked:
                return tr("Give a target price, a drop in percent or back in stock.");
            case Result::OutOfRange:
                return tr("The drop must be a whole percentage from 1 to 99.");
            case Result::NotAProduct:
                break;
            }
            return tr("This product cannot be watched.");
        },
        parent);
    platform::ui::ModalDialogs::exec(dialog);
}

} // namespace quobex
