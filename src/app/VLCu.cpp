#include "app/VLCu.h"

#include "app/HelpCommands.h"
#include "app/MenuShortcuts.h"
#include "app/MprisService.h"
#include "app/PlayerKeys.h"
#include "app/SessionEnd.h"
#include "app/ToolbarIcons.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "common/TimeText.h"
#include "common/ToolTips.h"
#include "files/Conversions.h"
#include "files/ConverterWindow.h"
#include "files/DeleteRename.h"
#include "files/RecentFiles.h"
#include "files/RecentFilesMenu.h"
#include "playback/AutoStart.h"
#include "playback/ChunkSequencer.h"
#include "playback/FileOpening.h"
#include "playback/JumpResume.h"
#include "playback/PositionTracker.h"
#include "playback/Snapshots.h"
#include "playback/Transport.h"
#include "player/Player.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QEvent>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The player stops in well under a second; only one whose display has gone takes longer.
constexpr std::chrono::seconds StopAtCloseLimit{5};

// The place made smaller where it does not fit the area, then moved into it.
QRect withinArea(const QRect& wanted, const QRect& area)
{
    const QSize size = wanted.size().boundedTo(area.size());
    const QPoint last = area.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1);
    return {QPoint(std::clamp(wanted.x(), area.left(), last.x()),
                   std::clamp(wanted.y(), area.top(), last.y())),
            size};
}

} // namespace

TViewer::TViewer(Player& player, Dialogs& dialogs, Clock& clock, const QString& settingsDir,
                 QStringList arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)),
      context_(player, dialogs, clock, settingsDir)
{
    buildWindow();
    bindModel();
    opening_ = std::make_unique<FileOpening>(context_);
    transport_ = std::make_unique<Transport>(context_);
    chunks_ = std::make_unique<ChunkSequencer>(context_, *opening_);
    autoStart_ = std::make_unique<AutoStart>(context_, *opening_);
    tracker_ = std::make_unique<PositionTracker>(context_, *transport_, *chunks_);
    tickErrors_ = std::make_unique<TimerErrorReporter>(dialogs);
    autoPlayErrors_ = std::make_unique<TimerErrorReporter>(dialogs);
    settings_ = std::make_unique<ViewerSettings>(context_.settingsFile);
    jumpResume_ = std::make_unique<JumpResume>(context_, *transport_);
    recentMenu_ = std::make_unique<RecentFilesMenu>(
        menus_.File1, FileMenuFixedHead, [this](const QString& path) {
            guarded([this, path] { recentFiles_->RecentFileClick(path); });
        });
    recentFiles_ = std::make_unique<RecentFiles>(context_, *opening_, *recentMenu_);
    deleteRename_ = std::make_unique<DeleteRename>(context_, *opening_, *transport_, *recentFiles_);
    converterWindows_ = std::make_unique<ConverterWindowLauncher>(this);
    conversions_ = std::make_unique<Conversions>(context_, *converterWindows_);
    snapshots_ = std::make_unique<Snapshots>(
        context_, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    connectHandlers();
    // Before the video widget makes the native window: only then does the loaded position
    // place the frame, as x() and y() report it when the settings are saved.
    FormCreate();
    player.setVideoWindow(VLC->winId());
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
    // The video area holds the focus, ahead of the toolbar in the Tab order: the window opens
    // with Space pausing, not pressing the first button, and a click on the picture takes the
    // focus back from a button.
    Panel2->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    setCentralWidget(central);

    // The player draws into its own native window inside the video area.
    VLC = new QWidget(Panel2);
    VLC->setObjectName(QStringLiteral("VLC"));
    VLC->setAttribute(Qt::WA_NativeWindow);
    // Qt must not paint over the pictures the player draws into the window.
    VLC->setAttribute(Qt::WA_OpaquePaintEvent);
    VLC->setAutoFillBackground(true);
    VLC->setPalette(QPalette(Qt::black));
    VLC->setGeometry(1, 1, 525, 385);

    toolbar_ = buildToolbar(Panel1);
    menus_ = buildMenus(menuBar());

    StatusBar1 = new StripStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    Panel1->installEventFilter(this);
    Panel2->installEventFilter(this);
    toolbar_.TrashBtn->installEventFilter(this);
    toolbar_.RenameBtn->installEventFilter(this);
    toolbar_.VolumeBar->installEventFilter(this);

    // The desktop hands the focus back to this window while the popup of a closing file
    // dialog (its name completer) still counts as open: Qt then keeps no active window and the
    // keys with the dialog's hidden name field, and none would reach this window until a click.
    // Looked at once Qt has done its own part.
    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this] { QTimer::singleShot(0, this, &TViewer::takeBackKeys); });
}

