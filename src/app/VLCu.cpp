#include "app/VLCu.h"

#include "app/HelpCommands.h"
#include "app/MenuShortcuts.h"
#include "app/PlayerKeys.h"
#include "app/SessionEnd.h"
#include "app/ToolbarIcons.h"
#include "app/WindowPlacement.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/StripStatusBar.h"
#include "common/TimeText.h"
#include "common/ToolTips.h"
#include "files/ConverterWindow.h"
#include "files/RecentFilesMenu.h"
#include "player/Player.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The player stops in well under a second; only one whose display has gone takes longer.
constexpr std::chrono::seconds StopAtCloseLimit{5};

} // namespace

TViewer::TViewer(Player& player, Dialogs& dialogs, Clock& clock, const QString& settingsDir,
                 QStringList arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments))
{
    buildWindow();
    recentMenu_ = std::make_unique<RecentFilesMenu>(
        menus_.File1, FileMenuFixedHead, [this](const QString& path) {
            guarded([this, path] { features_->recentFiles.RecentFileClick(path); });
        });
    converterWindows_ = std::make_unique<ConverterWindowLauncher>(this);
    features_ =
        std::make_unique<ViewerFeatures>(player, dialogs, clock, settingsDir, windowParts());
    bindModel();
    connectHandlers();
    // Before the video area gets its native window: only then does the loaded position
    // place the frame, as x() and y() report it when the settings are saved.
    FormCreate();
    player.setVideoWindow(VLC->winId());
}

TViewer::~TViewer() = default;

WindowParts TViewer::windowParts()
{
    return {*recentMenu_, *converterWindows_,
            [this] { return QPoint(x() + toolbar_.JumpBtn->x() + 20, y() + 90); },
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)};
}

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
    ViewerModel& m = context().model;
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
}

void TViewer::bindToggle(QAbstractButton* button, void (ViewerModel::*set)(bool),
                         void (ViewerModel::*changed)(bool))
{
    connect(button, &QAbstractButton::toggled, &context().model, set);
    connect(&context().model, changed, button, &QAbstractButton::setChecked);
}

void TViewer::guarded(const std::function<void()>& handler)
{
    runGuarded(context().dialogs, handler);
}

void TViewer::onClick(QAbstractButton* button, const std::function<void()>& handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { guarded(handler); });
}

void TViewer::onTrigger(QAction* action, const std::function<void()>& handler)
{
    connect(action, &QAction::triggered, this, [this, handler] { guarded(handler); });
}

void TViewer::connectHandlers()
{
    connectWindowCommands();
    connectTransport();
    connectPlayerKeys();
    connectChunksAndTick();
    connectViewing();
    shortcuts_ =
        new MenuShortcuts(this, {menus_.File1, menus_.Options1, menus_.Tools1, menus_.Help1});
    shortcuts_->install();
    connectFileTools();
}

void TViewer::connectWindowCommands()
{
    FileOpening& opening = features_->opening;
    onClick(toolbar_.OpenBtn, [&opening] { opening.OpenBtnClick(); });
    onTrigger(menus_.Open1, [&opening] { opening.Open1Click(); });
    onClick(toolbar_.ExitBtn, [this] { close(); });
    onTrigger(menus_.Close1, [this] { close(); });
    onTrigger(menus_.help2, &HelpCommands::openHelp);
    onTrigger(menus_.FAQ1, &HelpCommands::openFaq);
    Dialogs& dialogs = context().dialogs;
    onTrigger(menus_.CheckforUpdates1, [&dialogs] {
        HelpCommands::checkForUpdates(dialogs, HelpCommands::builtHomePage());
    });
    onTrigger(menus_.About1, [&dialogs] {
        dialogs.showInfo(HelpCommands::aboutText(HelpCommands::builtHomePage()));
    });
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
    guarded([this] { features_->autoStart.takeCommandLine(arguments_); });
    context().state.FastForwardTarget = 0;
    context().state.SkipResumePrompt = false;
}

