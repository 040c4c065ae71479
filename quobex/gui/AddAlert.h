#pragma once

#include "quobex/core/workspace/AlertWorkspace.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

class AlertFilterFields;
struct ValueFilter;

// The add-alert dialog. It is made once and reused, and its fields keep
// what they held when it was last closed.
class TfrmAddAlert : public QDialog {
    Q_OBJECT
public:
    // Adds the alert the user asked for, with its value filter (an empty
    // one: none): the workspace's command.
    using AddCommand = std::function<AlertAdding(const QString& keyword, const QString& itemType,
                                                 const QString& localization, const ValueFilter& filter)>;
    // What the dialog works on: the command that adds an alert, the data
    // folder and the message boxes.
    struct Host {
        AddCommand addAlert;
        std::function<QString()> dataFolder; // with its trailing separator
        platform::ui::MessageBoxes* messages = nullptr;
        std::function<void(int exitCode)> requestEnd; // the program should end
        // Whether the dialog asks for a value filter.
        bool asksFilter = true;
    };

    TfrmAddAlert(Host host, QWidget* parent);

    static const QStringList& itemTypes();
    static const QStringList& countries();
    // How the dialog shows an item type or a store: in the user's language.
    static QString itemTypeLabel(const QString& itemType);
    static QString countryLabel(const QString& country);
    // What the user chose, as the definition files name it (never translated).
    QString selectedItemType() const;
    QString selectedCountry() const;

    QLineEdit* txtNewAlert;
    QComboBox* cmbItemType;
    QComboBox* cmbCountry;
    QPushButton* btnAddAlert;
    QPushButton* btnCancel;
    // Only products whose offer passes these are announced; all empty: every one.
    AlertFilterFields* filterFields = nullptr;
    // Says why "Add" refused the keyword or a filter; hidden until it does.
    QLabel* lblRefusal;

    // Shows the dialog modally once the data folder exists, the keyword field
    // focused with its text selected, so typing replaces it and Enter adds.
    // When the folder cannot be made the dialog is not shown, the user is
    // told, the program is asked to end, and the result is Rejected.
    int exec() override;

public Q_SLOTS:
    void btnAddAlertClick();
    void btnCancelClick();

private:
    Host m_host;
};

} // namespace quobex
