/*
 * Edits a WatchText, parses it with readWatchText on OK, and hands the parsed choice to the Watch
 * callback. The dialog closes only when both the parse and the callback give an empty refusal.
 * Otherwise the refusal is shown in lblRefusal and the dialog stays open for another try.
 * watchProduct ties the dialog to an AlertWorkspace: it prefills from proposedWatch, and its
 * callback turns each WatchResult into the text the user sees.
 */
#include "quobex/gui/WatchPriceDialog.h"

#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Named.h"
#include "quobex/core/workspace/AlertWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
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
    cbLowest = named(new QComboBox, "cbLowest");
    // Each item carries its LowestSpan as an int, which text() reads back with currentData().
    cbLowest->addItem(tr("no"), int(LowestSpan::None));
    cbLowest->addItem(tr("since the watch began"), int(LowestSpan::SinceWatch));
    cbLowest->addItem(tr("in the last 90 days"), int(LowestSpan::Days90));
    cbLowest->addItem(tr("ever recorded here"), int(LowestSpan::Ever));
    // findData gives -1 when prefill.lowest matches none of the four items; std::max turns that
    // into index 0, "no".
    cbLowest->setCurrentIndex(std::max(0, cbLowest->findData(int(prefill.lowest))));
    txtBelowAverage = named(new QLineEdit(prefill.belowAverage), "txtBelowAverage");
    txtBelowAverage->setPlaceholderText(tr("none"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Target price:"), txtTargetPrice);
    form->addRow(tr("&Drop since now (%):"), txtDropPercent);
    form->addRow(tr("A new &lowest price:"), cbLowest);
    form->addRow(tr("Below its 90-day &average (%):"), txtBelowAverage);
    form->addRow(cbBackInStock);
    lblRefusal = named(new QLabel, "lblRefusal");
    lblRefusal->setWordWrap(true);
    // Hidden until OK meets a refusal.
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
    // Focus and a full selection let typing replace the prefilled target price at once.
    txtTargetPrice->setFocus();
    txtTargetPrice->selectAll();
}

WatchText TfrmWatchPrice::text() const
{
    // The fields are listed in WatchText's member order: target, drop, back in stock, lowest,
    // below average.
    return {txtTargetPrice->text(), txtDropPercent->text(), cbBackInStock->isChecked(),
            LowestSpan(cbLowest->currentData().toInt()), txtBelowAverage->text()};
}

void TfrmWatchPrice::btnOkClick()
{
    // A parse error comes as entry.refusal with no choice. When the parse succeeds, the callback's
    // answer takes the place of the refusal.
    const WatchEntry entry = readWatchText(text(), m_decimals);
    QString refusal = entry.refusal;
    if (entry.choice)
        refusal = m_watch(*entry.choice);
    // An empty refusal means the watch has begun; accept() closes the dialog.
    if (!refusal.isEmpty()) {
        lblRefusal->setText(refusal);
        lblRefusal->show();
        return;
    }
    accept();
}

void TfrmWatchPrice::watchProduct(AlertWorkspace& workspace, const TAlertNodeData& product, QWidget* parent)
{
    // The same decimal count formats the prefill and parses what the user enters, so a proposed
    // price reads back as the same amount.
    const int decimals = currencyDecimalsOf(product.Localization);
    const WatchText prefill = showWatchChoice(workspace.proposedWatch(product), decimals);
    // product is copied into the lambda and workspace is held by reference; the dialog lives only
    // for the modal run below.
    TfrmWatchPrice dialog(
        product.Title, prefill, decimals,
        [&workspace, product](const WatchChoice& choice) {
            using Result = AlertWorkspace::WatchResult;
            switch (workspace.watch(product, {choice.targetPrice, choice.dropPercent, choice.backInStock, choice.lowest,
                                              choice.belowAveragePercent})) {
            case Result::Watching:
                return QString();
            case Result::NothingAsked:
                return tr("Give a target price, a drop in percent, a lowest price, a percentage below "
                          "the average or back in stock.");
            case Result::OutOfRange:
                return tr("A percentage must be a whole number from 1 to 99.");
            // NotAProduct, and any result not listed, fall through to the general refusal after
            // the switch.
            case Result::NotAProduct:
                break;
            }
            return tr("This product cannot be watched.");
        },
        parent);
    platform::ui::ModalDialogs::exec(dialog);
}

} // namespace quobex
