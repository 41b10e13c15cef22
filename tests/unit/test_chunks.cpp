/*
 * Tests the Next File and Next Chunk items, the Autoplay check mark, and what becomes of the
 * command line's file: how it is taken at start-up, then awaited, checked and opened. Most
 * auto-start tests switch off the count-down timer and call AutoPlayStop on the fake clock. Each
 * pump of that clock runs onPump, where the test makes the file appear or grow at set times. The
 * fake player's onCall and the dialogs' onMessage record when the open or the message happens. The
 * last two tests let the real count-down fire after 1 ms instead.
 */
#include "common/Clock.h"
#include "common/Paths.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "support/BadInput.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Does nothing if the file cannot be opened.
void resize(const QString& path, qint64 size)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.resize(size);
}

// Milliseconds on the given clock since start. Tests pass the fixture's FakeClock, so this is test
// time, not wall time.
qint64 msSince(const QDateTime& start, const Clock& clock)
{
    return start.msecsTo(clock.now());
}

} // namespace

// The chunk rules are the feature tests'; here, the window's routes to the next chunk, and the
// command line's steps that the window takes.
class TestChunks : public QObject
{
    Q_OBJECT
private slots:
    void bothMenuItemsRunNextChunk_data()
    {
        QTest::addColumn<QString>("item");
        // The items are found by object name, and both rows expect the same move from a to b.
        QTest::newRow("Next File") << "NextFile1";
        QTest::newRow("Next Chunk") << "NextChunk1";
    }
    void bothMenuItemsRunNextChunk()
    {
        QFETCH(QString, item);
        ViewerFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        // Only the current file is set; b is the file expected to follow a.
        f.state().CurrentFile = a;
        f.viewer().findChild<QAction*>(item)->trigger();
        QCOMPARE(f.state().CurrentFile, b);
    }

    void autoplayItemTogglesItsCheckMark()
    {
        ViewerFixture f;
        QAction* autoplay = f.viewer().menus().AutoplayChunks;
        QVERIFY(!autoplay->isChecked());
        autoplay->trigger();
        QVERIFY(autoplay->isChecked());
        autoplay->trigger();
        QVERIFY(!autoplay->isChecked());
    }

