/*
 * Checks the recent files list that the viewer's File menu builds from the [Resume] section of the
 * settings file each time the menu is about to show. Most tests write settings bytes through a
 * ViewerFixture, emit aboutToShow, and then compare the listed items, the file's bytes and its
 * modification time. The rows show the list's rules. A leading separator comes first, then entries
 * under 15 seconds, then a separator if that group has any, then entries of 15 seconds or more,
 * each group in reverse file order. Entries whose file is missing are pruned from the file, which
 * is rewritten only when something goes. The last tests call ResumeStore::remembered and
 * ResumeSection::scan directly, with a hand-made existence check instead of the disk.
 */
#include "app/MenuShortcuts.h"
#include "app/ViewerMenus.h"
#include "files/RecentFiles.h"
#include "settings/IniFile.h"
#include "settings/ResumeSection.h"
#include "settings/ResumeStore.h"
#include "settings/SettingsKeys.h"
#include "support/ImmutableFolder.h"
#include "support/RecentItems.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// Settings texts name files of the test's folder: {a} {b} {c} {d} {x} exist, {gone} does
// not, {dir} is a folder.
class Names
{
public:
    // Makes five real files, leaves gone.asf uncreated and makes dir.asf a folder, so each
    // staleness case has a path to name.
    explicit Names(ViewerFixture& f)
    {
        for (const char* name : {"a", "b", "c", "d", "x"})
            paths_[name] = f.makeFile(QString::fromLatin1(name) + QStringLiteral(".asf"));
        paths_["gone"] = f.path(QStringLiteral("gone.asf"));
        // A folder with a video-like name exists on disk, so it tests that the check looks for a
        // file rather than any path.
        paths_["dir"] = f.path(QStringLiteral("dir.asf"));
        QDir().mkpath(paths_["dir"]);
    }
    // Replaces each {name} with its absolute path in UTF-8. Text without braces, such as "-",
    // passes through unchanged.
    QByteArray expand(QByteArray text) const
    {
        for (auto it = paths_.cbegin(); it != paths_.cend(); ++it)
            text.replace("{" + it->first + "}", it->second.toUtf8());
        return text;
    }
    QStringList expand(const QStringList& items) const
    {
        QStringList result;
        for (const QString& item : items)
            result << QString::fromUtf8(expand(item.toUtf8()));
        return result;
    }

private:
    // The placeholders never overlap, so the order in which they are replaced does not matter.
    std::map<QByteArray, QString> paths_;
};

// A fixed time far in the past: writeSettings stamps it on the file, so any later write by the
// viewer moves the time off it.
const QDateTime LongAgo(QDate(2020, 1, 1), QTime(0, 0));

// A failed QVERIFY here records the failure and returns only from this helper, not from the
// calling test.
void writeSettings(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The bytes must reach the disk before the time is set; a write left for close would stamp the
    // current time again.
    file.flush();
    // Dated back, so that any rewrite shows in the modification time.
    QVERIFY(file.setFileTime(LongAgo, QFileDevice::FileModificationTime));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // Gives a marker on failure, so an unreadable file can never equal an expected empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The text a tooltip shows: like a label, it takes what looks like markup as markup.
QString shownToolTip(const QString& toolTip)
{
    return Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText()
                                        : toolTip;
}

// Opens the file as the user does, plays it to the given second and stops.
void watch(ViewerFixture& f, const QString& path, int seconds)
{
    // The fixture's open dialog answers with this path. The timer tick then samples the player at
    // the given second, and Stop ends playback with that place noted.
    f.dialogs.openAnswer = path;
    f.viewer().menus().Open1->trigger();
    f.player.timeValue = seconds;
    f.viewer().features().tracker.SuperTimer1Timer();
    f.viewer().toolbar().StopBtn->click();
}

} // namespace

