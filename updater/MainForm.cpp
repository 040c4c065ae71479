#include "updater/MainForm.h"

#include "platform/Shell.h"
#include "platform/SpecialFolders.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Named.h"
#include "platform/ui/WebView.h"
#include "updater/ProgressDisplay.h"
#include "updater/SpecialFolderPath.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace updater {

namespace {

using platform::ui::named;

QLabel* makeLabel(const QString& text, const char* name, bool visible)
{
    auto* label = named(new QLabel(text), name);
    // Verdana where it is installed, a plain sans serif elsewhere.
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setVisible(visible);
    return label;
}

} // namespace

TfrmMainForm::TfrmMainForm(Services services, QWidget* parent) : QMainWindow(parent), m_services(std::move(services))
{
    buildWindow();
    Timer1->start();
}

TfrmMainForm::~TfrmMainForm()
{
    if (m_worker) {
        m_worker->requestInterruption();
        m_worker->wait();
    }
}

void TfrmMainForm::buildWindow()
{
    setObjectName(QStringLiteral("frmMainForm"));
    setWindowTitle(title());
    resize(377, 437);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x66, 0x99));
    setPalette(palette);

    lblDownloadSize = makeLabel(ProgressDisplay::SizeText(0), "lblDownloadSize", false);
    sGauge1 = named(new QProgressBar, "sGauge1");
    sGauge1->setFormat(QStringLiteral("%p%"));
    sGauge1->setRange(0, 100);
    sGauge1->setValue(0);
    sGauge1->setVisible(false);
    sLabel1 = makeLabel(tr("Elapsed:"), "sLabel1", false);
    lblElapsed =
        makeLabel(QCoreApplication::translate("updater::ProgressDisplay", "%1 seconds").arg(0), "lblElapsed", false);
    sLabel2 = makeLabel(tr("Remaining:"), "sLabel2", false);
    lblRemaining = makeLabel(lblElapsed->text(), "lblRemaining", false);
    sLabel3 = makeLabel(tr("Speed:"), "sLabel3", false);
    lblSpeed = makeLabel(QCoreApplication::translate("updater::ProgressDisplay", "%1 KB/s").arg(0), "lblSpeed", false);
    sPanel1 = makeLabel(tr("Initializing..."), "sPanel1", true);
    sPanel1->setAlignment(Qt::AlignCenter);
    sPanel1->setFrameShape(QFrame::Panel);
    sPanel1->setFrameShadow(QFrame::Raised);

    auto* progress = new QWidget;
    auto* grid = new QGridLayout(progress);
    grid->addWidget(lblDownloadSize, 0, 0, 1, 2);
    grid->addWidget(sGauge1, 1, 0, 1, 2);
    grid->addWidget(sLabel1, 2, 0);
    grid->addWidget(lblElapsed, 2, 1);
    grid->addWidget(sLabel2, 3, 0);
    grid->addWidget(lblRemaining, 3, 1);
    grid->addWidget(sLabel3, 4, 0);
    grid->addWidget(lblSpeed, 4, 1);
    grid->addWidget(sPanel1, 0, 0, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    grid->setColumnMinimumWidth(0, 100);

    sGroupBox1 = named(new QGroupBox(tr("Changes in this version")), "sGroupBox1");
    WebBrowser1 = named(new platform::ui::WebView, "WebBrowser1");
    auto* changes = new QVBoxLayout(sGroupBox1);
    changes->addWidget(WebBrowser1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addWidget(progress);
    column->addWidget(sGroupBox1, 1);
    setCentralWidget(central);

    sStatusBar1 = named(new QStatusBar, "sStatusBar1");
    sStatusBar1Text = named(new QLabel(QStringLiteral("Ready")), "sStatusBar1Text");
    sStatusBar1->addWidget(sStatusBar1Text, 1);
    setStatusBar(sStatusBar1);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kTimer1Ms);
    connect(Timer1, &QTimer::timeout, this, &TfrmMainForm::Timer1Timer);
    m_displayTimer = new QTimer(this);
    m_displayTimer->setSingleShot(true);
    connect(m_displayTimer, &QTimer::timeout, this, &TfrmMainForm::showLatestCount);
}

QString TfrmMainForm::downloadFolder()
{
    return SpecialFolderPath(platform::kInternetCacheFolder) + QStringLiteral("/Quobex/");
}

bool TfrmMainForm::isDownloading() const
{
    return m_worker && !m_worker->isFinished();
}

void TfrmMainForm::setDownloadTimeouts(int inactivityMs, int totalMs)
{
    m_inactivityMs = inactivityMs;
    m_totalMs = totalMs;
}

