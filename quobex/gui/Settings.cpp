/*
 * The notification settings dialog, which edits the shared SettingsInEffect live. Every user edit
 * turns all fields into one NotificationValues through fieldValues and sets it at once. The
 * settings' changed signal calls showValues to bring the fields back in line, and m_showing keeps
 * the fields it sets from writing a half-updated mix back. The channel list is edited in
 * m_addresses against m_channels.stored and is kept only by SaveSettings. OK keeps both settings
 * and channels, and Cancel reloads what is stored and puts the stored channel list back.
 */
#include "quobex/gui/Settings.h"

#include "platform/Language.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"
#include "quobex/core/notify/ChannelStore.h"
#include "quobex/core/notify/Notifier.h"
#include "quobex/gui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace quobex {

namespace {

// A quiet-hours time as kept ("HH:mm") in the language's way of writing a
// time; the fields read either back.
QString shownQuietTime(const QString& kept)
{
    // A kept value that does not parse, the empty one included, is shown as it stands, so "no
    // quiet hours" stays an empty field.
    const QTime time = QTime::fromString(kept, QStringLiteral("HH:mm"));
    return time.isValid() ? platform::Language::showTime(time) : kept;
}

} // namespace

namespace {

using platform::ui::named;

} // namespace

// The order matters: the defaults are set before any signal is connected, so they never reach
// m_effective, and showValues runs last to replace them with the values in effect.
TfrmSettings::TfrmSettings(SettingsInEffect& settings, platform::ui::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), m_effective(settings), m_messages(messages)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(tr("Notification Settings"));

    cbPlaySound = named(new QCheckBox(tr("Play &sound when new alerts are available")), "cbPlaySound");
    cbShowBaloon = named(new QCheckBox(tr("Show &baloon when new alerts are available")), "cbShowBaloon");
    cbShowBrowser = named(new QCheckBox(tr("Show alerts &window when new alerts are available")), "cbShowBrowser");
    // The range comes from NotificationValues, so the field and the settings agree on the bounds.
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
    // Quiet hours: "HH:MM", empty for none.
    const auto timeField = [this](const char* name) {
        auto* field = named(new QLineEdit, name);
        field->setPlaceholderText(QStringLiteral("HH:MM"));
        field->setMaxLength(5);
        // The field is sized for six characters plus 16 pixels of margin, a little more than the
        // five its length allows.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
        // The pattern accepts an empty field, or an hour 0 to 23 with an optional leading digit,
        // then an optional colon and up to two minute digits. So "7", "7:", "7:5" and "07:05" can
        // all be typed, while "24" or "7:60" are refused as keystrokes.
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(R"(^$|^([01]?[0-9]|2[0-3])(:[0-5]?[0-9]?)?$)")), field));
        // textEdited fires only for the user's typing, not for setText, so showValues rewriting a
        // time does not come back here.
        connect(field, &QLineEdit::textEdited, this, [this] {
            if (!m_showing)
                m_effective.set(fieldValues());
        });
        // Leaving the field shows what is in effect: "7:5" reads as nothing, "7:05" as 07:05.
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            const NotificationValues& v = m_effective.values();
            field->setText(shownQuietTime(field == edQuietFrom ? v.quietFrom : v.quietUntil));
        });
        return field;
    };
    edQuietFrom = timeField("edQuietFrom");
    edQuietUntil = timeField("edQuietUntil");
    auto* quiet = named(new QGroupBox(tr("Quiet hours")), "gbQuiet");
    auto* quietLayout = new QHBoxLayout(quiet);
    auto* quietFrom = new QLabel(tr("&Quiet from"));
    quietFrom->setBuddy(edQuietFrom);
    quietLayout->addWidget(quietFrom);
    quietLayout->addWidget(edQuietFrom);
    quietLayout->addWidget(new QLabel(tr("until")));
    quietLayout->addWidget(edQuietUntil);
    quietLayout->addStretch(1);

    // Channels beside the desktop, in Apprise's address syntax.
    gbChannels = named(new QGroupBox(tr("Channels (phone, mail, webhook)")), "gbChannels");
    lbChannels = named(new QListWidget, "lbChannels");
    lbChannels->setMinimumWidth(420);
    lbChannels->setMaximumHeight(110);
    edChannel = named(new QLineEdit, "edChannel");
    edChannel->setPlaceholderText(QStringLiteral("ntfy://host/topic, mailto://..."));
    // The address is shown in clear only while it is being typed, since channel addresses can
    // carry credentials.
    edChannel->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    btnAddChannel = named(new QPushButton(tr("&Add")), "btnAddChannel");
    btnRemoveChannel = named(new QPushButton(tr("&Remove")), "btnRemoveChannel");
    btnTestChannel = named(new QPushButton(tr("&Test")), "btnTestChannel");
    cbChannelsInFile = named(new QCheckBox(tr("Keep the addresses in a file only &I can read")),
                             "cbChannelsInFile");
    lblChannelResult = named(new QLabel, "lblChannelResult");
    lblChannelResult->setWordWrap(true);
    lblChannelResult->setMinimumWidth(420);
    auto* channelsLayout = new QGridLayout(gbChannels);
    channelsLayout->addWidget(lbChannels, 0, 0, 1, 3);
    channelsLayout->addWidget(edChannel, 1, 0);
    channelsLayout->addWidget(btnAddChannel, 1, 1);
    channelsLayout->addWidget(btnRemoveChannel, 1, 2);
    channelsLayout->addWidget(cbChannelsInFile, 2, 0);
    channelsLayout->addWidget(btnTestChannel, 2, 2);
    channelsLayout->addWidget(lblChannelResult, 3, 0, 1, 3);
    channelsLayout->setColumnStretch(0, 1);
    // The group stays hidden until setChannels gives a notifier.
    gbChannels->setVisible(false);
    connect(btnAddChannel, &QPushButton::clicked, this, &TfrmSettings::addChannel);
    // Enter in the address field adds it, just as the Add button does.
    connect(edChannel, &QLineEdit::returnPressed, this, &TfrmSettings::addChannel);
    connect(btnRemoveChannel, &QPushButton::clicked, this, &TfrmSettings::removeChannel);
    connect(btnTestChannel, &QPushButton::clicked, this, &TfrmSettings::testChannel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(actions);
    layout->addWidget(refresh);
    layout->addWidget(quiet);
    layout->addWidget(gbChannels);
    layout->addWidget(language);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents, so it grows when setChannels shows the channel
    // group.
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
    // Any change, this dialog's own set included, comes back through showValues. Its early return
    // when the fields already match ends that loop.
    connect(&m_effective, &SettingsInEffect::changed, this, &TfrmSettings::showValues);
    // Replaces the designed defaults with the values in effect.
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

// The language is the combo item's data, so "System" gives an empty string. The result passes
// through bounded() before anyone sees it.
NotificationValues TfrmSettings::fieldValues() const
{
    NotificationValues v;
    v.playSound = playSound();
    v.showBaloon = showBaloon();
    v.showBrowser = showBrowser();
    v.refreshInterval = refreshInterval();
    v.keepArticles = keepArticles();
    v.language = cmbLanguage->currentData().toString();
    v.quietFrom = edQuietFrom->text();
    v.quietUntil = edQuietUntil->text();
    return v.bounded();
}

// When the user types in the refresh field, the flow is textChanged, then set, then changed, then
// showValues. Here fieldValues already equals v, so the function returns and the text being typed
// stays.
void TfrmSettings::showValues()
{
    // A field being typed in keeps its text while it means the same value:
    // a half-typed number is not written over.
    const NotificationValues& v = m_effective.values();
    if (fieldValues() == v)
        return;
    // A time being typed is not written over by its half-read value.
    const bool typingTime = edQuietFrom->hasFocus() || edQuietUntil->hasFocus();
    // While set, the handlers above ignore the toggled and textChanged signals that these setters
    // raise. Without it, the first setter would write the fields' still-old mix back into
    // m_effective.
    m_showing = true;
    cbPlaySound->setChecked(v.playSound);
    cbShowBaloon->setChecked(v.showBaloon);
    cbShowBrowser->setChecked(v.showBrowser);
    seRefreshInterval->setValue(v.refreshInterval);
    seKeepArticles->setValue(v.keepArticles);
    // findData gives -1 for a language not in the list, which falls back to index 0, "System".
    cmbLanguage->setCurrentIndex(std::max(0, cmbLanguage->findData(v.language)));
    if (!typingTime) {
        edQuietFrom->setText(shownQuietTime(v.quietFrom));
        edQuietUntil->setText(shownQuietTime(v.quietUntil));
    }
    m_showing = false;
}

void TfrmSettings::LoadSettings()
{
    m_effective.load();
    showValues();
}

// Setting the fields first makes sure what is saved is what the fields show. The channel list is
// written only when a store is given and the channels are not set by the environment. stored and
// inFile are updated so a later Cancel goes back to this saved list. A throwing save leaves the
// rest undone, and btnOkClick catches it.
void TfrmSettings::SaveSettings()
{
    m_effective.set(fieldValues());
    m_effective.save();
    if (m_channels.store && !m_channels.fromEnvironment) {
        const QStringList notes = m_channels.store->save(m_addresses, cbChannelsInFile->isChecked());
        m_channels.stored = m_addresses;
        m_channels.inFile = cbChannelsInFile->isChecked();
        if (m_channels.notifier)
            m_channels.notifier->setChannels(m_addresses);
        if (!notes.isEmpty() && m_messages)
            m_messages->inform(this, notes.join(QLatin1Char('\n')));
    }
}

// Merges the addresses into the stored list, skipping duplicates, and saves it with the current
// inFile choice. For example, stored {a, b} and addresses {b, c} give {a, b, c}. When the channels
// are not set by the environment, the list being edited is replaced by that merged list.
QStringList TfrmSettings::keepMoreChannels(const QStringList& addresses)
{
    if (!m_channels.store)
        return {tr("The channels cannot be kept in this window.")};
    QStringList all = m_channels.stored;
    for (const QString& address : addresses) {
        if (!all.contains(address))
            all.append(address);
    }
    const QStringList notes = m_channels.store->save(all, m_channels.inFile);
    m_channels.stored = all;
    if (!m_channels.fromEnvironment) {
        m_addresses = all;
        if (m_channels.notifier)
            m_channels.notifier->setChannels(all);
        showChannels();
    }
    return notes;
}

void TfrmSettings::setChannels(Channels channels)
{
    m_channels = std::move(channels);
    // With channels set by the environment, the list shows what the notifier actually sends to,
    // not what is stored.
    m_addresses = m_channels.fromEnvironment && m_channels.notifier ? QStringList() : m_channels.stored;
    if (m_channels.fromEnvironment && m_channels.notifier) {
        for (const ChannelAddress& c : m_channels.notifier->channels())
            m_addresses.append(c.text);
    }
    gbChannels->setVisible(m_channels.notifier != nullptr);
    cbChannelsInFile->setChecked(m_channels.inFile);
    for (QWidget* w : std::initializer_list<QWidget*>{edChannel, btnAddChannel, btnRemoveChannel, cbChannelsInFile})
        w->setEnabled(!m_channels.fromEnvironment);
    if (m_channels.fromEnvironment)
        lblChannelResult->setText(tr("QUOBEX_NOTIFY_URLS sets the channels of this run."));
    if (m_channels.notifier) {
        // Once per notifier, however often the channels are given.
        disconnect(m_channels.notifier, nullptr, this, nullptr);
        connect(m_channels.notifier, &Notifier::channelsChanged, this, &TfrmSettings::showChannels);
        connect(m_channels.notifier, &Notifier::testFinished, this, [this](int id, const SendResult& result) {
            // Only the latest test started by testChannel reports; results of earlier tests are
            // ignored.
            if (id != m_testId)
                return;
            lblChannelResult->setText(result.ok() ? tr("Test: sent.")
                                                  : tr("Test: not delivered: %1.").arg(result.message));
        });
    }
    showChannels();
}

// Rebuilds one line per address, in the order of m_addresses, so a row index is also an index into
// m_addresses. The selected row is restored when it still exists.
void TfrmSettings::showChannels()
{
    const int row = lbChannels->currentRow();
    lbChannels->clear();
    // Worked out once for the whole list and passed to each ParseChannel call.
    const bool apprise = !FindApprise().isEmpty();
    for (const QString& text : std::as_const(m_addresses)) {
        QString line = RedactedChannel(text);
        const ChannelParse parsed = ParseChannel(text, apprise);
        // Each line is the redacted address. A failure is shown when it is newer than the last
        // success, or when there was never a success: a failure at 10:00 after a success at 9:00
        // shows "failed". Otherwise a success shows "delivered". Addresses that do not parse get
        // no status.
        if (parsed.address && m_channels.notifier) {
            const Notifier::ChannelState state = m_channels.notifier->stateOf(*parsed.address);
            const ChannelRecord& r = state.record;
            const auto at = [](const QDateTime& t) { return platform::Language::showDateTime(t); };
            if (r.lastFailure.isValid() && (!r.lastSuccess.isValid() || r.lastFailure > r.lastSuccess))
                line += tr("  -  failed %1: %2").arg(at(r.lastFailure), r.why);
            else if (r.lastSuccess.isValid())
                line += tr("  -  delivered %1").arg(at(r.lastSuccess));
            if (state.waiting > 0)
                line += tr(" (%1 waiting)").arg(state.waiting);
        }
        lbChannels->addItem(line);
    }
    if (row >= 0 && row < lbChannels->count())
        lbChannels->setCurrentRow(row);
}

// An empty field returns false with no message. A duplicate address is not appended, but it is
// still reported as added and the field is cleared. The address goes only into m_addresses, and
// SaveSettings keeps it. The last row is selected afterwards.
bool TfrmSettings::addChannel()
{
    const QString text = edChannel->text().trimmed();
    if (text.isEmpty())
        return false;
    const ChannelParse parsed = ParseChannel(text, !FindApprise().isEmpty());
    if (!parsed.address) {
        lblChannelResult->setText(parsed.error);
        return false;
    }
    if (!m_addresses.contains(parsed.address->text))
        m_addresses.append(parsed.address->text);
    edChannel->clear();
    lblChannelResult->setText(tr("Added %1; OK keeps it.").arg(parsed.address->redacted()));
    showChannels();
    lbChannels->setCurrentRow(lbChannels->count() - 1);
    return true;
}

void TfrmSettings::removeChannel()
{
    const int row = lbChannels->currentRow();
    // The row maps straight to m_addresses because showChannels adds exactly one line per address.
    if (row < 0 || row >= m_addresses.size())
        return;
    m_addresses.removeAt(row);
    lblChannelResult->clear();
    showChannels();
}

// A typed address takes precedence over the selected row. The returned id is kept so that the
// testFinished handler shows only this test's result.
void TfrmSettings::testChannel()
{
    if (!m_channels.notifier)
        return;
    QString text = edChannel->text().trimmed();
    if (text.isEmpty()) {
        const int row = lbChannels->currentRow();
        if (row < 0 || row >= m_addresses.size()) {
            lblChannelResult->setText(tr("Choose a channel, or type an address, to test."));
            return;
        }
        text = m_addresses.at(row);
    }
    const ChannelParse parsed = ParseChannel(text, !FindApprise().isEmpty());
    if (!parsed.address) {
        lblChannelResult->setText(parsed.error);
        return;
    }
    lblChannelResult->setText(tr("Test: sending to %1 ...").arg(parsed.address->redacted()));
    m_testId = m_channels.notifier->test(*parsed.address);
}

// On a save error the dialog stays open with the user's values. After a successful save,
// LoadSettings shows the values as stored before the dialog closes.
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

// Loading puts the stored settings back in effect, undoing the live edits. Unless the channels are
// set by the environment, the edited list and the file choice go back to what was last stored.
void TfrmSettings::btnCancelClick()
{
    LoadSettings();
    if (!m_channels.fromEnvironment) {
        m_addresses = m_channels.stored;
        cbChannelsInFile->setChecked(m_channels.inFile);
        showChannels();
    }
    reject();
}

} // namespace quobex