void TViewer::takeBackKeys()
{
    if (QGuiApplication::focusWindow() != windowHandle())
        return;
    const QWidget* keys = QApplication::focusWidget();
    if (isActiveWindow() && (!keys || keys->window() == this))
        return;
    // With the desktop's focus here, no popup is open: one Qt still counts would take the
    // next key.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::setActiveWindow(this);
    (focusWidget() ? focusWidget() : Panel2)->setFocus(Qt::ActiveWindowFocusReason);
}

// A click sets the model and a change of the model sets the control; the toggles flip before
// their handlers run, so a handler reads the model as the user left it.
void TViewer::bindModel()
{
    ViewerModel& m = context_.model;
    bindToggle(toolbar_.PauseBtn, &ViewerModel::setPaused, &ViewerModel::pausedChanged);
    bindToggle(toolbar_.Faster, &ViewerModel::setFastForward, &ViewerModel::fastForwardChanged);
    bindToggle(toolbar_.MuteBtn, &ViewerModel::setMuted, &ViewerModel::mutedChanged);
    connect(menus_.AutoplayChunks, &QAction::toggled, &m, &ViewerModel::setAutoplayChunks);
    connect(&m, &ViewerModel::autoplayChunksChanged, menus_.AutoplayChunks, &QAction::setChecked);
    connect(toolbar_.VolumeBar, &QProgressBar::valueChanged, &m, &ViewerModel::setVolume);
    connect(&m, &ViewerModel::volumeChanged, toolbar_.VolumeBar, &QProgressBar::setValue);
    connect(&m, &ViewerModel::statusTextChanged, StatusBar1, &StripStatusBar::setText);
    connect(&m, &ViewerModel::stripChanged, StatusBar1, &StripStatusBar::setStrip);
    connect(&m, &ViewerModel::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m, &ViewerModel::behindLiveChanged, StatusBar1, &StripStatusBar::setBehindLive);
    connect(&m, &ViewerModel::waitingForRecorderChanged, StatusBar1,
            &StripStatusBar::setWaitingForRecorder);
    connect(&m, &ViewerModel::noticeShown, StatusBar1, &StripStatusBar::showNotice);
    context_.jumpDialogPlace = [this] {
        return QPoint(x() + toolbar_.JumpBtn->x() + 20, y() + 90);
    };
}

void TViewer::bindToggle(QAbstractButton* button, void (ViewerModel::*set)(bool),
                         void (ViewerModel::*changed)(bool))
{
    connect(button, &QAbstractButton::toggled, &context_.model, set);
    connect(&context_.model, changed, button, &QAbstractButton::setChecked);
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
    connectViewing();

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
    guarded([this] { loadSettings(); });
    guarded([this] { autoStart_->takeCommandLine(arguments_); });
    context_.state.FastForwardTarget = 0;
    context_.state.SkipResumePrompt = false;
}

void TViewer::loadSettings()
{
    ViewerPreferences defaults;
    defaults.width = width();
    defaults.height = height();
    const ViewerPreferences p = settings_->load(defaults);
    applyBounds(p);
    // A stored volume outside the bar's range is brought into it, so that bar and player agree.
    context_.model.setVolume(std::clamp(p.volume, ViewerModel::MinVolume, ViewerModel::MaxVolume));
    context_.player.setVolume(context_.model.volume());
    context_.model.setAutoplayChunks(p.autoplayChunks);
    context_.Mp3Command = p.mp3Command;
    context_.Mp4Command = p.mp4Command;
    context_.CustomCommand = p.customCommand;
    // Shown but not fatal: a settings folder that cannot be written must not stop the
    // recorder's file from playing.
    guarded([this] { settings_->writeTop(y()); });
}

