/*
 * Unit tests for WindowPlatform, run without an application object, checking two things. The first
 * is which platform string choice returns from given environment variables and command-line
 * arguments. The second is when embeddingWarning returns a warning. Each `_data` slot fills a
 * table whose rows QFETCH reads in the slot of the same name, so every row runs as its own case.
 */
#include "app/WindowPlatform.h"

#include <QTest>

namespace {

// "NAME=value" pairs; a pair with nothing after "=" sets the variable to empty.
QProcessEnvironment environment(const QStringList& pairs)
{
    // Starts empty, so only the listed variables exist and the real environment of the test run
    // cannot change a result.
    QProcessEnvironment result;
    for (const QString& pair : pairs) {
        // For "DISPLAY=:0" this is 7, giving name "DISPLAY" and value ":0"; "DISPLAY=" gives an
        // empty value, which is a set variable rather than an absent one.
        const qsizetype equals = pair.indexOf(u'=');
        result.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return result;
}

} // namespace

class TestWindowPlatform : public QObject
{
    Q_OBJECT
private slots:
    void platformChosenBeforeTheApplicationStarts_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("platform"); // empty: Qt chooses
        // Program name and a file, with no platform option, so only the environment decides.
        const QStringList bare{"rudo", "/rec/a.asf"};
        // The expected list tries xcb first and falls back to wayland.
        QTest::newRow("Wayland session with XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << bare
            << QByteArray("xcb;wayland");
        QTest::newRow("session type alone says Wayland")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << bare
            << QByteArray("xcb;wayland");
        QTest::newRow("empty QT_QPA_PLATFORM counts as unset")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="} << bare
            << QByteArray("xcb;wayland");
        // With no X display for xcb to reach, no choice is made and Qt picks.
        QTest::newRow("Wayland without an X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << bare << QByteArray();
        QTest::newRow("empty DISPLAY is no X display")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << bare << QByteArray();
        QTest::newRow("QT_QPA_PLATFORM respected")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}
            << bare << QByteArray();
        // An explicit platform option wins, in the single- or double-dash form and anywhere in the
        // arguments.
        QTest::newRow("-platform respected")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QStringList{"rudo", "-platform", "wayland", "/rec/a.asf"} << QByteArray();
        QTest::newRow("--platform respected")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QStringList{"rudo", "/rec/a.asf", "--platform", "offscreen"} << QByteArray();
        // A trailing option with no name after it is not treated as a choice.
        QTest::newRow("-platform with no name chooses nothing")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QStringList{"rudo", "-platform"} << QByteArray("xcb;wayland");
        QTest::newRow("X11 session")
            << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << bare << QByteArray();
        QTest::newRow("no display at all") << QStringList{} << bare << QByteArray();
    }
    void platformChosenBeforeTheApplicationStarts()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, platform);
        QCOMPARE(WindowPlatform::choice(environment(variables), arguments), platform);
    }

    void saysWhenThePictureCannotBeInside_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("warned");
        QTest::newRow("xcb embeds") << "xcb" << false;
        QTest::newRow("Windows embeds") << "windows" << false;
        // These platforms show no picture, so there is nothing to warn about.
        QTest::newRow("offscreen shows no picture") << "offscreen" << false;
        QTest::newRow("minimal shows no picture") << "minimal" << false;
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("wayland-egl") << "wayland-egl" << true;
        QTest::newRow("eglfs") << "eglfs" << true;
    }
    void saysWhenThePictureCannotBeInside()
    {
        QFETCH(QString, platform);
        QFETCH(bool, warned);
        const QString warning = WindowPlatform::embeddingWarning(platform);
        // An empty string means no warning.
        QCOMPARE(!warning.isEmpty(), warned);
        if (warned) {
            // A warning must quote the platform name and suggest xcb, on a single line.
            QVERIFY2(warning.contains('"' + platform + '"'), qPrintable(warning));
            QVERIFY(warning.contains(QLatin1String("-platform xcb")));
            QVERIFY(!warning.contains(u'\n')); // one line
        }
    }
};

QTEST_APPLESS_MAIN(TestWindowPlatform)
#include "test_window_platform.moc"