void TViewer::loadSettings()
{
    ViewerPreferences defaults;
    defaults.width = width();
    defaults.height = height();
    const ViewerPreferences p = features_->settings.load(defaults);
    applyBounds(p);
    features_->applyPreferences(p);
    // Shown but not fatal: a settings folder that cannot be written must not stop the
    // recorder's file from playing.
    guarded([this] { features_->settings.writeTop(y()); });
}

// Left and Top are the frame's, as x() and y() report them at close. That holds while the
// native window does not exist yet; later, move() would place the client area there and the
// window would creep up by its title bar at every start.
void TViewer::applyBounds(const ViewerPreferences& p)
{
    const QRect placed = placeOnScreen(p, screen());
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
    return features_->withPreferences(p);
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
    context().clock.endWaits();
    QMainWindow::closeEvent(event);
}

// Saves the settings and the resume position, then stops the player. The position is saved
// before the stop, as the stop event would save it: once the display has gone (a logout) the
// player may never come back from stopping, and then the program ends without it.
// Every error is swallowed; the first one ends the save.
void TViewer::FormClose()
{
    runSilently([this] {
        features_->tick.stop();
        saveSession();
        const ExitWatchdog watchdog(StopAtCloseLimit, "stopping the player");
        context().player.stop();
    });
}

void TViewer::saveSession()
{
    features_->saveSession(currentPreferences());
}

bool TViewer::closed() const
{
    return features_->context.clock.waitsEnded();
}

