#include "quobex/gui/Settings.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"
#include "quobex/gui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace quobex {

namespace {

using platform::ui::named;

} // namespace

TfrmSettings::TfrmSettings(SettingsInEffect& settings, platform::ui::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), m_effective(settings), m_messages(messages)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(tr("Notification Settings"));

    cbPlaySound = named(new QCheckBox(tr("Play &sound when new alerts are available")), "cbPlaySound");
    cbShowBaloon = named(new QCheckBox(tr("Show &baloon when new alerts are available")), "cbShowBaloon");
    cbShowBrowser = named(new QCheckBox(tr("Show alerts &window when new alerts are available")), "cbShowBrowser");
    seRefreshInterval =
        named(new NumberEdit(NotificationValues::kMinRefreshInterval, NotificationValues::kMaxRefreshInterval),
              "seRefreshInterval");
    seKeepArticles = named(new NumberEdit(NotificationValues::kMinKeepArticles, NotificationValues::kMaxKeepArticles),
                           "seKeepArticles");
    cmbLanguage = named(new QComboBox, "cmbLanguage");
    // Each language by its own name, so a user lost in a foreign one finds theirs.
    cmbLanguage->addItem(tr("System"), QString());
    cmbLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    cmbLanguage->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    cmbLanguage->addItem(QStringLiteral("Fran\u00e7ais"), QStringLiteral("fr"));
    cmbLanguage->addItem(QStringLiteral("\u65e5\u672c\u8a9e"), QStringLiteral("ja"));
    btnOk = named(new QPushButton(tr("&OK")), "btnOk");
    btnCancel = named(new QPushButton(tr("&Cancel")), "btnCancel");

    // The designed defaults, shown until the stored settings replace them.
    for (QCheckBox* box : {cbPlaySound, cbShowBaloon, cbShowBrowser})
        box->setChecked(true);
    seRefreshInterval->setValue(24);
    seKeepArticles->setValue(20);

    auto* actions = named(new QGroupBox(tr("Actions")), "gbActions");
    auto* actionsLayout = new QVBoxLayout(actions);
    actionsLayout->addWidget(cbPlaySound);
    actionsLayout->addWidget(cbShowBaloon);
    actionsLayout->addWidget(cbShowBrowser);

    auto* refresh = named(new QGroupBox(tr("Refresh")), "gbRefresh");
    auto* refreshLayout = new QGridLayout(refresh);
    auto* every = new QLabel(tr("Check for new alerts &every"));
    every->setBuddy(seRefreshInterval);
    refreshLayout->addWidget(every, 0, 0);
    refreshLayout->addWidget(seRefreshInterval, 0, 1);
    refreshLayout->addWidget(new QLabel(tr("hours.")), 0, 2);
    auto* keep = new QLabel(tr("Keep &latest"));
    keep->setBuddy(seKeepArticles);
    refreshLayout->addWidget(keep, 1, 0);
    refreshLayout->addWidget(seKeepArticles, 1, 1);
    refreshLayout->addWidget(new QLabel(tr("alerts.")), 1, 2);
    refreshLayout->setColumnStretch(3, 1);

    auto* language = named(new QGroupBox(tr("Language")), "gbLanguage");
    auto* languageLayout = new QGridLayout(language);
    auto* languageLabel = new QLabel(tr("Lan&guage:"));
    languageLabel->setBuddy(cmbLanguage);
    languageLayout->addWidget(languageLabel, 0, 0);
    languageLayout->addWidget(cmbLanguage, 0, 1);
    languageLayout->addWidget(new QLabel(tr("(from the next start)")), 0, 2);
    languageLayout->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(actions);
    layout->addWidget(refresh);
    layout->addWidget(language);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSettings::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettings::btnCancelClick);

    // Every edit is in effect at once.
    for (QCheckBox* box : {cbPlaySound, cbShowBaloon, cbShowBrowser})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_showing)
                m_effective.set(fieldValues());
        });
    connect(cmbLanguage, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            m_effective.set(fieldValues());
    });
    for (NumberEdit* field : {seRefreshInterval, seKeepArticles})
        connect(field, &NumberEdit::textChanged, this, [this] {
            if (!m_showing)
                m_effective.set(fieldValues());
        });
    connect(&m_effective, &SettingsInEffect::changed, this, &TfrmSettings::showValues);
    showValues();
}

bool TfrmSettings::playSound() const
{
    return cbPlaySound->isChecked();
}

bool TfrmSettings::showBaloon() const
{
    return cbShowBaloon->isChecked();
}

bool TfrmSettings::showBrowser() const
{
    return cbShowBrowser->isChecked();
}

int TfrmSettings::refreshInterval() const
{
    return seRefreshInterval->boundedValue();
}

int TfrmSettings::keepArticles() const
{
    return seKeepArticles->boundedValue();
}

NotificationValues TfrmSettings::fieldValues() const
{
    NotificationValues v;
    v.playSound = playSound();
    v.showBaloon = showBaloon();
    v.showBrowser = showBrowser();
    v.refreshInterval = refreshInterval();
    v.keepArticles = keepArticles();
    v.language = cmbLanguage->currentData().toString();
    return v;
}

void TfrmSettings::showValues()
{
    // A field being typed in keeps its text while it means the same value:
    // a half-typed number is not written over.
    const NotificationValues& v = m_effective.values();
    if (fieldValues() == v)
        return;
    m_showing = true;
    cbPlaySound->setChecked(v.playSound);
    cbShowBaloon->setChecked(v.showBaloon);
    cbShowBrowser->setChecked(v.showBrowser);
    seRefreshInterval->setValue(v.refreshInterval);
    seKeepArticles->setValue(v.keepArticles);
    cmbLanguage->setCurrentIndex(std::max(0, cmbLanguage->findData(v.language)));
    m_showing = false;
}

void TfrmSettings::LoadSettings()
{
    m_effective.load();
    showValues();
}

void TfrmSettings::SaveSettings()
{
    m_effective.set(fieldValues());
    m_effective.save();
}

void TfrmSettings::btnOkClick()
{
    // A typed value is in range before it is stored, however OK was reached.
    seRefreshInterval->normalize();
    seKeepArticles->normalize();
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        if (m_messages)
            m_messages->error(this, QString::fromLocal8Bit(e.what()));
        return;
    }
    LoadSettings();
    accept();
}

void TfrmSettings::btnCancelClick()
{
    LoadSettings();
    reject();
}

} // namespace quobex
