/*
 * Checks the viewer window as built: where the toolbar controls sit and what they are called, the
 * menus and their keys, where the window opens, and how controls, status bar and title follow
 * ViewerModel. Each test builds its own ViewerFixture, finds widgets and actions by object name,
 * and compares them with fixed designed values. Tests that depend on focus, exposure or real
 * geometry show the window first and wait for it. StatusTipCounter watches the window's events, so
 * a test can prove that status tips arrive while the status text stays unchanged.
 */
#include "app/HelpCommands.h"
#include "app/MenuShortcuts.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "support/ViewerFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <tuple>

namespace {

// Counts the status tips that reach a window before the window handles them.
class StatusTipCounter : public QObject
{
public:
    // Installs itself as an event filter on the window, so it sees each event before the window's
    // own handler.
    explicit StatusTipCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds 1 for each status tip and 0 for anything else. Returning false lets every event,
        // tips included, go on to the window.
        count += event->type() == QEvent::StatusTip;
        return false;
    }
    int count = 0;
};

} // namespace

class TestViewerWindow : public QObject
{
    Q_OBJECT
private slots:
    void toolbarControlsSitWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("toggle");
        // Geometry is relative to each button's parent, and the last column says whether the
        // button toggles.
        QTest::newRow("OpenBtn") << "OpenBtn" << QRect(2, 4, 23, 22) << "Open" << false;
        QTest::newRow("PlayBtn") << "PlayBtn" << QRect(27, 4, 23, 22) << "Play" << false;
        QTest::newRow("PauseBtn") << "PauseBtn" << QRect(51, 4, 23, 22) << "Pause" << true;
        QTest::newRow("StopBtn") << "StopBtn" << QRect(76, 4, 23, 22) << "Stop" << false;
        QTest::newRow("BackBtn") << "BackBtn" << QRect(100, 4, 23, 22) << "Back 10 seconds"
                                 << false;
        QTest::newRow("SkipBtn") << "SkipBtn" << QRect(125, 4, 23, 22) << "Skip 30 seconds"
                                 << false;
        QTest::newRow("JumpBtn") << "JumpBtn" << QRect(150, 4, 23, 22) << "Jump To ..." << false;
        QTest::newRow("Faster") << "Faster" << QRect(172, 4, 23, 22) << "Fast Forward" << true;
        QTest::newRow("MuteBtn") << "MuteBtn" << QRect(201, 4, 23, 22) << "Mute" << true;
        QTest::newRow("TrashBtn") << "TrashBtn" << QRect(342, 4, 23, 22) << "Delete File" << false;
        QTest::newRow("RenameBtn")
            << "RenameBtn" << QRect(368, 4, 23, 23) << "Rename File" << false;
    }
    void toolbarControlsSitWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, hint);
        QFETCH(bool, toggle);
        ViewerFixture f;
        auto* button = f.viewer().findChild<QToolButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->isCheckable(), toggle);
        // Every button must also carry an icon.
        QVERIFY(!button->icon().isNull());
    }

    // What a screen reader says for each control: its designed hint, also once the Delete and
    // Rename tooltips name the current file.
    void controlsAreNamedForScreenReaders()
    {
        ViewerFixture f;
        f.viewer().context().state.CurrentFile = QStringLiteral("/rec/a.asf");
        // Naming a file and updating the hints changes the Delete and Rename tooltips. Their
        // spoken names must still be the designed ones, so the names cannot simply follow the
        // tooltips.
        f.viewer().UpdateFileHints();
        const QList<std::pair<const char*, const char*>> controls = {
            {"OpenBtn", "Open"},
            {"PlayBtn", "Play"},
            {"PauseBtn", "Pause"},
            {"StopBtn", "Stop"},
            {"BackBtn", "Back 10 seconds"},
            {"SkipBtn", "Skip 30 seconds"},
            {"JumpBtn", "Jump To ..."},
            {"Faster", "Fast Forward"},
            {"MuteBtn", "Mute"},
            {"VolumeBar", "Volume"},
            {"TrashBtn", "Delete File"},
            {"RenameBtn", "Rename File"},
            {"ExitBtn", "Exit"},
        };
        for (const auto& [name, spoken] : controls) {
            auto* control = f.viewer().findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control, name);
            // Asks Qt's accessibility layer for the name a screen reader would read, rather than
            // reading the tooltip.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible, name);
            QCOMPARE(accessible->text(QAccessible::Name), QString::fromLatin1(spoken));
        }
    }

    void volumeBarAsDesigned()
    {
        ViewerFixture f;
        QProgressBar* bar = f.viewer().toolbar().VolumeBar;
        // The range is 0 to 100 with 25 at start. The tooltip starts as plain Volume; after a
        // click on the bar it carries the number, as the transport tests check.
        QCOMPARE(bar->geometry(), QRect(232, 6, 101, 17));
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 25);
        QCOMPARE(bar->toolTip(), QStringLiteral("Volume"));
    }

    // A click sets the model, and a change of the model shows on the control.
    void controlsAndModelFollowEachOther()
    {
        ViewerFixture f;
        ViewerModel& m = f.context().model;
        const ViewerToolbar& t = f.viewer().toolbar();
        const ViewerMenus& menus = f.viewer().menus();
        t.PauseBtn->click();
        t.MuteBtn->click();
        menus.AutoplayChunks->trigger();
        // Each click or trigger is expected to reach the model by the time this line reads it.
        QVERIFY(m.paused() && m.muted() && m.autoplayChunks());
        t.Faster->click(); // no file: fast forward pops straight up again
        QVERIFY(!m.fastForward() && !t.Faster->isChecked());

        // The other direction: setting the model must move the controls. This includes checking
        // Faster, which a click cannot keep down without a file.
        m.setPaused(false);
        m.setMuted(false);
        m.setAutoplayChunks(false);
        m.setFastForward(true);
        m.setVolume(60);
        QVERIFY(!t.PauseBtn->isChecked() && !t.MuteBtn->isChecked());
        QVERIFY(!menus.AutoplayChunks->isChecked());
        QVERIFY(t.Faster->isChecked());
        QCOMPARE(t.VolumeBar->value(), 60);

        StripStatusBar* bar = f.viewer().statusBarStrip();
        m.setStatusText(QStringLiteral("00:00:05 of 00:10:00 | 1 kB"));
        // The strip value is a part and a whole of the strip's span, so {1, 4} gives a quarter; a
        // span of 540 pixels would give 135.
        m.setStrip({1, 4});
        m.setCaption(QStringLiteral("RUDO - rec.asf"));
        QCOMPARE(bar->text(), QStringLiteral("00:00:05 of 00:10:00 | 1 kB"));
        QCOMPARE(bar->stripWidth(), bar->stripSpan() / 4);
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO - rec.asf"));
    }

    void toggleButtonsFlipBeforeTheirHandlerRuns()
    {
        ViewerFixture f;
        QToolButton* pause = f.viewer().toolbar().PauseBtn;
        bool seen = false;
        // QAbstractButton::click toggles a checkable button before emitting clicked, so the
        // handler reads the new state: down after the first click.
        connect(pause, &QToolButton::clicked, this, [&] { seen = pause->isChecked(); });
        pause->click();
        QVERIFY(seen);
        pause->click();
        QVERIFY(!pause->isChecked()); // may be raised again
    }

    // A place saved on another desktop, or at another scale, opens whole on this screen.
    void windowOpensWithinTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("asStored");
        // The rows are built from the primary screen's available area, so they hold on any desktop
        // size.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("inside") << QRect(area.topLeft() + QPoint(10, 20), QSize(400, 300)) << true;
        // This rectangle starts 100 by 50 pixels inside the bottom right corner, so most of it
        // sticks out and it must be moved.
        QTest::newRow("past the bottom right")
            << QRect(area.bottomRight() - QPoint(100, 50), QSize(535, 489)) << false;
        QTest::newRow("taller than the screen")
            << QRect(area.topLeft() + QPoint(10, 10), QSize(535, area.height() * 2)) << false;
        QTest::newRow("left of the screen") << QRect(-3000, 100, 535, 489) << false;
    }
    void windowOpensWithinTheScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, asStored);
        // The callback writes the stored rectangle into a settings file under the fixture's config
        // directory, where the viewer reads its placement.
        ViewerFixture f(QStringList(), [&stored](const QString& configHome) {
            QDir().mkpath(configHome + QStringLiteral("/Quellin"));
            QFile ini(configHome + QStringLiteral("/Quellin/rudo.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[Viewer]\nTop=%1\nLeft=%2\nWidth=%3\nHeight=%4\n")
                          .arg(stored.top())
                          .arg(stored.left())
                          .arg(stored.width())
                          .arg(stored.height())
                          .toLatin1());
        });
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect opened(f.viewer().pos(), f.viewer().size());
        // On failure the message prints where the window actually opened.
        QVERIFY2(area.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(opened.x())
                                                       .arg(opened.y())
                                                       .arg(opened.width())
                                                       .arg(opened.height())));
        // Only the inside row may open exactly as stored.
        QCOMPARE(opened == stored, asStored);
        // Only what does not fit is changed.
        QCOMPARE(opened.width(), std::min(stored.width(), area.width()));
        QCOMPARE(opened.height(), std::min(stored.height(), area.height()));
    }

    void menusHoldTheDesignedItems()
    {
        ViewerFixture f;
        const ViewerMenus& m = f.viewer().menus();
        QStringList file;
        // Separators are recorded as "-" so that their places are checked too; the key after the
        // tab is only label text.
        for (QAction* a : m.File1->actions())
            file << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(file, (QStringList{"Open ...\tCtrl+O", "Next File\tCtrl+N", "-", "Close", "-"}));
        // Next Chunk shows the same Ctrl+N as Next File. The shortcut test below expects the key
        // to reach Next File.
        QCOMPARE(m.NextChunk1->text(), QStringLiteral("Next Chunk\tCtrl+N"));
        // Shown only: a Qt shortcut on an item would be ambiguous with the window's own.
        for (QAction* a : f.viewer().findChildren<QAction*>())
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
        QVERIFY(m.AutoplayChunks->isCheckable());
        // These items are hidden, yet their keys still reach them, as the shortcut test checks.
        for (QAction* hidden : {m.Jump1, m.Goto1, m.FasterForward1, m.SkipForward1, m.Skipback1})
            QVERIFY(!hidden->isVisible());
        QStringList tools;
        for (QAction* a : m.Tools1->actions())
            tools << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(tools,
                 (QStringList{"&Extract MP3 audio", "Convert to &MP4", "&Custom File Conversion",
                              "-", "&Delete File\tDel", "&Rename File\tF2"}));
        QCOMPARE(m.Help1->actions().last()->text(), QStringLiteral("&About"));
    }

    // Alt and a letter open a menu, and a letter chooses its item: none may be ambiguous.
    void mnemonicsAreDistinctInEachMenu()
    {
        ViewerFixture f;
        // The menu bar is checked for the letters of its titles, and each menu for the letters of
        // its items.
        QList<QWidget*> menus{f.viewer().menuBar()};
        for (QAction* title : f.viewer().menuBar()->actions())
            menus << title->menu();
        for (QWidget* menu : menus) {
            QStringList letters;
            for (QAction* a : menu->actions()) {
                // Only the first ampersand counts, and the letter after it, lowercased, is the
                // mnemonic. Hidden items are left out, since they cannot be chosen.
                const qsizetype amp = a->text().indexOf(u'&');
                if (a->isVisible() && amp >= 0)
                    letters << a->text().mid(amp + 1, 1).toLower();
            }
            // The set drops repeated letters, so any shared letter makes it smaller than the list.
            QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
        }
    }

    void shortcutsReachTheFirstItemAfterItsMenuHandler_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("fileHandlerFirst");
        // The flag marks keys whose item is in the File menu, whose handler, registered by the
        // test, must run before the item.
        const QList<std::tuple<const char*, const char*, bool>> rows = {
            {"Ctrl+O", "Open1", true},
            {"Ctrl+N", "NextFile1", true},
            {"Ctrl+J", "Jump1", false},
            {"Ctrl+G", "Goto1", false},
            {"Ctrl+F", "FasterForward1", false},
            {"Ctrl+S", "SkipForward1", false},
            {"Ctrl+B", "Skipback1", false},
            // Beyond the design: the toolbar's commands that had no key.
            {"P", "Play1", false},
            {"S", "Stop1", false},
            {"M", "Mute1", false},
            {"Up", "VolumeUp1", false},
            {"Down", "VolumeDown1", false},
            {"Del", "DeleteFile1", false},
            {"F2", "RenameFile1", false},
        };
        // The menu bar keeps the focus after a menu was closed with Escape.
        for (const char* focus : {"window", "menu bar"}) {
            // Each key is tried twice, once with focus on the window and once on the menu bar; the
            // end of the tag tells the test which.
            for (const auto& [key, item, fileHandlerFirst] : rows)
                QTest::addRow("%s, focus on the %s", key, focus) << key << item << fileHandlerFirst;
        }
    }
    void shortcutsReachTheFirstItemAfterItsMenuHandler()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(bool, fileHandlerFirst);
        ViewerFixture f;
        QStringList order;
        MenuShortcuts& shortcuts = f.viewer().shortcuts();
        // Registers a handler for the File menu, so its place in order relative to the item can be
        // seen.
        shortcuts.setMenuHandler(f.viewer().menus().File1,
                                 [&] { order << QStringLiteral("File1"); });
        const QList<QAction*> actions = f.viewer().findChildren<QAction*>();
        for (QAction* action : actions) {
            // Every named action appends its own name when triggered, so order shows which items a
            // key reached and in what order.
            if (!action->objectName().isEmpty())
                connect(action, &QAction::triggered, this,
                        [&order, action] { order << action->objectName(); });
        }
        f.viewer().show();
        f.viewer().activateWindow();
        // The test waits for the window to become active before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&f.viewer()));
        QWidget* target = &f.viewer();
        if (QByteArray(QTest::currentDataTag()).endsWith("menu bar")) {
            target = f.viewer().menuBar();
            target->setFocus();
            QCOMPARE(QApplication::focusWidget(), target);
        }
        QTest::keySequence(target, QKeySequence(key));
        const QStringList expected =
            fileHandlerFirst ? QStringList{QStringLiteral("File1"), item} : QStringList{item};
        // One key must trigger exactly one item, and a File key must trigger it only after the
        // handler.
        QCOMPARE(order, expected);
    }

    void hoveringMenuItemsKeepsTheStatusText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("strip");
        // Each row pairs a status text with a strip width that hovering must not wipe, including
        // texts with no time and a zero strip.
        QTest::newRow("left after an end") << "00:00:30 of 00:00:30 | 1.7 MB" << 200;
        QTest::newRow("opening") << "Opening b.asf" << 0;
        QTest::newRow("size after an empty file") << "0 kB" << 0;
    }
    void hoveringMenuItemsKeepsTheStatusText()
    {
        QFETCH(QString, text);
        QFETCH(int, strip);
        ViewerFixture f;
        StripStatusBar* bar = f.viewer().statusBarStrip();
        f.viewer().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.viewer()));
        f.context().setStatusText(text);
        f.context().model.setStrip({strip, bar->stripSpan()});
        StatusTipCounter tips(&f.viewer());
        for (QMenu* menu : {f.viewer().menus().File1, f.viewer().menus().Tools1}) {
            // Setting the menu bar's active action opens that menu, as a click on its title would.
            f.viewer().menuBar()->setActiveAction(menu->menuAction()); // opened from its title
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                // Making an item active sends its status tip to the window, as hovering does, so
                // the text and the strip are checked after each item.
                menu->setActiveAction(action); // what the pointer does on the item
                QCOMPARE(bar->text(), text);
                QCOMPARE(bar->stripWidth(), strip);
            }
            menu->close();
        }
        // The counter proves the tips did arrive, so the unchanged text means the window ignored
        // them, not that none were sent.
        QVERIFY(tips.count > 0); // the items did send their tips to the window
        QStatusTipEvent emptyTip{QString()};
        // Even an empty tip, sent straight to the window, must leave the text in place.
        QCoreApplication::sendEvent(&f.viewer(), &emptyTip);
        QCOMPARE(bar->text(), text);
    }

    void shortcutInADisabledMenuDoesNothing()
    {
        ViewerFixture f;
        QSignalSpy jumps(f.viewer().menus().Jump1, &QAction::triggered);
        f.viewer().menus().Options1->setEnabled(false);
        // dispatch still reports the key as handled, but the item in the disabled menu must not
        // fire.
        QVERIFY(f.viewer().shortcuts().dispatch(QKeySequence(QStringLiteral("Ctrl+J"))));
        QCOMPARE(jumps.count(), 0);
    }

    void resizeKeepsExitButtonAndVideoAreaInPlace()
    {
        ViewerFixture f;
        f.viewer().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.viewer()));
        for (int width : {535, 800, 1200}) {
            f.viewer().resize(width, 600);
            // Lets the resize and layout events run before positions are read.
            QCoreApplication::processEvents();
            QToolButton* exit = f.viewer().toolbar().ExitBtn;
            // Exit stays 30 pixels from the right edge of its parent at every width.
            QCOMPARE(exit->x(), exit->parentWidget()->width() - 30);
            QWidget* video = f.viewer().findChild<QWidget*>(QStringLiteral("VLC"));
            // The video widget fills the video area, less a 1 pixel border on each side.
            QCOMPARE(video->geometry(), f.viewer().videoArea()->rect().adjusted(1, 1, -1, -1));
        }
    }

    void fileHintsNameTheCurrentFile()
    {
        ViewerFixture f;
        f.viewer().UpdateFileHints();
        // With no current file, the hint is the bare prefix.
        QCOMPARE(f.viewer().toolbar().TrashBtn->toolTip(), QStringLiteral("Delete "));
        f.state().CurrentFile = QStringLiteral("/rec/a.asf");
        // A tooltip event on Delete is enough to refresh the hints after the file changes, without
        // calling UpdateFileHints, and Rename is refreshed with it.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
        QCoreApplication::sendEvent(f.viewer().toolbar().TrashBtn, &hover);
        QCOMPARE(f.viewer().toolbar().TrashBtn->toolTip(), QStringLiteral("Delete /rec/a.asf"));
        QCOMPARE(f.viewer().toolbar().RenameBtn->toolTip(), QStringLiteral("Rename /rec/a.asf"));
    }

    // What a person reads in the tooltip, as Qt shows it: markup in a file name stays text.
    void fileHintsShowAMarkupLikeNameAsItIs()
    {
        ViewerFixture f;
        f.state().CurrentFile = QStringLiteral("/rec/<b>loud</b> & <i>clear</i>.asf");
        f.viewer().UpdateFileHints();
        for (QToolButton* button :
             {f.viewer().toolbar().TrashBtn, f.viewer().toolbar().RenameBtn}) {
            QTextDocument shown;
            const QString tip = button->toolTip();
            // Mirrors Qt: a tooltip that might be rich text is rendered as HTML. A file name
            // holding tags or ampersands must therefore come out as the literal name, not as
            // formatting.
            if (Qt::mightBeRichText(tip))
                shown.setHtml(tip);
            else
                shown.setPlainText(tip);
            QVERIFY(shown.toPlainText().endsWith(f.state().CurrentFile));
        }
    }

    void aboutEndsWithTheVersionLine()
    {
        ViewerFixture f;
        f.viewer().menus().About1->trigger();
        QCOMPARE(f.dialogs.infos.size(), 1);
        // The About text separates its lines with carriage returns.
        const QStringList lines = f.dialogs.infos.first().split(u'\r');
        // The address and the empty line after it only when the build names a home page.
        const QString homePage = HelpCommands::builtHomePage();
        // Without a home page there are four lines, ending in an empty line and the version. With
        // one, the address and a further empty line follow the first empty line.
        QCOMPARE(lines.size(), homePage.isEmpty() ? 4 : 6);
        QVERIFY(lines[0].startsWith(QStringLiteral("RUDO")));
        // The empty line before the version is lines[2] without a home page and lines[4] with one.
        QVERIFY(lines[2].isEmpty() && lines[lines.size() - 2].isEmpty());
        if (!homePage.isEmpty())
            QCOMPARE(lines[3], homePage);
        // RUDO_VERSION is pasted into the literal at compile time, so the line must match the
        // build's own version.
        QCOMPARE(lines.constLast(), QStringLiteral("    RUDO Version " RUDO_VERSION));
    }

    void closeAndExitCloseTheWindow()
    {
        // Close from the menu and the toolbar's Exit button, each tried on its own freshly shown
        // window.
        const std::function<void(TViewer&)> commands[] = {
            [](TViewer& v) { v.menus().Close1->trigger(); },
            [](TViewer& v) { v.toolbar().ExitBtn->click(); }};
        for (const auto& command : commands) {
            ViewerFixture f;
            f.viewer().show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.viewer()));
            command(f.viewer());
            QVERIFY(!f.viewer().isVisible());
        }
    }

    void startsWithTheDesignedState()
    {
        ViewerFixture f;
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO"));
        QCOMPARE(f.state().FastForwardTarget, 0);
        QCOMPARE(f.state().PlayLimit, 0);
        QVERIFY(!f.state().SkipResumePrompt);
        // The tick timer is stopped on a new viewer and starts once Play is pressed, as the
        // transport tests check.
        QVERIFY(!f.tick().running());
        QCOMPARE(f.tick().interval(), 1000);
    }
};

QTEST_MAIN(TestViewerWindow)
#include "test_viewer_window.moc"
