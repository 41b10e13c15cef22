#include "app/ProgramEntry.h"
#include "common/RudoError.h"
#include "player/Player.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

class TestProgramEntry : public QObject
{
    Q_OBJECT
private slots:
    // The engine cannot be made: one message, no window, a failing exit code.
    void missingPlayerShowsTheStartUpMessageOnce()
    {
        QStringList shown;
        bool windowSeen = false;
        // Ends, with a code of its own, a message loop that must never start.
        QTimer::singleShot(2000, this, [] { QApplication::exit(99); });
        const int code = runViewer(
            []() -> std::unique_ptr<Player> {
                throw RudoError(QStringLiteral("The VLC engine could not be started"));
            },
            {},
            [&shown, &windowSeen](const QString& text) {
                shown << text;
                for (QWidget* w : QApplication::topLevelWidgets())
                    windowSeen = windowSeen || w->isVisible();
            });
        QCOMPARE(code, 1);
        QCOMPARE(shown,
                 QStringList{QStringLiteral(
                     "VLC ActiveX component is required.\r\r  Please read the Help files.")});
        QVERIFY(!windowSeen);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void factoryReturningNothingCountsAsMissing()
    {
        QStringList shown;
        const int code = runViewer([] { return std::unique_ptr<Player>(); }, {},
                                   [&shown](const QString& text) { shown << text; });
        QCOMPARE(code, 1);
        QCOMPARE(shown.size(), 1);
    }
};

QTEST_MAIN(TestProgramEntry)
#include "test_program_entry.moc"
