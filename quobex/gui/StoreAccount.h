#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/StoredAccount.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace platform::ui {
class MessageBoxes;
}

namespace quobex {

// The user's account at the store's current product API: per region the
// credential's ID, secret and version, per store the partner tag, where the
// secrets are kept, and a test of the connection. What it shows is what is
// stored, and which values the environment sets instead (never a secret);
// OK checks the values, stores them and hands them on.
class TfrmStoreAccount : public QDialog {
    Q_OBJECT
public:
    struct Host {
        connect::AccountStore* store = nullptr;
        Endpoints endpoints;
        platform::ui::MessageBoxes* messages = nullptr;
        // The account was stored: the stored values, for the program to use
        // from its next fetch on.
        std::function<void(const connect::AccountValues&)> saved;
        // The QUOBEX_CREATORS_* variables the program was started with: each
        // one set takes the place of the stored value, and the dialog says so.
        QHash<QString, QString> environment;
        // How the test reaches the store and waits; empty: over HTTP, on
        // the system's clock.
        connect::Transport transport;
        connect::Clock clock;
    };

    explicit TfrmStoreAccount(Host host, QWidget* parent = nullptr);
    ~TfrmStoreAccount() override;

    // The dialog's fields from the stored account.
    void LoadAccount();
    connect::AccountValues values() const;
    void setValues(const connect::AccountValues& values);
    bool isTesting() const { return m_test != nullptr; }

    struct RegionFields {
        QLineEdit* id;
        QLineEdit* secret;
        QLineEdit* version;
    };
    std::array<RegionFields, kRegionCount> edRegions;
    std::array<QLineEdit*, kStoreCount> edTags;
    QCheckBox* cbSecretsInFile;
    QLabel* lblResult;
    QPushButton* btnTest;
    QPushButton* btnOk;
    QPushButton* btnCancel;

Q_SIGNALS:
    // A test of the connection has ended; lblResult says how.
    void testFinished();

public Q_SLOTS:
    void btnTestClick();
    void btnOkClick();
    void btnCancelClick();

private:
    void showResult(const QString& text);
    // Marks each field the environment overrides; returns what to tell.
    QString markEnvironment();
    void stopTest();

    Host m_host;
    QThread* m_test = nullptr;
};

} // namespace quobex
