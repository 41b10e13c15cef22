#include "common/Guarded.h"
#include "common/RudoError.h"
#include "common/SuperTimer.h"
#include "settings/IniFile.h"
#include "support/ImmutableFolder.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

enum class Handler { Open, NextChunk, AutoStart, Delete, Rename };

// A window closed by the first pump of a handler's wait.
struct Closing
{
    explicit Closing(const QStringList& arguments = {}) : f(arguments) {}

    void closeAtFirstPump()
    {
        f.clock.onPump = [this] {
            if (pumpsAtClose < 0) {
                pumpsAtClose = f.clock.pumps();
                f.viewer().close();
            }
        };
    }

    ViewerFixture f;
    int pumpsAtClose = -1;
};

void playing(ViewerFixture& f, const QString& path)
{
    f.state().CurrentFile = path;
    f.player.playingValue = true;
    f.player.lengthValue = 30;
    f.player.timeValue = 5;
    f.tick().start();
}

} // namespace

// Once the window has closed, a handler that was waiting ends at once: no later step of it
// runs, no message box comes up, and the program is free to end.
class TestClosingWaits : public QObject
{
    Q_OBJECT
private slots:
    void closingEndsTheWait_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::newRow("opening a file, before the resume question") << Handler::Open;
        QTest::newRow("next chunk, before the next is opened") << Handler::NextChunk;
        QTest::newRow("auto-start, before timing out") << Handler::AutoStart;
        QTest::newRow("delete retries, before saying the file is in use") << Handler::Delete;
        QTest::newRow("rename, before the reopened file seeks") << Handler::Rename;
    }
    void closingEndsTheWait()
    {
        QFETCH(Handler, handler);
        auto closing = std::make_unique<Closing>(
            handler == Handler::AutoStart ? QStringList{QStringLiteral("/nowhere/rec.asf")}
                                          : QStringList{});
        ViewerFixture& f = closing->f;
        const QString a = f.makeFile(QStringLiteral("a.asf"), 200000);
        const QString b = f.makeFile(QStringLiteral("b.asf"), 200000);
        IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), a, 40);
        f.dialogs.openAnswer = a;
        f.dialogs.saveAnswer = f.path(QStringLiteral("renamed.asf"));
        std::unique_ptr<ImmutableFolder> locked;
        if (handler == Handler::Delete) {
            locked = std::make_unique<ImmutableFolder>(f.files.path());
            if (!locked->made())
                QSKIP("chattr +i is not available for the test folder here");
        }
        if (handler != Handler::Open && handler != Handler::AutoStart)
            playing(f, a);
        f.viewer().show(); // so that the close has a window to take away
        f.player.calls.clear();
        closing->closeAtFirstPump();

        switch (handler) {
        case Handler::Open:
            f.viewer().menus().Open1->trigger();
            break;
        case Handler::NextChunk:
            f.viewer().menus().NextFile1->trigger();
            break;
        case Handler::AutoStart:
            emit f.features().autoStart.countDown().OnStop();
            break;
        case Handler::Delete:
            f.viewer().toolbar().TrashBtn->click();
            break;
        case Handler::Rename:
            f.viewer().toolbar().RenameBtn->click();
            break;
        }

        QVERIFY(closing->pumpsAtClose >= 0);              // the handler did wait
        QCOMPARE(f.clock.pumps(), closing->pumpsAtClose); // and pumped no more once closed
        QVERIFY(!f.viewer().isVisible());
        QCOMPARE(f.dialogs.infos, QStringList{});
        QCOMPARE(f.dialogs.errors, QStringList{});
        QCOMPARE(f.dialogs.jumps.size(), 0); // no resume question after closing
        QVERIFY(!f.player.calls.contains("addTarget(" + b + ")"));
        QCOMPARE(f.player.calls.filter(QStringLiteral("shuttle")), QStringList{});
    }

    // A step that swallows its errors (the stop event) still lets an ended wait end the
    // handler it runs in; other errors it keeps to itself.
    void anEndedWaitPassesThroughASilentStep()
    {
        ViewerFixture f;
        f.viewer().close();
        bool afterSilentStep = false;
        runGuarded(f.dialogs, [&] {
            runSilently([&] { WaitSeconds(f.clock, 1); });
            afterSilentStep = true;
        });
        QVERIFY(!afterSilentStep);
        runGuarded(f.dialogs, [&] {
            runSilently([] { throw RudoError(QStringLiteral("disk full")); });
            afterSilentStep = true;
        });
        QVERIFY(afterSilentStep);
        QCOMPARE(f.dialogs.errors, QStringList{});
    }

    // A wait that starts once the window has closed ends before it pumps at all.
    void aWaitAfterClosingEndsAtOnce()
    {
        ViewerFixture f;
        f.viewer().close();
        const int pumps = f.clock.pumps();
        QVERIFY_THROWS_EXCEPTION(WaitsEnded, WaitSeconds(f.clock, 1));
        QCOMPARE(f.clock.pumps(), pumps);
    }
};

QTEST_MAIN(TestClosingWaits)
#include "test_closing_waits.moc"