void TViewer::UpdateFileHints()
{
    const QString& file = context().state.CurrentFile;
    toolbar_.TrashBtn->setToolTip(plainToolTip(QStringLiteral("Delete ") + file));
    toolbar_.RenameBtn->setToolTip(plainToolTip(QStringLiteral("Rename ") + file));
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

void TViewer::connectTransport()
{
    Transport& t = features_->transport;
    onClick(toolbar_.PlayBtn, [&t] { t.play(); });
    onTrigger(menus_.Play1, [&t] { t.play(); });
    onClick(toolbar_.PauseBtn, [&t] { t.pause(); });
    onClick(toolbar_.StopBtn, [&t] { t.stop(); });
    onTrigger(menus_.Stop1, [&t] { t.stop(); });
    onClick(toolbar_.MuteBtn, [&t] { t.applyMute(); });
    onTrigger(menus_.Mute1, [&t] { t.toggleMute(); });
    onClick(toolbar_.BackBtn, [&t] { t.back(); });
    onTrigger(menus_.Skipback1, [&t] { t.back(); });
    onClick(toolbar_.SkipBtn, [&t] { t.skip(); });
    onTrigger(menus_.SkipForward1, [&t] { t.skip(); });
    onClick(toolbar_.Faster, [&t] { t.applyFastForward(); });
    onTrigger(menus_.FasterForward1, [&t] { t.toggleFastForward(); });
    onTrigger(menus_.VolumeUp1, [this] { stepVolume(PlayerKeys::VolumeStep); });
    onTrigger(menus_.VolumeDown1, [this] { stepVolume(-PlayerKeys::VolumeStep); });
    connect(StatusBar1, &StripStatusBar::mouseReleased, this,
            [this](int x) { guarded([this, x] { StatusBar1MouseUp(x); }); });
}

// The designed bar is 101 pixels for 0..100; a wider bar maps across its whole width.
void TViewer::VolumeBarMouseDown(int x)
{
    const int span = std::max(1, toolbar_.VolumeBar->width() - 1);
    chooseVolume(x * 100 / span);
}

void TViewer::chooseVolume(int volume)
{
    features_->transport.setVolume(volume);
    showVolumeHint();
}

void TViewer::stepVolume(int delta)
{
    features_->transport.stepVolume(delta);
    showVolumeHint();
}

// The hint names the volume once the user has chosen one.
void TViewer::showVolumeHint()
{
    toolbar_.VolumeBar->setToolTip(QStringLiteral("Volume %1").arg(context().model.volume()));
}

void TViewer::StatusBar1MouseUp(int x)
{
    features_->transport.seekToFraction({x, StatusBar1->stripSpan()});
}

void TViewer::connectFileTools()
{
    RecentFiles& recent = features_->recentFiles;
    const auto rebuild = [this, &recent] { guarded([&recent] { recent.RebuildRecentFiles(); }); };
    connect(menus_.File1, &QMenu::aboutToShow, this, rebuild);
    // Ctrl+O and Ctrl+N rebuild the recent files first, as opening the menu does.
    shortcuts_->setMenuHandler(menus_.File1, rebuild);
    DeleteRename& files = features_->deleteRename;
    onClick(toolbar_.TrashBtn, [&files] { files.TrashBtnClick(); });
    onTrigger(menus_.DeleteFile1, [&files] { files.TrashBtnClick(); });
    onClick(toolbar_.RenameBtn, [&files] { files.RenameBtnClick(); });
    onTrigger(menus_.RenameFile1, [&files] { files.RenameBtnClick(); });
    Conversions& c = features_->conversions;
    onTrigger(menus_.ConverttoMP31, [&c] { c.ConverttoMP31Click(); });
    onTrigger(menus_.ConverttoMP41, [&c] { c.ConverttoMP41Click(); });
    onTrigger(menus_.Custom1, [&c] { c.Custom1Click(); });
}

void TViewer::connectChunksAndTick()
{
    ChunkSequencer& chunks = features_->chunks;
    onTrigger(menus_.NextFile1, [&chunks] { chunks.NextChunk1Click(); });
    onTrigger(menus_.NextChunk1, [&chunks] { chunks.NextChunk1Click(); });
    JumpResume& jump = features_->jumpResume;
    onClick(toolbar_.JumpBtn, [&jump] { jump.JumpBtnClick(); });
    onTrigger(menus_.Jump1, [&jump] { jump.JumpBtnClick(); });
    onTrigger(menus_.Goto1, [&jump] { jump.JumpBtnClick(); });
    // Autoplay Chunk Files needs no handler: its check mark is bound to the model, which the
    // tick reads.
    connect(&features_->tick, &Tick::ticked, this, &TViewer::clearStaleFrame);
    connect(&context().player, &Player::stopEvent, this, &TViewer::clearStaleFrame);
    connect(&context().player, &Player::pictureReleased, this, &TViewer::clearStaleFrame);
}

// The player leaves its last frame in the video area when it stops or a file ends, and it
// would pass for a picture that is still playing: once nothing plays (and nothing is paused)
// the area is painted again with its own background.
void TViewer::clearStaleFrame()
{
    if (!context().player.playing() && !context().model.paused())
        VLC->update();
}

void TViewer::connectPlayerKeys()
{
    Transport& t = features_->transport;
    PlayerKeys::Actions actions;
    actions.togglePause = [this] { toolbar_.PauseBtn->click(); };
    actions.back = [&t] { t.back(); };
    actions.skip = [&t] { t.skip(); };
    actions.toggleFullScreen = [this] { toggleFullScreen(); };
    actions.stepVolume = [this](int delta) { stepVolume(delta); };
    actions.openDropped = [this](const QString& path) { features_->opening.OpenFile(path); };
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
    Snapshots& snapshots = features_->snapshots;
    onTrigger(menus_.Snapshot1, [&snapshots] { snapshots.takeSnapshot(); });
    Transport& t = features_->transport;
    onTrigger(menus_.NextFrame1, [&t] { t.stepFrame(); });
    onTrigger(menus_.GoLive1, [&t] { t.goLive(); });
    connect(StatusBar1, &StripStatusBar::hovered, this, &TViewer::showTimeUnderPointer);
}

// The time a click at x would seek to, worked out as the click works it out.
void TViewer::showTimeUnderPointer(int x, QPoint globalPos)
{
    const std::optional<int> target =
        features_->transport.seekTargetAt({x, StatusBar1->stripSpan()});
    if (target)
        QToolTip::showText(globalPos, timeOfDayText(*target), StatusBar1);
    else
        QToolTip::hideText();
}
