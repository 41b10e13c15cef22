/*
 * Checks the Help menu commands with the desktop opener replaced by this object's open slot, so
 * every URL a command would open is collected in opened instead. init installs that handler for
 * the file, http and https schemes before each test, and cleanup removes it afterwards. The tests
 * check that the FAQ item opens the bundled help page at its faq anchor, and how the About text
 * and the update check behave with and without a home page set at build time.
 */
#include "app/HelpCommands.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

class TestHelpCommands : public QObject
{
    Q_OBJECT
public slots:
    // Stands in for the desktop's opener.
    void open(const QUrl& url) { opened << url; }

private slots:
    // Clears the previous test's URLs and routes all three schemes to open(), so nothing reaches
    // the real desktop.
    void init()
    {
        opened.clear();
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    void cleanup()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void faqOpensTheFaqOfTheBundledPage()
    {
        ViewerFixture f;
        // Triggering the menu action runs the same path as a user's click.
        f.viewer().menus().FAQ1->trigger();
        QCOMPARE(opened.size(), 1);
        const QUrl url = opened.constFirst();
        QCOMPARE(url.toLocalFile(), HelpCommands::helpFilePath());
        QCOMPARE(url.fragment(), QStringLiteral("faq"));
        // The page on disk must carry the faq anchor that the opened URL points at.
        QFile page(QFINDTESTDATA("../../resources/rudo.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.contains(QLatin1String("<h2 id=\"faq\">")));
        // Every address the page shows leads somewhere: no reserved example domain.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("example\\.(org|com|net)"))));
    }

    void homePageSetAtBuildTime_data()
    {
        QTest::addColumn<QString>("homePage");
        QTest::newRow("none") << QString();
        QTest::newRow("set") << QStringLiteral("https://rudo.invalid/home?from=about");
    }
    void homePageSetAtBuildTime()
    {
        QFETCH(QString, homePage);
        FakeDialogs dialogs;
        // The home page is passed in, so both rows run whatever this build has set.
        HelpCommands::checkForUpdates(dialogs, homePage);
        // The About text is split at carriage returns; in both cases its last line must be the
        // version line.
        const QStringList about = HelpCommands::aboutText(homePage).split(u'\r');
        QCOMPARE(about.constLast(), QStringLiteral("    RUDO Version 0.61"));
        // With no home page the update check opens nothing and shows one message naming the
        // version and the package instead, and the About text has four lines with no address in
        // them.
        if (homePage.isEmpty()) {
            QVERIFY(opened.isEmpty());
            QCOMPARE(dialogs.infos.size(), 1);
            QVERIFY(dialogs.infos.constFirst().contains(QLatin1String("version 0.61")));
            QVERIFY(dialogs.infos.constFirst().contains(QLatin1String("package")));
            QCOMPARE(about.size(), 4);
            QVERIFY(!about.join(u' ').contains(QLatin1String("://")));
        } else {
            QCOMPARE(opened, QList<QUrl>{QUrl(homePage)});
            QVERIFY(dialogs.infos.isEmpty());
            QCOMPARE(about.size(), 6);
            QCOMPARE(about.at(3), homePage);
            QCOMPARE(about.at(2), QString());
            QCOMPARE(about.at(4), QString());
        }
    }

    // The menu items use the build's address: none in a default build.
    void menuUsesTheBuildsHomePage()
    {
        ViewerFixture f;
        // The expected counts below depend on this value, so the test holds for builds with and
        // without a home page.
        const QString built = HelpCommands::builtHomePage();
        QVERIFY(!built.contains(QLatin1String("example.")));
        f.viewer().menus().About1->trigger();
        QCOMPARE(f.dialogs.infos, QStringList{HelpCommands::aboutText(built)});
        f.viewer().menus().CheckforUpdates1->trigger();
        QCOMPARE(opened.size(), built.isEmpty() ? 0 : 1);
        // The About message is already in infos, so a second message appears only when the update
        // check has no page to open.
        QCOMPARE(f.dialogs.infos.size(), built.isEmpty() ? 2 : 1);
    }

private:
    // URLs handed to open(), in call order.
    QList<QUrl> opened;
};

QTEST_MAIN(TestHelpCommands)
#include "test_help_commands.moc"