void TViewer::applyBounds(const ViewerPreferences& p)
{
    // Left and Top are the frame's, as x() and y() report them at close. That holds while
    // the native window does not exist yet; later, move() would place the client area there
    // and the window would creep up by its title bar at every start.
    // No desktop reaches farther; near the ends of int the window's geometry would overflow.
    const auto withinReach = [](int coordinate) {
        return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    const QRect wanted(QPoint(withinReach(p.left), withinReach(p.top)),
                       QSize(p.width, p.height).boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
    // Within the available area of the screen it opens on: a place saved on a larger desktop,
    // or a large scale factor, would leave its bottom, the status bar first, out of reach. A
    // size beyond the desktop would also ask for a picture of gigabytes that takes minutes to
    // paint, and the window would hang.
    const QScreen* s = QGuiApplication::screenAt(wanted.center());
    if (!s)
        s = screen();
    const QRect placed = s ? withinArea(wanted, s->availableGeometry()) : wanted;
    move(placed.topLeft());
    resize(placed.size());
}

ViewerPreferences TViewer::currentPreferences() const
{
    ViewerPreferences p;
    p.top = y();
    p.left = x();
    p.width = width();
    p.height = height();
    p.volume = context_.model.volume();
    p.autoplayChunks = context_.model.autoplayChunks();
    p.mp3Command = context_.Mp3Command;
    p.mp4Command = context_.Mp4Command;
    p.customCommand = context_.CustomCommand;
    return p;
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

// Saves the settings and the resume position, then stops the player. The position is saved
// before the stop, as the stop event would save it: once the display has gone (a logout) the
// player may never come back from stopping, and then the program ends without it.
// Every error is swallowed; the first one ends the save.
void TViewer::FormClose()
{
    runSilently([this] {
        context_.SuperTimer1.setEnabled(false);
        saveSession();
        const ExitWatchdog watchdog(StopAtCloseLimit, "stopping the player");
        context_.player.stop();
    });
}

// The place and the settings go to the file in one replace, the place written first as the stop
// would have: a display that goes away can take the program with it (the GL driver's shared
// memory), and one short replace leaves no half of the save behind. A place that cannot be kept
// is not told, as the window is going.
void TViewer::saveSession()
{
    context_.settingsFile.writeTogether([this] {
        jumpResume_->VLCstop(JumpResume::Telling::Quiet);
        settings_->save(currentPreferences());
    });
}

bool TViewer::closed() const
{
    return context_.clock.waitsEnded();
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
    connectHandler(menus_.Play1, &QAction::triggered, &TViewer::PlayBtnClick);
    connectHandler(menus_.Stop1, &QAction::triggered, &TViewer::StopBtnClick);
    connect(menus_.Mute1, &QAction::triggered, this,
            [this] { guarded([this] { transport_->toggleMute(); }); });
    connect(menus_.VolumeUp1, &QAction::triggered, this,
            [this] { guarded([this] { stepVolume(PlayerKeys::VolumeStep); }); });
    connect(menus_.VolumeDown1, &QAction::triggered, this,
            [this] { guarded([this] { stepVolume(-PlayerKeys::VolumeStep); }); });
    connect(StatusBar1, &StripStatusBar::mouseReleased, this,
            [this](int x) { guarded([this, x] { StatusBar1MouseUp(x); }); });
}

void TViewer::PlayBtnClick()
{
    transport_->play();
}

void TViewer::PauseBtnClick()
{
    transport_->pause();
}

void TViewer::StopBtnClick()
{
    transport_->stop();
}

void TViewer::MuteBtnClick()
{
    transport_->applyMute();
}

// The designed bar is 101 pixels for 0..100; a wider bar maps across its whole width.
void TViewer::VolumeBarMouseDown(int x)
{
    const int span = std::max(1, toolbar_.VolumeBar->width() - 1);
    transport_->setVolume(x * 100 / span);
    showVolumeHint();
}

void TViewer::stepVolume(int delta)
{
    transport_->stepVolume(delta);
    showVolumeHint();
}

// The hint names the volume once the user has chosen one.
void TViewer::showVolumeHint()
{
    toolbar_.VolumeBar->setToolTip(QStringLiteral("Volume %1").arg(context_.model.volume()));
}

void TViewer::BackBtnClick()
{
    transport_->back();
}

void TViewer::SkipBtnClick()
{
    transport_->skip();
}

void TViewer::FasterClick()
{
    transport_->applyFastForward();
}

void TViewer::FasterForward1Click()
{
    transport_->toggleFastForward();
}

void TViewer::StatusBar1MouseUp(int x)
{
    transport_->seekToFraction({x, StatusBar1->stripSpan()});
}

void TViewer::connectJumpResume()
{
    connectHandler(toolbar_.JumpBtn, &QToolButton::clicked, &TViewer::JumpBtnClick);
    connectHandler(menus_.Jump1, &QAction::triggered, &TViewer::JumpBtnClick);
    connectHandler(menus_.Goto1, &QAction::triggered, &TViewer::JumpBtnClick);
    opening_->setResumeOffer([this] { jumpResume_->ResumeOffer(); });
    opening_->setStatusShown([this] { tracker_->showStatus(); });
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
    connectHandler(menus_.DeleteFile1, &QAction::triggered, &TViewer::TrashBtnClick);
    connectHandler(menus_.RenameFile1, &QAction::triggered, &TViewer::RenameBtnClick);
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
    // Autoplay Chunk Files needs no handler: its check mark is bound to the model, which the
    // tick reads.
    connect(&context_.SuperTimer1, &TSuperTimer::OnTimer, this,
            [this] { tickErrors_->run([this] { SuperTimer1Timer(); }); });
    connect(&context_.SuperTimer1, &TSuperTimer::OnTimer, this, &TViewer::clearStaleFrame);
    connect(&context_.player, &Player::stopEvent, this, &TViewer::clearStaleFrame);
    connect(&context_.player, &Player::pictureReleased, this, &TViewer::clearStaleFrame);
    connect(&context_.AutoPlay, &TSuperTimer::OnStop, this,
            [this] { autoPlayErrors_->run([this] { AutoPlayStop(); }); });
}

// The player leaves its last frame in the video area when it stops or a file ends, and it
// would pass for a picture that is still playing: once nothing plays (and nothing is paused)
// the area is painted again with its own background.
void TViewer::clearStaleFrame()
{
    if (!context_.player.playing() && !context_.model.paused())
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

void TViewer::connectPlayerKeys()
{
    PlayerKeys::Actions actions;
    actions.togglePause = [this] { toolbar_.PauseBtn->click(); };
    actions.back = [this] { BackBtnClick(); };
    actions.skip = [this] { SkipBtnClick(); };
    actions.toggleFullScreen = [this] { toggleFullScreen(); };
    actions.stepVolume = [this](int delta) { stepVolume(delta); };
    actions.openDropped = [this](const QString& path) { opening_->OpenFile(path); };
    playerKeys_ = new PlayerKeys(this, toolbar_.VolumeBar, actions,
                                 [this](const std::function<void()>& action) { guarded(action); });
    playerKeys_->watchVideo(VLC);
    playerKeys_->watchVideo(Panel2);
}

// Full screen shows the video alone; leaving it brings the controls back.
void TViewer::toggleFullScreen()
{
    const bool entering = !isFullScreen();
    Panel1->setVisible(!entering);
    menuBar()->setVisible(!entering);
    statusBar()->setVisible(!entering);
    if (entering)
        showFullScreen();
    else
        showNormal();
}

void TViewer::connectViewing()
{
    connectHandler(menus_.Snapshot1, &QAction::triggered, &TViewer::SnapshotClick);
    connectHandler(menus_.NextFrame1, &QAction::triggered, &TViewer::NextFrameClick);
    connectHandler(menus_.GoLive1, &QAction::triggered, &TViewer::GoLiveClick);
    connect(StatusBar1, &StripStatusBar::hovered, this, &TViewer::showTimeUnderPointer);
}

void TViewer::SnapshotClick()
{
    snapshots_->takeSnapshot();
}

void TViewer::NextFrameClick()
{
    transport_->stepFrame();
}

void TViewer::GoLiveClick()
{
    transport_->goLive();
}

// The time a click at x would seek to, worked out as the click works it out.
void TViewer::showTimeUnderPointer(int x, QPoint globalPos)
{
    const std::optional<int> target = transport_->seekTargetAt({x, StatusBar1->stripSpan()});
    if (target)
        QToolTip::showText(globalPos, timeOfDayText(*target), StatusBar1);
    else
        QToolTip::hideText();
}

// A remote command runs the handler of its button or key, guarded as a click is.
void TViewer::startRemoteControl()
{
    RemoteCommands commands;
    commands.play = [this] { PlayBtnClick(); };
    commands.pressPause = [this] { toolbar_.PauseBtn->click(); };
    commands.stop = [this] { StopBtnClick(); };
    commands.nextChunk = [this] { NextChunk1Click(); };
    // A place given in seconds is that part of the length: the same rules as a click on the
    // strip (nothing in a short or growing file, ten seconds before the end beyond it).
    commands.seekTo = [this](int seconds) {
        transport_->seekToFraction({seconds, context_.player.length()});
    };
    commands.chooseVolume = [this](int volume) {
        transport_->setVolume(volume);
        showVolumeHint();
    };
    commands.openFile = [this](const QString& path) { opening_->OpenFile(path); };
    commands.raise = [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    };
    commands.quit = [this] { close(); };
    commands.guarded = [this](const std::function<void()>& handler) { guarded(handler); };
    commands.total = [this] { return tracker_->lastTotal(); };
    remoteControl_ = std::make_unique<MprisService>(context_, std::move(commands));
    remoteControl_->registerOnBus(QDBusConnection::sessionBus());
}