class TestRecentFiles : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the settings text before the rebuild, the text expected after it, and the
    // items expected below the menu's fixed head.
    void menuAndSettingsAfterRebuild_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // empty: the file is not touched
        QTest::addColumn<QStringList>("items");

        // Without a [Resume] section nothing is listed, not even the leading separator, and the
        // [Viewer] key naming a missing file stays.
        QTest::newRow("no [Resume] section")
            << QByteArray("[Viewer]\nTop=100\n{gone}=5\n") << QByteArray() << QStringList{};
        QTest::newRow("every file present")
            << QByteArray("[Viewer]\nTop=100\n[Resume]\n{a}=5\n{b}=600\n") << QByteArray()
            << QStringList{"-", "{a}", "-", "{b}"};
        // Only rows where something is pruned give an after text, and those rows expect the file
        // to be rewritten.
        QTest::newRow("stale line removed")
            << QByteArray("[Resume]\n{a}=5\n{b}=600\n{gone}=30\n")
            << QByteArray("[Resume]\n{a}=5\n{b}=600\n") << QStringList{"-", "{a}", "-", "{b}"};
        QTest::newRow("CRLF file keeps CRLF")
            << QByteArray("[Viewer]\r\nTop=1\r\n[Resume]\r\n{a}=5\r\n{b}=600\r\n{gone}=30\r\n")
            << QByteArray("[Viewer]\r\nTop=1\r\n[Resume]\r\n{a}=5\r\n{b}=600\r\n")
            << QStringList{"-", "{a}", "-", "{b}"};
        // 15 seconds falls in the second group; with the first group empty, no separator stands
        // between the leading one and the files.
        QTest::newRow("only entries of 15 or more")
            << QByteArray("[Resume]\n{a}=15\n{b}=600\n") << QByteArray()
            << QStringList{"-", "{b}", "{a}"};
        // A first group that is not empty is always closed by a separator, even when no second
        // group follows.
        QTest::newRow("only entries below 15")
            << QByteArray("[Resume]\n{a}=0\n{b}=14\n") << QByteArray()
            << QStringList{"-", "{b}", "{a}", "-"};
        // abc reads as 0, so {x} goes in the first group.
        QTest::newRow("value that is no number counts as 0")
            << QByteArray("[Resume]\n{b}=600\n{x}=abc\n") << QByteArray()
            << QStringList{"-", "{x}", "-", "{b}"};
        // File order a=1, c=100, b=2, d=200 splits into a,b and c,d; each group reversed gives b,a
        // then d,c.
        QTest::newRow("each group in reverse file order")
            << QByteArray("[Resume]\n{a}=1\n{c}=100\n{b}=2\n{d}=200\n") << QByteArray()
            << QStringList{"-", "{b}", "{a}", "-", "{d}", "{c}"};
        QTest::newRow("[Viewer] after [Resume] is never touched")
            << QByteArray("[Resume]\n{gone}=30\n{a}=20\n[Viewer]\nno key here\n{gone}=5\n\nTop=3\n")
            << QByteArray("[Resume]\n{a}=20\n[Viewer]\nno key here\n{gone}=5\n\nTop=3\n")
            << QStringList{"-", "{a}"};
        // A key padded with a blank no longer equals the path, so it counts as missing. Empty
        // lines and lines without '=' go too, leaving only {b}.
        QTest::newRow("empty, key-less, folder and padded keys are stale")
            << QByteArray("[Resume]\n\nno key here\n{dir}=5\n {a}=5\n{a} =5\n{b}=7\n")
            << QByteArray("[Resume]\n{b}=7\n") << QStringList{"-", "{b}", "-"};
        QTest::newRow("value is trimmed")
            << QByteArray("[Resume]\n{a}= 20 \t\n") << QByteArray() << QStringList{"-", "{a}"};
        // [Other] ends the section, so its {gone}=2 stays. The line holding [Resume] mid-text
        // restarts it, and the final {gone}=3 is removed with no line break left behind.
        QTest::newRow("a line holding [Resume] starts the section again")
            << QByteArray("[Resume]\n{a}=1\n[Other]\n{gone}=2\nx [Resume] y\n{b}=20\n{gone}=3")
            << QByteArray("[Resume]\n{a}=1\n[Other]\n{gone}=2\nx [Resume] y\n{b}=20\n")
            << QStringList{"-", "{a}", "-", "{b}"};
        QTest::newRow("section name is matched with case")
            << QByteArray("[resume]\n{gone}=30\n{a}=20\n") << QByteArray() << QStringList{};
        // The kept last line has no line break, and the rewrite adds none.
        QTest::newRow("last line without a line break kept as it is")
            << QByteArray("[Resume]\n{gone}=1\n{a}=50") << QByteArray("[Resume]\n{a}=50")
            << QStringList{"-", "{a}"};
    }
    void menuAndSettingsAfterRebuild()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, items);
        ViewerFixture f;
        const Names names(f);
        const QString settings = f.settingsPath();
        writeSettings(settings, names.expand(before));
        // Items of an earlier opening go whatever the file holds now.
        f.viewer().menus().File1->addAction(QStringLiteral("left over"));

        // Emitting aboutToShow rebuilds the list just as opening the menu would.
        emit f.viewer().menus().File1->aboutToShow();

        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(recentItems(f.viewer()), names.expand(items));
        // An empty after column means the bytes must be exactly those written.
        const QByteArray expected = names.expand(after.isEmpty() ? before : after);
        QCOMPARE(readBytes(settings), expected);
        const QDateTime modified = QFileInfo(settings).lastModified();
        // The time stays at LongAgo exactly when no rewrite was expected; a rewrite with identical
        // bytes would still fail here.
        QCOMPARE(modified == LongAgo, after.isEmpty());
    }

    // Opening the menu again follows every change of the files and the settings, and keeps
    // the items as they are when nothing changed.
    void reopeningFollowsChanges()
    {
        ViewerFixture f;
        const Names names(f);
        const QString settings = f.settingsPath();
        writeSettings(settings, names.expand("[Resume]\n{a}=5\n{b}=600\n{c}=700\n"));
        QMenu* menu = f.viewer().menus().File1;
        emit menu->aboutToShow();
        // Compares QAction pointers, not texts: a rebuild with nothing changed must keep the same
        // objects.
        const QList<QAction*> first = menu->actions();
        emit menu->aboutToShow();
        QCOMPARE(menu->actions(), first);

        // Deleting b's file is enough; the next show prunes it without any settings edit.
        QVERIFY(QFile::remove(names.expand(QStringList{"{b}"}).first()));
        emit menu->aboutToShow();
        QCOMPARE(recentItems(f.viewer()), names.expand(QStringList{"-", "{a}", "-", "{c}"}));

        // a=20 moves a into the second group. File order is now a, c, which reverses to c, a, so
        // the key keeps its line.
        IniFile(settings).writeInteger(QStringLiteral("Resume"),
                                       names.expand(QStringList{"{a}"}).first(), 20);
        emit menu->aboutToShow();
        QCOMPARE(recentItems(f.viewer()), names.expand(QStringList{"-", "{c}", "{a}"}));

        IniFile(settings).writeInteger(QStringLiteral("Resume"),
                                       names.expand(QStringList{"{d}"}).first(), 3);
        emit menu->aboutToShow();
        QCOMPARE(recentItems(f.viewer()), names.expand(QStringList{"-", "{d}", "-", "{c}", "{a}"}));
        // Items are reused in place: each shows, and opens, the file it stands for now.
        const QList<QAction*> now = menu->actions();
        // FileMenuFixedHead counts the fixed items before the list. Each reused item must have its
        // caption updated to its new path, which is short enough to show whole.
        for (qsizetype i = FileMenuFixedHead; i < now.size(); ++i)
            QCOMPARE(now.at(i)->text(), now.at(i)->data().toString());
        // The item after the leading separator is {d}, the only entry of the first group.
        now.at(FileMenuFixedHead + 1)->trigger();
        QCOMPARE(f.state().CurrentFile, names.expand(QStringList{"{d}"}).first());
    }

    // A long section is tested on several threads at once: every entry whose file is gone,
    // wherever it stands, is pruned, and the rest are listed in order.
    void longSectionsAreTestedWhole()
    {
        ViewerFixture f;
        QByteArray section = "[Resume]\n";
        QByteArray kept = section;
        QStringList listed{QString()};
        // Every seventh entry, from the fourth on (3, 10, 17, …), names a missing file, so stale
        // lines are spread over the whole section.
        for (int i = 0; i < 5000; ++i) {
            const QString name = QStringLiteral("r%1.asf").arg(i);
            const bool gone = i % 7 == 3;
            const QString path = gone ? f.path(name) : f.makeFile(name, 1);
            const QByteArray line = path.toUtf8() + "=60\n";
            section += line;
            if (!gone) {
                kept += line;
                // All entries are 60 seconds, so there is one group. Inserting after the leading
                // placeholder builds it in reverse file order.
                listed.insert(1, path);
            }
        }
        writeSettings(f.settingsPath(), section);

        emit f.viewer().menus().File1->aboutToShow();

        QCOMPARE(readBytes(f.settingsPath()), kept);
        // Separators become empty strings to match listed's leading QString().
        const QStringList items =
            recentItems(f.viewer())
                .replaceInStrings(QRegularExpression(QStringLiteral("^-$")), QString());
        // The menu may show fewer rows than the kept entries, so only a leading run is compared,
        // and it must be at least 11 long.
        QVERIFY(items.size() > 10);
        QCOMPARE(items, listed.mid(0, items.size()));
    }

    void itemsShowTheirPathAndOpenIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "show.asf";
        QTest::newRow("ampersand") << "rock & roll.asf";
        QTest::newRow("double ampersand and blanks") << "a && b  c.asf";
    }
    void itemsShowTheirPathAndOpenIt()
    {
        QFETCH(QString, name);
        ViewerFixture f;
        const QString file = f.makeFile(name);
        writeSettings(f.settingsPath(), "[Resume]\n" + file.toUtf8() + "=40\n");
        emit f.viewer().menus().File1->aboutToShow();
        // The offset skips the fixed head and the leading separator, reaching the only file.
        QAction* item = f.viewer().menus().File1->actions().value(FileMenuFixedHead + 1);
        QVERIFY(item);
        // "&&" shows as "&" in a menu; a single "&" would mark a mnemonic and vanish.
        QCOMPARE(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")), file);
        // Every & of the name is doubled and no other & appears.
        QCOMPARE(item->text().count(u'&'), 2 * name.count(u'&'));
        QCOMPARE(shownToolTip(item->toolTip()), file);
        item->trigger();
        // The fixture's player records its calls as text; opening must hand it this exact path.
        QVERIFY(f.player.calls.contains("addTarget(" + file + ")"));
        QCOMPARE(f.state().CurrentFile, file);
    }

    void longNamesAreCutInTheMiddle_data()
    {
        QTest::addColumn<QString>("folder"); // inside the test's folder
        QTest::addColumn<QString>("name");
        // 190 wide letters make the path far wider than any screen, as the check below confirms.
        const QString letters(190, u'm');
        QTest::newRow("200-character name") << ""
                                            << "start-" + letters + "-end.asf";
        QTest::newRow("deep folder, short name")
            << QString(QStringLiteral("folder ") + QString(60, u'f') + u'/').repeated(3) << "a.asf";
        QTest::newRow("ampersands") << "" << QStringLiteral("rock & roll ").repeated(17) + ".asf";
        // The tooltip must show this text literally even though it looks like markup.
        QTest::newRow("looks like markup") << ""
                                           << "<b>" + letters + QStringLiteral("<br> & <i>x.asf");
    }
    // The menu stays narrow; the item still stands for, opens and goes with the whole path.
    void longNamesAreCutInTheMiddle()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        ViewerFixture f;
        // "." stands for the test's own folder, so mkpath is never given an empty path.
        QVERIFY(QDir(f.files.path()).mkpath(folder.isEmpty() ? "." : folder));
        const QString file = f.makeFile(folder + name);
        QVERIFY(QFileInfo::exists(file));
        writeSettings(f.settingsPath(), "[Resume]\n" + file.toUtf8() + "=40\n");
        QMenu* menu = f.viewer().menus().File1;
        emit menu->aboutToShow();
        QAction* item = menu->actions().value(FileMenuFixedHead + 1);
        QVERIFY(item);

        const QString caption = item->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The cut shows as a single ellipsis character, U+2026.
        QVERIFY2(caption.contains(u'…'), qPrintable(caption));
        QVERIFY(caption.startsWith(file.left(12)));
        QVERIFY(caption.endsWith(file.right(12)));
        const int screenWidth = menu->screen()->availableGeometry().width();
        // A precondition: the whole path would not fit on the screen, so the caption has to be
        // cut.
        QVERIFY(QFontMetrics(menu->font()).horizontalAdvance(file) > screenWidth);
        QVERIFY2(
            menu->sizeHint().width() < screenWidth * 3 / 4,
            qPrintable(QStringLiteral("%1 of %2").arg(menu->sizeHint().width()).arg(screenWidth)));
        QCOMPARE(shownToolTip(item->toolTip()), file);

        item->trigger();
        QCOMPARE(f.state().CurrentFile, file);
        // Trash deletes the current file. Its entry then goes, leaving only the leading separator.
        f.viewer().toolbar().TrashBtn->click();
        QCOMPARE(f.dialogs.infos, QStringList{file + QStringLiteral(" deleted")});
        QCOMPARE(recentItems(f.viewer()), QStringList{"-"});
    }

    void vanishedFileClickedIsReportedMissing()
    {
        ViewerFixture f;
        const QString file = f.makeFile(QStringLiteral("a.asf"));
        writeSettings(f.settingsPath(), "[Resume]\n" + file.toUtf8() + "=40\n");
        emit f.viewer().menus().File1->aboutToShow();
        // The file goes after the menu is built, so the item still names it when clicked.
        QVERIFY(QFile::remove(file));
        f.player.calls.clear();
        f.viewer().menus().File1->actions().at(FileMenuFixedHead + 1)->trigger();
        QCOMPARE(f.dialogs.infos, QStringList{file + QStringLiteral(" not found")});
        // Apart from the report, the player only gets a stop; nothing is handed to it to open.
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")}); // what played has stopped
    }

    void shortcutsRebuildBeforeTheirItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Ctrl+O") << "Ctrl+O";
        QTest::newRow("Ctrl+N") << "Ctrl+N";
    }
    void shortcutsRebuildBeforeTheirItem()
    {
        QFETCH(QString, key);
        ViewerFixture f;
        const QString file = f.makeFile(QStringLiteral("a.asf"));
        writeSettings(f.settingsPath(), "[Resume]\n" + file.toUtf8() + "=40\n");
        QStringList itemsWhenRun;
        // Both handlers record the list at the moment their action runs. This shows that a
        // shortcut rebuilds it first even though the menu was never shown.
        connect(f.viewer().menus().Open1, &QAction::triggered, this,
                [&] { itemsWhenRun = recentItems(f.viewer()); });
        connect(f.viewer().menus().NextFile1, &QAction::triggered, this,
                [&] { itemsWhenRun = recentItems(f.viewer()); });
        // dispatch returns true when the key sequence was handled.
        QVERIFY(f.viewer().shortcuts().dispatch(QKeySequence(key)));
        QCOMPARE(itemsWhenRun, (QStringList{"-", file}));
    }

    void unreadableSettingsLeaveOnlyTheHead()
    {
        ViewerFixture f;
        const QString file = f.makeFile(QStringLiteral("a.asf"));
        const QString settings = f.settingsPath();
        writeSettings(settings, "[Resume]\n" + file.toUtf8() + "=40\n");
        emit f.viewer().menus().File1->aboutToShow();
        QVERIFY(QFile::remove(settings));
        QVERIFY(QDir().mkdir(settings)); // a folder in its place cannot be read as a file
        emit f.viewer().menus().File1->aboutToShow();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("Unable to read ") + settings});
        // After a read failure nothing is listed, not even the leading separator.
        QCOMPARE(recentItems(f.viewer()), QStringList{});
    }

    void unwritableSettingsLeaveOnlyTheHead()
    {
        ViewerFixture f;
        const Names names(f);
        const QString settings = f.settingsPath();
        const QByteArray before = names.expand("[Resume]\n{a}=40\n{gone}=3\n");
        writeSettings(settings, before);
        // Makes the settings folder immutable so that the rewrite pruning {gone} must fail. The
        // test is skipped where that cannot be done.
        const ImmutableFolder locked(QFileInfo(settings).path());
        if (!locked.made())
            QSKIP("chattr +i is not available for the settings folder here");
        emit f.viewer().menus().File1->aboutToShow();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("Unable to write to ") + settings});
        QCOMPARE(recentItems(f.viewer()), QStringList{});
        // The failed write leaves the file byte for byte as it was, {gone} included.
        QCOMPARE(readBytes(settings), before);
    }

    void namesThatDifferOnlyInCase_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("one letter") << "Show.asf"
                                    << "show.asf";
        QTest::newRow("whole name") << "REC.ASF"
                                    << "rec.asf";
        QTest::newRow("non-ASCII letter")
            << QString::fromUtf8("Ärger.asf") << QString::fromUtf8("ärger.asf");
    }
    // Two files, each with its own place and its own item.
    void namesThatDifferOnlyInCase()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Where resume keys ignore case, both names would share one entry, so the test does not
        // apply.
        if (ResumeKeys::KeyCase == Qt::CaseInsensitive)
            QSKIP("file names ignore case here");
        ViewerFixture f;
        const QString a = f.makeFile(first);
        const QString b = f.makeFile(second);
        // makeFile on a case-blind file system gives one file for both names.
        if (QDir(f.files.path()).entryList(QDir::Files).size() != 2)
            QSKIP("this file system ignores case");
        // Any question about resuming is answered no, so each file plays from where the test puts
        // it.
        f.dialogs.jumpAccepted = false;
        watch(f, a, 40);
        watch(f, b, 7);
        // Opening b raised no resume question, so a's place was not taken for b's.
        QCOMPARE(f.dialogs.jumps.size(), 0); // the second is no resumed first

        emit f.viewer().menus().File1->aboutToShow();
        // b at 7 seconds is in the first group and a at 40 seconds in the second.
        QCOMPARE(recentItems(f.viewer()), (QStringList{"-", b, "-", a}));
        // Each path asks to resume at its own place, shown as minutes and seconds.
        for (const auto& [path, place] : {std::pair{a, "00:40"}, std::pair{b, "00:07"}}) {
            f.dialogs.openAnswer = path;
            f.viewer().menus().Open1->trigger();
            QCOMPARE(f.dialogs.jumps.last().text, QString::fromLatin1(place));
        }
    }

    // The names of one read are tested together; names another viewer added before the removal
    // took the lock are tested one by one, and kept or removed as their files say.
    void namesAddedBeforeTheRemovalAreTestedOnTheirOwn()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("rudo.ini"));
        writeSettings(path, "[Resume]\n/gone=1\n/kept=20\n");
        // Two IniFile objects on one path stand for two viewers sharing the settings.
        IniFile ini(path);
        IniFile other(path);
        ResumeStore store(ini);
        const QHash<QString, bool> files = {
            {"/gone", false}, {"/kept", true}, {"/new", true}, {"/new gone", false}};
        QList<QStringList> asked;
        // On its first call, the check has the other viewer add two entries, after the store's
        // read but before its removal.
        const auto existing = [&](const QStringList& paths) {
            if (asked.isEmpty()) {
                other.writeInteger(ResumeKeys::Section, QStringLiteral("/new"), 30);
                other.writeInteger(ResumeKeys::Section, QStringLiteral("/new gone"), 2);
            }
            asked.append(paths);
            QHash<QString, bool> found;
            for (const QString& p : paths)
                found.insert(p, files.value(p));
            return found;
        };
        QStringList kept;
        for (const ResumeSection::Entry& entry : store.remembered(existing))
            kept << entry.path + u'=' + QString::number(entry.seconds);
        QCOMPARE(kept, QStringList({"/kept=20", "/new=30"}));
        // The names of the first read come as one batch; the two added later are each checked in a
        // call of their own.
        QCOMPARE(asked, QList<QStringList>({{"/gone", "/kept"}, {"/new"}, {"/new gone"}}));
        // Both missing entries are gone from the file, and the added /new is kept after /kept.
        QCOMPARE(IniFile(path).contents(), QByteArray("[Resume]\n/kept=20\n/new=30\n"));
    }

    void scanIsPure_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("candidates"); // "path=seconds"
        QTest::addColumn<QByteArray>("pruned");      // "-": none
        QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{} << QByteArray("-");
        // Each kept line keeps its own CRLF or LF, and /g's line is cut out whole.
        QTest::newRow("mixed line breaks kept per line")
            << QByteArray("[Resume]\r\n/a=1\n/g=2\r\n/b=x\r\n") << QStringList{"/a", "/b"}
            << QStringList{"/a=1", "/b=0"} << QByteArray("[Resume]\r\n/a=1\n/b=x\r\n");
        // The key ends at the first '='. The value "b=3" is not a number, so it counts as 0.
        QTest::newRow("key up to the first equals sign")
            << QByteArray("[Resume]\n/a=b=3\n") << QStringList{"/a"} << QStringList{"/a=0"}
            << QByteArray("-");
        // A value led by $ is read in hexadecimal: $10 gives 16.
        QTest::newRow("hexadecimal value") << QByteArray("[Resume]\n/a=$10\n") << QStringList{"/a"}
                                           << QStringList{"/a=16"} << QByteArray("-");
        // A line starting with '[' ends the section, so /g after it is neither checked nor pruned,
        // and nothing changes.
        QTest::newRow("section ended by a line starting with [")
            << QByteArray("[Resume]\n/a=1\n[x\n/g=1\n") << QStringList{"/a"} << QStringList{"/a=1"}
            << QByteArray("-");
        // The line starts with a blank, so it stays in the section. Its key " /[x]" names no
        // existing file, so the line is pruned.
        QTest::newRow("a [ later in the line does not end it")
            << QByteArray("[Resume]\n /[x]=1\n/a=2\n") << QStringList{"/a"} << QStringList{"/a=2"}
            << QByteArray("[Resume]\n/a=2\n");
    }
    // scan reads only the given text and the given predicate, never the disk.
    void scanIsPure()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, candidates);
        QFETCH(QByteArray, pruned);
        const ResumeSection::Scan scan =
            ResumeSection::scan(text, [&](const QString& path) { return existing.contains(path); });
        QStringList found;
        for (const ResumeSection::Entry& entry : scan.candidates)
            found << entry.path + u'=' + QString::number(entry.seconds);
        QCOMPARE(found, candidates);
        // pruned is empty, given here as "-", when no line had to go.
        QCOMPARE(scan.pruned.value_or("-"), pruned);
    }
};

QTEST_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