void TfrmMainForm::Timer1Timer()
{
    Timer1->stop();
    sPanel1->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{lblDownloadSize, sGauge1, sLabel1, sLabel2, sLabel3,
                                                            lblElapsed, lblRemaining, lblSpeed})
        control->show();

    const QString folder = downloadFolder();
    // A folder someone else owns or can write is not used: whoever can
    // write there could change the installer.
    if (const std::optional<platform::FolderProblem> problem = platform::PrepareOwnFolder(folder)) {
        m_services.messages->inform(this, platform::FolderProblemMessage(folder, *problem));
        if (m_services.requestEnd)
            m_services.requestEnd(1);
        return;
    }
    WebBrowser1->Navigate(m_services.endpoints.makerServer + kChangesPath);

    // The download runs on a worker and its notifications come to this
    // window, which stays free to paint, load the changes page and be moved.
    // One display of the count is queued at a time and shows the latest
    // count when it runs, at most one each kDisplayIntervalMs: every piece
    // received is followed by a display at least as new, without thousands
    // of displays (one per piece of a fast download) taking the processor
    // from the download itself.
    InstallerDownload download(m_services.endpoints, folder);
    download.setTimeouts(m_inactivityMs, m_totalMs);
    platform::HttpClient::Progress progress;
    progress.begin = [this](qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, total] { IdHTTP1WorkBegin(total); }, Qt::QueuedConnection);
    };
    m_displayQueued = false;
    m_lastDisplay.invalidate();
    progress.progress = [this](qint64 count) {
        m_latestCount.store(count);
        if (m_displayQueued.exchange(true))
            return; // the display already queued will show this count or a later one
        QMetaObject::invokeMethod(this, &TfrmMainForm::showLatestCount, Qt::QueuedConnection);
    };
    progress.end = [this] {
        QMetaObject::invokeMethod(
            this, [this] { IdHTTP1WorkEnd(); }, Qt::QueuedConnection);
    };
    InstallerDownload::Result result;
    // The worker's end ends the wait at once, not at a look some
    // milliseconds later: the installer starts that much sooner. The
    // occasional look is only a safety net.
    std::atomic<bool> ended{false};
    QEventLoop waiting;
    m_worker = QThread::create([&] {
        result = download.run(progress);
        ended.store(true);
        QMetaObject::invokeMethod(
            &waiting, [&waiting] { waiting.exit(0); }, Qt::QueuedConnection);
    });
    QTimer look;
    connect(&look, &QTimer::timeout, &waiting, [&waiting] { waiting.exit(0); });
    look.start(kLookMs);
    m_worker->start();
    bool waited = true;
    while (waited && !ended.load()) {
        // A loop of a thread that is quitting returns at once with -1: the
        // program is ending.
        waited = waiting.exec() >= 0;
    }
    look.stop();
    if (!waited)
        m_worker->requestInterruption();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    if (!waited || m_cancelled)
        return; // the user closed the window or the program is ending
    // The last notifications are shown before the outcome.
    QCoreApplication::sendPostedEvents(this);
    if (m_displayQueued) {
        m_lastDisplay.invalidate();
        showLatestCount();
    }

    if (!result.ok) {
        failed(result.reason);
        return;
    }
#ifdef Q_OS_WIN
    const bool started = m_services.shell->openDocument(result.installer);
#else
    const bool started = m_services.shell->startProgram(result.installer, {});
#endif
    if (!started)
        m_services.messages->inform(this, tr("Quobex Updater could not start the installer: ") +
                                              platform::NativePath(result.installer));
    close();
}

void TfrmMainForm::failed(const QString& reason)
{
    m_services.messages->inform(this, tr("Update failed:\r\n%1\r\nPlease run this updater again!").arg(reason));
    close();
}

void TfrmMainForm::closeEvent(QCloseEvent* event)
{
    // Closing during the download gives it up; its partial file goes.
    if (isDownloading()) {
        m_cancelled = true;
        m_worker->requestInterruption();
    }
    QMainWindow::closeEvent(event);
}

void TfrmMainForm::IdHTTP1WorkBegin(qint64 total)
{
    StartTime.start();
    TotalBytes = total;
    m_gaugeScale = 1;
    while (total / m_gaugeScale > std::numeric_limits<int>::max())
        m_gaugeScale *= 2;
    sGauge1->setRange(0, int(total / m_gaugeScale));
    sGauge1->setValue(0);
    lblDownloadSize->setText(ProgressDisplay::SizeText(total));
}

void TfrmMainForm::IdHTTP1Work(qint64 count)
{
    const ProgressDisplay::Texts texts =
        ProgressDisplay::Compute(TotalBytes, count, StartTime.isValid() ? StartTime.elapsed() : 0, QLocale());
    lblElapsed->setText(texts.elapsed);
    // While nothing has arrived the remaining time keeps its last text.
    if (texts.remaining)
        lblRemaining->setText(*texts.remaining);
    lblSpeed->setText(texts.speed);
    setGaugePosition(count);
}

void TfrmMainForm::showLatestCount()
{
    // Displays come no closer together than the screen can show them: on a
    // fast line each one would otherwise follow the last at once, and their
    // painting would take the processor the download and its hash need.
    // Read once: a second reading could be past the interval, and a timer
    // started with a negative interval never fires, which would leave the
    // display queued and the count unshown to the end.
    const qint64 sinceLast = m_lastDisplay.isValid() ? m_lastDisplay.elapsed() : kDisplayIntervalMs;
    if (sinceLast < kDisplayIntervalMs) {
        m_displayTimer->start(int(kDisplayIntervalMs - sinceLast));
        return;
    }
    m_displayTimer->stop();
    m_lastDisplay.start();
    // Cleared before the count is read: a count stored after this read
    // queues a display of its own.
    m_displayQueued.store(false);
    IdHTTP1Work(m_latestCount.load());
}

void TfrmMainForm::IdHTTP1WorkEnd()
{
    setGaugePosition(TotalBytes);
}

void TfrmMainForm::setGaugePosition(qint64 bytes)
{
    const qint64 step = bytes / m_gaugeScale;
    sGauge1->setValue(int(std::clamp<qint64>(step, sGauge1->minimum(), sGauge1->maximum())));
}

} // namespace updater
