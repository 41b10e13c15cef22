#include "app/VLCu.h"

#include "app/HelpCommands.h"
#include "app/MenuShortcuts.h"
#include "app/ToolbarIcons.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "common/ToolTips.h"
#include "files/Conversions.h"
#include "files/DeleteRename.h"
#include "files/RecentFiles.h"
#include "playback/AutoStart.h"
#include "playback/ChunkSequencer.h"
#include "playback/JumpResume.h"
#include "playback/OpenFile.h"
#include "playback/PositionTracker.h"
#include "playback/Transport.h"
#include "player/Player.h"
#include "settings/ViewerSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

TViewer::TViewer(Player& player, Dialogs& dialogs, Clock& clock, QStringList arguments,
                 QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)), context_(player, dialogs, clock)
{
    buildWindow();
    opening_ = std::make_unique<FileOpening>(context_);
    transport_ = std::make_unique<Transport>(context_);
    chunks_ = std::make_unique<ChunkSequencer>(context_, *opening_);
    autoStart_ = std::make_unique<AutoStart>(context_, *opening_);
    tracker_ = std::make_unique<PositionTracker>(context_, *transport_, *chunks_);
    tickErrors_ = std::make_unique<TimerErrorReporter>(dialogs);
    autoPlayErrors_ = std::make_unique<TimerErrorReporter>(dialogs);
    settings_ = std::make_unique<ViewerSettings>(context_);
    jumpResume_ = std::make_unique<JumpResume>(context_, *transport_);
    recentFiles_ = std::make_unique<RecentFiles>(context_, *opening_, FileMenuFixedHead);
    deleteRename_ = std::make_unique<DeleteRename>(context_, *opening_, *transport_, *recentFiles_);
    conversions_ = std::make_unique<Conversions>(context_);
    connectHandlers();
    // Before the video widget makes the native window: only then does the loaded position
    // place the frame, as x() and y() report it when the settings are saved.
    FormCreate();
    player.setVideoWidget(VLC);
}

TViewer::~TViewer() = default;

void TViewer::buildWindow()
{
    setObjectName(QStringLiteral("Viewer"));
    setWindowTitle(QStringLiteral("RUDO"));
    setWindowIcon(ToolbarIcons::application());
    setGeometry(457, 191, 535, 489);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(29);
    Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    Panel2->setPalette(QPalette(Qt::blue));
    Panel2->setMinimumSize(1, 1);
    Panel2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    setCentralWidget(central);

    // The player draws into its own native window inside the video area.
    VLC = new QWidget(Panel2);
    VLC->setObjectName(QStringLiteral("VLC"));
    VLC->setAttribute(Qt::WA_NativeWindow);
    VLC->setAutoFillBackground(true);
    VLC->setPalette(QPalette(Qt::black));
    VLC->setGeometry(1, 1, 525, 385);

    toolbar_ = buildToolbar(Panel1);
    menus_ = buildMenus(menuBar());

    auto* statusBar = new StripStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(statusBar);

    ViewerControls& c = context_.controls;
    c.window = this;
    c.PauseBtn = toolbar_.PauseBtn;
    c.Faster = toolbar_.Faster;
    c.MuteBtn = toolbar_.MuteBtn;
    c.JumpBtn = toolbar_.JumpBtn;
    c.VolumeBar = toolbar_.VolumeBar;
    c.StatusBar1 = statusBar;
    c.SuperTimer1 = new TSuperTimer(this);
    c.SuperTimer1->setObjectName(QStringLiteral("SuperTimer1"));
    c.AutoPlay = new TSuperTimer(this);
    c.AutoPlay->setObjectName(QStringLiteral("AutoPlay"));
    c.AutoPlay->setCountDown(true);
    c.AutoplayChunks = menus_.AutoplayChunks;
    c.File1 = menus_.File1;

    Panel1->installEventFilter(this);
    Panel2->installEventFilter(this);
    toolbar_.TrashBtn->installEventFilter(this);
    toolbar_.RenameBtn->installEventFilter(this);
    toolbar_.VolumeBar->installEventFilter(this);
}

void TViewer::guarded(const std::function<void()>& handler)
{
    runGuarded(context_.dialogs, handler);
}