    void commandLineStep_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("status");
        // Only the first argument is taken, trimmed of blanks and control characters at both ends.
        // An argument of blanks alone counts as none, which leaves the count-down off and the
        // status empty.
        QTest::newRow("none") << QStringList{} << QString() << QString();
        QTest::newRow("full path with blanks")
            << QStringList{"/rec/my show.asf"} << "/rec/my show.asf"
            << "Opening my show.asf";
        QTest::newRow("blanks and control characters trimmed")
            << QStringList{" \t/rec/a.asf\r\n "} << "/rec/a.asf"
            << "Opening a.asf";
        QTest::newRow("only the first argument")
            << QStringList{"/rec/a.asf", "/rec/b.asf"} << "/rec/a.asf"
            << "Opening a.asf";
        QTest::newRow("only blanks") << QStringList{"  \t "} << QString() << QString();
    }
    void commandLineStep()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, current);
        QFETCH(QString, status);
        ViewerFixture f(arguments);
        QCOMPARE(f.state().CurrentFile, current);
        // The count-down is on exactly when a file was taken from the command line.
        QCOMPARE(f.features().autoStart.countDown().enabled(), !current.isEmpty());
        QCOMPARE(f.viewer().statusBarStrip()->text(), status);
        QVERIFY(f.dialogs.infos.isEmpty()); // the file is not checked yet
        QVERIFY(f.player.calls.isEmpty());
        // The resets come after the command line.
        QCOMPARE(f.state().FastForwardTarget, 0);
        QVERIFY(!f.state().SkipResumePrompt);
    }

    void relativePathMadeAbsoluteWithoutResolvingLinks_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("current"); // below the working folder
        QTest::newRow("bare name") << "rec.asf"
                                   << "rec.asf";
        QTest::newRow("below the working folder") << "sub/rec.asf"
                                                  << "sub/rec.asf";
        // Here ./ and // are dropped and sub/.. cancels itself, leaving rec.asf in the working
        // folder.
        QTest::newRow("dot segments dropped") << "./sub/.//../rec.asf"
                                              << "rec.asf";
        QTest::newRow("trimmed first") << " \trec.asf\r\n"
                                       << "rec.asf";
        // link.asf and linked/ keep their own names rather than becoming sub/target.asf, so links
        // are not resolved.
        QTest::newRow("linked file kept") << "link.asf"
                                          << "link.asf";
        QTest::newRow("linked folder kept") << "linked/target.asf"
                                            << "linked/target.asf";
    }
    void relativePathMadeAbsoluteWithoutResolvingLinks()
    {
        QFETCH(QString, argument);
        QFETCH(QString, current);
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(BadInput::writeFile(work.filePath(QStringLiteral("sub/target.asf")), "x"));
        // Each link's target is relative to the link's own folder, so link.asf points at
        // sub/target.asf and linked points at sub.
        QVERIFY(QFile::link(QStringLiteral("sub/target.asf"), work.filePath("link.asf")));
        QVERIFY(QFile::link(QStringLiteral("sub"), work.filePath("linked")));
        const QString before = QDir::currentPath();
        // The guard restores the working folder even when a failed QVERIFY returns early.
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(work.path()));
        ViewerFixture f({argument});
        // After setCurrent, QDir::currentPath() is the work folder, so the expected path is
        // absolute.
        QCOMPARE(f.state().CurrentFile, QDir::currentPath() + u'/' + current);
        QVERIFY(f.features().autoStart.countDown().enabled());
        QCOMPARE(f.viewer().statusBarStrip()->text(),
                 QStringLiteral("Opening ") + fileNamePart(current));
    }

    // The folder the viewer started in counts, whatever the working folder is later.
    void relativePathOpensFromTheStartingFolder()
    {
        QTemporaryDir start;
        QTemporaryDir later;
        const QString file = start.filePath(QStringLiteral("rec.asf"));
        QVERIFY(BadInput::writeFile(file, QByteArray(200000, 'x')));
        // A different file of the same name is placed in the later folder; it would be opened if
        // the name were resolved only after the change.
        QVERIFY(BadInput::writeFile(later.filePath(QStringLiteral("rec.asf")), "other"));
        const QString before = QDir::currentPath();
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(start.path()));
        ViewerFixture f({QStringLiteral("rec.asf")});
        f.features().autoStart.countDown().setEnabled(false); // its tick is played by hand
        // Changing the working folder after start-up must not change which file opens.
        QVERIFY(QDir::setCurrent(later.path()));
        f.viewer().features().autoStart.AutoPlayStop();
        QCOMPARE(f.player.calls.filter(QStringLiteral("addTarget")),
                 QStringList{"addTarget(" + file + ")"});
        QCOMPARE(f.state().CurrentFile, file);
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO - rec.asf"));
    }

    void failedSettingsStepStillTakesTheCommandLine()
    {
        // A file where the settings folder belongs makes the settings write fail.
        ViewerFixture f({QStringLiteral("/rec/a.asf")}, [](const QString& configHome) {
            // A plain file named Quellin now stands where the settings folder would have to be
            // made.
            QFile blocker(configHome + QStringLiteral("/Quellin"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        });
        // Exactly one error is shown for the settings step, and the command line is still taken
        // after it.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(f.state().CurrentFile, QStringLiteral("/rec/a.asf"));
        QVERIFY(f.features().autoStart.countDown().enabled());
        QCOMPARE(f.viewer().statusBarStrip()->text(), QStringLiteral("Opening a.asf"));
        QCOMPARE(f.state().FastForwardTarget, 0);
    }

    void autoStart_data()
    {
        // Times are milliseconds after launch; the count-down fires at 1000.
        QTest::addColumn<int>("appearMs"); // -1: never; 0: there before launch
        QTest::addColumn<int>("firstSize");
        QTest::addColumn<int>("growMs"); // -1: never
        QTest::addColumn<int>("outcomeMs");
        QTest::addColumn<QString>("outcome"); // "open", or the message after the path
        QTest::addColumn<QString>("status");
        // The status rounds to units of 1024 bytes: 50,000 / 1024 ≈ 48.8 shows as 49 kB, and
        // 99,999 / 1024 ≈ 97.7 as 98 kB. Every row that ends with a message ends at 16000, which
        // is the count-down's 1000 plus a 15000 ms wait.
        QTest::newRow("already there opens at once") << 0 << 200000 << -1 << 1000 << "open"
                                                     << "Opening rec.asf";
        QTest::newRow("appears at 3 s, 100,000 bytes at 6 s")
            << 3000 << 50000 << 6000 << 6000 << "open"
            << "Opening rec.asf";
        QTest::newRow("exactly 100,000 bytes") << 0 << 100000 << -1 << 1000 << "open"
                                               << "Opening rec.asf";
        QTest::newRow("stays at 50,000 bytes") << 0 << 50000 << -1 << 16000 << "empty"
                                               << "49 kB";
        QTest::newRow("99,999 bytes is too few") << 0 << 99999 << -1 << 16000 << "empty"
                                                 << "98 kB";
        // The file appears only at 14000 and with too few bytes. The wait for the file and the
        // wait for its size share the one deadline at 16000, rather than the size wait starting a
        // deadline of its own.
        QTest::newRow("appears late: one deadline for both waits")
            << 14000 << 50000 << -1 << 16000 << "empty"
            << "49 kB";
        QTest::newRow("never appears") << -1 << 0 << -1 << 16000 << "timeout" << QString();
    }
    void autoStart()
    {
        QFETCH(int, appearMs);
        QFETCH(int, firstSize);
        QFETCH(int, growMs);
        QFETCH(int, outcomeMs);
        QFETCH(QString, outcome);
        QFETCH(QString, status);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rec.asf"));
        const auto appear = [&] { return BadInput::writeFile(path, QByteArray(firstSize, 'x')); };
        if (appearMs == 0)
            QVERIFY(appear());
        ViewerFixture f({path});
        TSuperTimer* countDown = &f.features().autoStart.countDown();
        QVERIFY(countDown->enabled());
        countDown->setEnabled(false); // its tick is played by hand below
        const QDateTime launch = f.clock.now();
        f.clock.onPump = [&] {
            const qint64 now = msSince(launch, f.clock);
            // Checked on every pump once its time has passed, but the file is written only once,
            // because it exists afterwards. Growing resizes the file to 100000 on every pump after
            // growMs.
            if (appearMs > 0 && now >= appearMs && !QFile::exists(path))
                appear();
            if (growMs > 0 && now >= growMs)
                resize(path, 100000);
        };
        qint64 openedMs = -1;
        bool skipResumeWhileOpening = true;
        f.player.onCall = [&](const QString& call) {
            // Only the first addTarget is timed, and SkipResumePrompt is read at that moment,
            // while the file is being opened.
            if (call.startsWith(QLatin1String("addTarget")) && openedMs < 0) {
                openedMs = msSince(launch, f.clock);
                skipResumeWhileOpening = f.state().SkipResumePrompt;
            }
        };
        qint64 messageMs = -1;
        f.dialogs.onMessage = [&] { messageMs = msSince(launch, f.clock); };
        // Moves the clock to the point where the count-down would fire, then plays its tick by
        // hand.
        f.clock.advance(1000);
        const int pumpsBefore = f.clock.pumps();
        f.viewer().features().autoStart.AutoPlayStop();
        if (outcome == QLatin1String("open")) {
            QVERIFY(f.dialogs.infos.isEmpty());
            // The open must come at the first poll at or after the moment the file is ready, so it
            // may be at most FilePollMs late.
            QVERIFY(openedMs >= outcomeMs && openedMs <= outcomeMs + FilePollMs);
            QVERIFY(!skipResumeWhileOpening); // the resume offer is made
            QCOMPARE(f.state().CurrentFile, path);
            QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO - rec.asf"));
            // The file's own status from its start, before the first tick.
            QVERIFY2(f.viewer().statusBarStrip()->text().startsWith(QLatin1String("00:00:00 of ")),
                     qPrintable(f.viewer().statusBarStrip()->text()));
            return;
        }
        const QString message = outcome == QLatin1String("timeout")
                                    ? QStringLiteral("Timed out waiting for ") + path
                                    : path + QStringLiteral(" is empty.");
        QCOMPARE(f.dialogs.infos, QStringList{message});
        QCOMPARE(messageMs, qint64(outcomeMs)); // the wait ends at its deadline
        QCOMPARE(f.viewer().statusBarStrip()->text(), status);
        QVERIFY(f.player.calls.isEmpty());
        // Each pass sleeps one poll interval: no spinning.
        QCOMPARE(f.clock.pumps() - pumpsBefore, 15000 / FilePollMs);
    }

    // With no file on the command line, the auto-start returns without pumping the clock, showing
    // anything or calling the player.
    void autoStartWithNoFileDoesNothing()
    {
        ViewerFixture f;
        const int pumpsBefore = f.clock.pumps();
        f.viewer().features().autoStart.AutoPlayStop();
        QCOMPARE(f.clock.pumps(), pumpsBefore);
        QVERIFY(f.dialogs.infos.isEmpty());
        QVERIFY(f.player.calls.isEmpty());
    }

    void countDownRunsTheAutoStartOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rec.asf"));
        QVERIFY(BadInput::writeFile(path, QByteArray(200000, 'x')));
        ViewerFixture f({path});
        TSuperTimer* countDown = &f.features().autoStart.countDown();
        int runs = 0;
        // OnStop counts the count-down's runs; the extra 20 ms wait after the open gives a second
        // run time to show up.
        connect(countDown, &TSuperTimer::OnStop, this, [&runs] { ++runs; });
        // A 1 ms interval lets the real timer fire well within QTRY_VERIFY's wait.
        countDown->setInterval(1);
        QTRY_VERIFY(f.player.calls.contains("addTarget(" + path + ")"));
        QTest::qWait(20);
        QCOMPARE(runs, 1);
        QVERIFY(!countDown->enabled());
    }

    void errorInTheAutoStartIsShown()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rec.asf"));
        QVERIFY(BadInput::writeFile(path, QByteArray(200000, 'x')));
        ViewerFixture f({path});
        // failOn makes the fake player fail the addTarget call, and its failure is expected among
        // the error dialogs as "player failed".
        f.player.failOn = QStringLiteral("addTarget");
        f.features().autoStart.countDown().setInterval(1);
        QTRY_COMPARE(f.dialogs.errors, QStringList{QStringLiteral("player failed")});
    }
};

// QTEST_MAIN creates the application and runs each private slot, with each _data slot supplying
// the rows for the test of the same name.
QTEST_MAIN(TestChunks)
#include "test_chunks.moc"
