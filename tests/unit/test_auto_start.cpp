#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "settings/IniFile.h"
#include "support/BadInput.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QTest>
#include <sys/stat.h>

// The auto-start of the file named on the command line, beside what the user does meanwhile.
class TestAutoStart : public QObject
{
    Q_OBJECT
private slots:
    // A path that exists but can never become a recording is told at once, for what it is,
    // instead of after the whole wait.
    void aNonFileIsToldAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "a folder";
        QTest::newRow("device") << "a device";
        QTest::newRow("FIFO") << "a pipe (FIFO)";
    }
    void aNonFileIsToldAtOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("rec.asf"));
        if (kind == QLatin1String("a folder"))
            QVERIFY(QDir().mkdir(path));
        else if (kind == QLatin1String("a device"))
            path = QStringLiteral("/dev/zero");
        else
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        ViewerFixture f({path});
        f.features().autoStart.countDown().setEnabled(false);
        const int pumpsBefore = f.clock.pumps();
        f.viewer().features().autoStart.AutoPlayStop();
        QCOMPARE(f.dialogs.infos, QStringList{path + QStringLiteral(" is ") + kind +
                                              QStringLiteral(", not a recording.")});
        QCOMPARE(f.clock.pumps(), pumpsBefore);
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QVERIFY(f.player.calls.isEmpty());
    }

    // The user opens another file while the command line's is awaited: that open stands, and
    // neither it nor the awaited file is opened again once the awaited one appears.
    void aFileOpenedDuringTheWaitIsOpenedOnce()
    {
        QTemporaryDir folder;
        const QString awaited = folder.filePath(QStringLiteral("rec.asf"));
        ViewerFixture f({awaited});
        f.features().autoStart.countDown().setEnabled(false);
        const QString chosen = f.makeFile(QStringLiteral("chosen.asf"), 200000);
        IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), chosen, 40);
        f.dialogs.openAnswer = chosen;
        f.dialogs.jumpAccepted = false;
        int pumps = 0;
        f.clock.onPump = [&] {
            if (++pumps == 1)
                f.viewer().menus().Open1->trigger();
            else if (pumps == 3)
                QVERIFY(BadInput::writeFile(awaited, QByteArray(200000, 'x')));
        };
        f.viewer().features().autoStart.AutoPlayStop();
        QCOMPARE(f.player.calls.filter(QStringLiteral("addTarget")),
                 QStringList{QStringLiteral("addTarget(") + chosen + QStringLiteral(")")});
        QCOMPARE(f.dialogs.jumps.size(), 1); // one resume question, for the chosen file
        QCOMPARE(f.state().CurrentFile, chosen);
        QCOMPARE(f.dialogs.infos, QStringList{});
    }
};

QTEST_MAIN(TestAutoStart)
#include "test_auto_start.moc"