void TViewer::connectHandlers()
{
    connectHandler(toolbar_.OpenBtn, &QToolButton::clicked, &TViewer::OpenBtnClick);
    connectHandler(toolbar_.ExitBtn, &QToolButton::clicked, &TViewer::ExitBtnClick);
    connectHandler(menus_.Open1, &QAction::triggered, &TViewer::Open1Click);
    connectHandler(menus_.Close1, &QAction::triggered, &TViewer::Close1Click);
    connectHandler(menus_.help2, &QAction::triggered, &TViewer::help2Click);
    connectHandler(menus_.FAQ1, &QAction::triggered, &TViewer::FAQ1Click);
    connectHandler(menus_.CheckforUpdates1, &QAction::triggered, &TViewer::CheckforUpdates1Click);
    connectHandler(menus_.About1, &QAction::triggered, &TViewer::About1Click);
    connectTransport();
    connectPlayerKeys();
    connectChunksAndTick();
    connectJumpResume();

    shortcuts_ =
        new MenuShortcuts(this, {menus_.File1, menus_.Options1, menus_.Tools1, menus_.Help1});
    shortcuts_->install();
    connectFileTools();
}

void TViewer::FormCreate()
{
    guarded([this] {
        // Lets another program see that a viewer is running; nothing here reads it.
        rudoMutex_ = std::make_unique<QLockFile>(
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
            QStringLiteral("/rudoMutex.lock"));
        rudoMutex_->tryLock(0);
    });
    // A failed settings step still lets the command line and the resets run.
    guarded([this] { settings_->load(); });
    guarded([this] { autoStart_->takeCommandLine(arguments_); });
    context_.state.FastForwardTarget = 0;
    context_.state.SkipResumePrompt = false;
}

void TViewer::FormResize()
{
    VLC->setGeometry(1, 1, Panel2->width() - 2, Panel2->height() - 2);
    toolbar_.ExitBtn->move(Panel1->width() - 30, toolbar_.ExitBtn->y());
}

// Every way of closing the window comes here: Close, Exit, the window manager, a signal.
// A handler that was waiting (for a file to appear, a second after opening …) must not go on
// with no window: its wait ends at its next pump.
void TViewer::closeEvent(QCloseEvent* event)
{
    FormClose();
    context_.clock.endWaits();
    QMainWindow::closeEvent(event);
}

void TViewer::FormClose()
{
    settings_->FormClose();
}

void TViewer::UpdateFileHints()
{
    toolbar_.TrashBtn->setToolTip(
        plainToolTip(QStringLiteral("Delete ") + context_.state.CurrentFile));
    toolbar_.RenameBtn->setToolTip(
        plainToolTip(QStringLiteral("Rename ") + context_.state.CurrentFile));
}

// The status bar shows what the program last wrote there until it writes again: the empty
// status tips of the menu items must not blank it while the pointer crosses a menu.
bool TViewer::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

