#pragma once

#include "quobex/core/files/AlertFilters.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quobex {

class AlertWorkspace;
struct TAlertNodeData;

// "Watch Price..." of a product: a target price, a drop in percent, a new
// lowest price, a percentage below its 90-day average and back in stock,
// any of them, prefilled (a new watch with the current price as
// its target, a watch the product has with what it waits for).
class TfrmWatchPrice : public QDialog {
    Q_OBJECT
public:
    // Begins the watch; returns why not, or nothing when it has begun.
    using Watch = std::function<QString(const WatchChoice&)>;

    TfrmWatchPrice(const QString& title, const WatchText& prefill, int currencyDecimals, Watch watch, QWidget* parent);

    // Asks, over `parent`, what to watch `product` for, prefilled from what
    // the workspace proposes, and begins the watch on OK.
    static void watchProduct(AlertWorkspace& workspace, const TAlertNodeData& product, QWidget* parent);

    WatchText text() const;

    QLineEdit* txtTargetPrice;
    QLineEdit* txtDropPercent;
    QCheckBox* cbBackInStock;
    QComboBox* cbLowest;
    QLineEdit* txtBelowAverage;
    QLabel* lblRefusal;
    QPushButton* btnOk;
    QPushButton* btnCancel;

public Q_SLOTS:
    void btnOkClick();

private:
    int m_decimals;
    Watch m_watch;
};

} // namespace quobex