bool TViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == Panel1 || watched == Panel2))
        FormResize();
    if (event->type() == QEvent::MouseButtonPress && watched == toolbar_.VolumeBar) {
        const int x = int(static_cast<QMouseEvent*>(event)->position().x());
        guarded([this, x] { VolumeBarMouseDown(x); });
    }
    if (event->type() == QEvent::ToolTip &&
        (watched == toolbar_.TrashBtn || watched == toolbar_.RenameBtn))
        UpdateFileHints();
    if (filterPlayerMouse(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TViewer::OpenBtnClick()
{
    opening_->OpenBtnClick();
}

void TViewer::Open1Click()
{
    opening_->Open1Click();
}

void TViewer::Close1Click()
{
    close();
}

void TViewer::ExitBtnClick()
{
    close();
}

void TViewer::help2Click()
{
    HelpCommands::openHelp();
}

void TViewer::FAQ1Click()
{
    HelpCommands::openFaq();
}

void TViewer::CheckforUpdates1Click()
{
    HelpCommands::checkForUpdates(context_.dialogs, HelpCommands::builtHomePage());
}

void TViewer::About1Click()
{
    context_.dialogs.showInfo(HelpCommands::aboutText(HelpCommands::builtHomePage()));
}

void TViewer::connectTransport()
{
    connectHandler(toolbar_.PlayBtn, &QToolButton::clicked, &TViewer::PlayBtnClick);
    connectHandler(toolbar_.PauseBtn, &QToolButton::clicked, &TViewer::PauseBtnClick);
    connectHandler(toolbar_.StopBtn, &QToolButton::clicked, &TViewer::StopBtnClick);
    connectHandler(toolbar_.MuteBtn, &QToolButton::clicked, &TViewer::MuteBtnClick);
    connectHandler(toolbar_.BackBtn, &QToolButton::clicked, &TViewer::BackBtnClick);
    connectHandler(menus_.Skipback1, &QAction::triggered, &TViewer::BackBtnClick);
    connectHandler(toolbar_.SkipBtn, &QToolButton::clicked, &TViewer::SkipBtnClick);
    connectHandler(menus_.SkipForward1, &QAction::triggered, &TViewer::SkipBtnClick);
    connectHandler(toolbar_.Faster, &QToolButton::clicked, &TViewer::FasterClick);
    connectHandler(menus_.FasterForward1, &QAction::triggered, &TViewer::FasterForward1Click);
    connect(context_.controls.StatusBar1, &StripStatusBar::mouseReleased, this,
            [this](int x) { guarded([this, x] { StatusBar1MouseUp(x); }); });
}

void TViewer::PlayBtnClick()
{
    transport_->PlayBtnClick();
}

void TViewer::PauseBtnClick()
{
    transport_->PauseBtnClick();
}

void TViewer::StopBtnClick()
{
    transport_->StopBtnClick();
}

void TViewer::MuteBtnClick()
{
    transport_->MuteBtnClick();
}

void TViewer::VolumeBarMouseDown(int x)
{
    transport_->VolumeBarMouseDown(x);
}

void TViewer::BackBtnClick()
{
    transport_->BackBtnClick();
}

void TViewer::SkipBtnClick()
{
    transport_->SkipBtnClick();
}

void TViewer::FasterClick()
{
    transport_->FasterClick();
}

void TViewer::FasterForward1Click()
{
    transport_->FasterForward1Click();
}

void TViewer::StatusBar1MouseUp(int x)
{
    transport_->StatusBar1MouseUp(x);
}

void TViewer::connectJumpResume()
{
    connectHandler(toolbar_.JumpBtn, &QToolButton::clicked, &TViewer::JumpBtnClick);
    connectHandler(menus_.Jump1, &QAction::triggered, &TViewer::JumpBtnClick);
    connectHandler(menus_.Goto1, &QAction::triggered, &TViewer::JumpBtnClick);
    opening_->setResumeOffer([this] { jumpResume_->ResumeOffer(); });
    connect(&context_.player, &Player::stopEvent, this, &TViewer::VLCstop);
}

void TViewer::JumpBtnClick()
{
    jumpResume_->JumpBtnClick();
}

void TViewer::VLCstop()
{
    jumpResume_->VLCstop();
}

void TViewer::connectFileTools()
{
    connectHandler(menus_.File1, &QMenu::aboutToShow, &TViewer::File1Click);
    // Ctrl+O and Ctrl+N rebuild the recent files first, as opening the menu does.
    shortcuts_->setMenuHandler(menus_.File1, [this] { guarded([this] { File1Click(); }); });
    connectHandler(toolbar_.TrashBtn, &QToolButton::clicked, &TViewer::TrashBtnClick);
    connectHandler(toolbar_.RenameBtn, &QToolButton::clicked, &TViewer::RenameBtnClick);
    connectHandler(menus_.ConverttoMP31, &QAction::triggered, &TViewer::ConverttoMP31Click);
    connectHandler(menus_.ConverttoMP41, &QAction::triggered, &TViewer::ConverttoMP41Click);
    connectHandler(menus_.Custom1, &QAction::triggered, &TViewer::Custom1Click);
}

void TViewer::File1Click()
{
    recentFiles_->RebuildRecentFiles();
}

void TViewer::TrashBtnClick()
{
    deleteRename_->TrashBtnClick();
}

void TViewer::RenameBtnClick()
{
    deleteRename_->RenameBtnClick();
}

void TViewer::ConverttoMP31Click()
{
    conversions_->ConverttoMP31Click();
}

void TViewer::ConverttoMP41Click()
{
    conversions_->ConverttoMP41Click();
}

void TViewer::Custom1Click()
{
    conversions_->Custom1Click();
}

void TViewer::connectChunksAndTick()
{
    connectHandler(menus_.NextFile1, &QAction::triggered, &TViewer::NextChunk1Click);
    connectHandler(menus_.NextChunk1, &QAction::triggered, &TViewer::NextChunk1Click);
    // The check item toggles its own check mark; the tick reads it.
    connect(context_.controls.SuperTimer1, &TSuperTimer::OnTimer, this,
            [this] { tickErrors_->run([this] { SuperTimer1Timer(); }); });
    connect(context_.controls.SuperTimer1, &TSuperTimer::OnTimer, this, &TViewer::clearStaleFrame);
    connect(&context_.player, &Player::stopEvent, this, &TViewer::clearStaleFrame);
    connect(context_.controls.AutoPlay, &TSuperTimer::OnStop, this,
            [this] { autoPlayErrors_->run([this] { AutoPlayStop(); }); });
}

// The player leaves its last frame in the video area when it stops or a file ends, and it
// would pass for a picture that is still playing: once nothing plays (and nothing is paused)
// the area is painted again with its own background.
void TViewer::clearStaleFrame()
{
    if (!context_.player.playing() && !toolbar_.PauseBtn->isChecked())
        VLC->update();
}

void TViewer::SuperTimer1Timer()
{
    tracker_->SuperTimer1Timer();
}

void TViewer::NextChunk1Click()
{
    chunks_->NextChunk1Click();
}

void TViewer::AutoPlayStop()
{
    autoStart_->AutoPlayStop();
}
