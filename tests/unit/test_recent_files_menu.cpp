#include "files/PathCaptions.h"
#include "files/RecentFilesMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

namespace {

constexpr int Head = 2;

// The menu's items after its head: "-" for a separator, else the path an item stands for.
QStringList itemsOf(const QMenu& menu)
{
    QStringList items;
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = Head; i < actions.size(); ++i)
        items << (actions.at(i)->isSeparator() ? QStringLiteral("-")
                                               : actions.at(i)->data().toString());
    return items;
}

// "-" stands for a separator, a letter for the path of a file.
QStringList pathsOf(const QStringList& items)
{
    QStringList paths;
    for (const QString& item : items)
        paths << (item == u'-' ? QString() : QStringLiteral("/videos/%1.asf").arg(item));
    return paths;
}

QStringList shown(const QStringList& items)
{
    QStringList result = pathsOf(items);
    for (QString& path : result)
        if (path.isEmpty())
            path = QStringLiteral("-");
    return result;
}

constexpr int Files = 300;

// A shown menu with Files files in two groups, far more than the screen holds.
struct LongList
{
    LongList()
    {
        menu.addAction(QStringLiteral("Open"));
        menu.addSeparator();
        QStringList letters{"-"};
        for (int i = 0; i < Files; ++i) {
            letters << QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'));
            if (i == Files / 3)
                letters << QStringLiteral("-");
        }
        paths = pathsOf(letters);
        files = paths.filter(QStringLiteral("/"));
        recent.showItems(paths);
        menu.popup(QPoint(0, 40)); // below a menu bar
        if (!QTest::qWaitForWindowExposed(&menu))
            qFatal("the menu did not appear");
        press(Qt::Key_Down);
    }

    void press(int key)
    {
        QTest::keyClick(&menu, Qt::Key(key));
        check();
    }
    void turn(int notches)
    {
        const QPoint middle = menu.rect().center();
        QWheelEvent wheel(middle, menu.mapToGlobal(middle), {}, {0, notches * 120}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&menu, &wheel);
        check();
    }
    qsizetype rows() const { return menu.actions().size() - Head; }
    // The paths the rows show, an empty one for a separator.
    QStringList shown() const
    {
        return itemsOf(menu).replaceInStrings(QRegularExpression(QStringLiteral("^-$")), QString());
    }
    QString firstShown() const { return shown().first(); }
    // The active item's path, or its text in the head.
    QString active() const
    {
        const QAction* item = menu.activeAction();
        return item->data().isValid() ? item->data().toString() : item->text();
    }

    // The rows fill the screen and the menu stays on it, and each row shows, tells and opens
    // its file.
    void check()
    {
        const QRect screen = menu.screen()->availableGeometry();
        int rowHeight = 0;
        for (QAction* row : menu.actions().mid(Head)) {
            rowHeight = std::max(rowHeight, menu.actionGeometry(row).height());
            if (row->isSeparator())
                continue;
            QCOMPARE(row->text(), row->data().toString());
            QCOMPARE(row->toolTip(), row->data().toString());
        }
        QVERIFY(screen.contains(menu.geometry()));
        QVERIFY(menu.height() > screen.height() - 2 * rowHeight);
        const QAction* item = menu.activeAction();
        if (item && item->data().isValid()) {
            chosen.clear();
            menu.activeAction()->trigger();
            QCOMPARE(chosen, QStringList{item->data().toString()});
            chosen.clear();
        }
    }

    QMenu menu;
    QStringList chosen;
    RecentFilesMenu recent{&menu, Head, [this](const QString& path) { chosen << path; }};
    QStringList paths;
    QStringList files;
};

} // namespace

class TestRecentFilesMenu : public QObject
{
    Q_OBJECT
private slots:
    void changeShowsTheNewList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");

        const QStringList twoGroups{"-", "a", "-", "b", "c"};
        QTest::newRow("unchanged") << twoGroups << twoGroups;
        QTest::newRow("first filled") << QStringList{} << twoGroups;
        QTest::newRow("emptied") << twoGroups << QStringList{};
        QTest::newRow("added at the head of the first group")
            << twoGroups << QStringList{"-", "n", "a", "-", "b", "c"};
        QTest::newRow("added at the head of the second group")
            << twoGroups << QStringList{"-", "a", "-", "n", "b", "c"};
        QTest::newRow("added at the end") << twoGroups << QStringList{"-", "a", "-", "b", "c", "n"};
        QTest::newRow("gone from the middle")
            << QStringList{"-", "a", "b", "c", "-", "d"} << QStringList{"-", "a", "c", "-", "d"};
        QTest::newRow("several gone")
            << QStringList{"-", "a", "b", "c", "d", "-", "e"} << QStringList{"-", "a", "-", "e"};
        QTest::newRow("moved to the other group")
            << QStringList{"-", "a", "b", "-", "c"} << QStringList{"-", "b", "-", "a", "c"};
        QTest::newRow("first group emptied")
            << QStringList{"-", "a", "-", "b"} << QStringList{"-", "b"};
        QTest::newRow("first group appears")
            << QStringList{"-", "b"} << QStringList{"-", "a", "-", "b"};
        QTest::newRow("all others")
            << QStringList{"-", "a", "b"} << QStringList{"-", "c", "d", "e"};
        QTest::newRow("a repeated path once")
            << QStringList{"-", "a", "a", "-", "b"} << QStringList{"-", "a", "-", "b"};
        QTest::newRow("a path repeated in the other group")
            << twoGroups << QStringList{"-", "a", "-", "a", "b", "c"};
        QTest::newRow("separator becomes a file")
            << QStringList{"-", "a", "-", "b"} << QStringList{"-", "a", "c", "b"};
        QTest::newRow("file becomes a separator")
            << QStringList{"-", "a", "c", "b"} << QStringList{"-", "a", "-", "b"};
    }
    // Whatever the change, each item shows, tells and opens the path it stands for now, and
    // removing a path takes its last item.
    void changeShowsTheNewList()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QMenu menu;
        const QList<QAction*> head{menu.addAction(QStringLiteral("Open")), menu.addSeparator()};
        QStringList chosen;
        RecentFilesMenu recent(&menu, Head, [&](const QString& path) { chosen << path; });
        recent.showItems(pathsOf(before));
        QCOMPARE(itemsOf(menu), shown(before));

        recent.showItems(pathsOf(after));

        QCOMPARE(itemsOf(menu), shown(after));
        QCOMPARE(menu.actions().mid(0, Head), head);
        for (QAction* item : menu.actions().mid(Head)) {
            if (item->isSeparator())
                continue;
            const QString path = item->data().toString();
            QCOMPARE(item->text(), path); // short enough to be shown whole
            QCOMPARE(item->toolTip(), path);
            chosen.clear();
            item->trigger();
            QCOMPARE(chosen, QStringList{path});
        }

        const QStringList files = pathsOf(after).filter(QStringLiteral("/"));
        if (files.isEmpty()) {
            QVERIFY(!recent.removeItem(pathsOf(QStringList{"a"}).first()));
            return;
        }
        QStringList expected = shown(after);
        expected.removeAt(expected.lastIndexOf(files.first()));
        QVERIFY(recent.removeItem(files.first()));
        QCOMPARE(itemsOf(menu), expected);
    }

    // A list longer than the screen has rows only for what the screen holds; the keys step
    // through every file of it in order, both ways and round past either end, and the row
    // reached shows, tells and opens its file.
    void keysReachEveryFileOfALongList()
    {
        LongList list;
        QCOMPARE(list.active(), QStringLiteral("Open"));
        QStringList downward;
        do {
            list.press(Qt::Key_Down);
            downward << list.active();
        } while (list.active() != QStringLiteral("Open"));
        QCOMPARE(downward, list.files + QStringList{"Open"});
        QCOMPARE(list.firstShown(), list.paths.at(0));

        QStringList upward;
        do {
            list.press(Qt::Key_Up);
            upward << list.active();
        } while (list.active() != QStringLiteral("Open"));
        std::reverse(upward.begin(), upward.end() - 1);
        QCOMPARE(upward, list.files + QStringList{"Open"});
    }

    void pageKeysJumpAndStopAtTheEnds_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("active"); // a file by its place in the list, or "Open"
        const int last = Files - 1;
        QTest::newRow("End") << QList<int>{Qt::Key_End} << QString::number(last);
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "Open";
        QTest::newRow("page down from the head")
            << QList<int>{Qt::Key_PageDown} << "page - 1"; // the leading separator is a row
        QTest::newRow("pages down stop at the last")
            << QList<int>(Files, Qt::Key_PageDown) << QString::number(last);
        QTest::newRow("pages up stop at the first")
            << (QList<int>{Qt::Key_End} + QList<int>(Files, Qt::Key_PageUp)) << "0";
        QTest::newRow("End, Down goes round") << QList<int>{Qt::Key_End, Qt::Key_Down} << "Open";
    }
    void pageKeysJumpAndStopAtTheEnds()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, active);
        LongList list;
        for (const int key : keys)
            list.press(key);
        if (active == u"page - 1")
            active = QString::number(list.rows() - 2);
        QCOMPARE(list.active(), active == u"Open" ? active : list.files.at(active.toInt()));
    }

    // The wheel scrolls the rows by its lines per notch, no further than either end of the
    // list; a click opens the file of the row clicked.
    void wheelScrollsTheRows()
    {
        LongList list;
        const int lines = QApplication::wheelScrollLines();
        list.turn(-1);
        QCOMPARE(list.firstShown(), list.paths.at(lines));
        list.turn(-10 * Files);
        QCOMPARE(list.shown().last(), list.paths.last());
        list.turn(1);
        QCOMPARE(list.shown().last(), list.paths.at(list.paths.size() - 1 - lines));
        list.turn(10 * Files);
        QCOMPARE(list.shown(), list.paths.mid(0, list.rows()));

        list.turn(-2);
        QAction* row = list.menu.actions().at(Head + 5);
        QTest::mouseClick(&list.menu, Qt::LeftButton, {}, list.menu.actionGeometry(row).center());
        QCOMPARE(list.chosen, QStringList{list.paths.at(2 * lines + 5)});
    }

    // Removing a file of a long list takes it out wherever it stands; the rows still fill
    // the screen.
    void removingFromALongList()
    {
        LongList list;
        const qsizetype rows = list.rows();
        const QString last = list.files.last();
        QVERIFY(list.recent.removeItem(last));
        QVERIFY(!list.recent.removeItem(last));
        list.press(Qt::Key_End);
        QCOMPARE(list.active(), list.files.at(Files - 2));
        QCOMPARE(list.rows(), rows);
        QVERIFY(list.recent.removeItem(list.files.first()));
        list.turn(10 * Files);
        QCOMPARE(list.shown(), (list.paths.mid(0, 1) + list.paths.mid(2)).mid(0, rows));
    }

    void captionsAreThoseOfTheCutPath_data()
    {
        QTest::addColumn<QString>("letters"); // repeated from well under the width to over it
        QTest::newRow("wide") << "m";
        QTest::newRow("narrow") << "il";
        QTest::newRow("capitals") << "W";
        QTest::newRow("kerned pair") << "AV";
        QTest::newRow("ligature") << "fi";
        QTest::newRow("digits and punctuation") << "0-_.";
        QTest::newRow("blank") << "a ";
        QTest::newRow("ampersand") << "a&";
        QTest::newRow("accented Latin") << QString::fromUtf8("é");
        QTest::newRow("Latin Extended") << QString::fromUtf8("ŁŽ");
        QTest::newRow("no-break space") << QString::fromUtf8("a\u00a0");
        QTest::newRow("soft hyphen") << QString::fromUtf8("x\u00ad");
        QTest::newRow("combining accent") << QString::fromUtf8("e\u0301");
        QTest::newRow("Greek") << QString::fromUtf8("Ω");
        QTest::newRow("Chinese") << QString::fromUtf8("録");
        QTest::newRow("Arabic") << QString::fromUtf8("مر");
        QTest::newRow("tab") << "a\t";
    }
    // The same caption as cutting the path to the width gives, on both sides of that width.
    void captionsAreThoseOfTheCutPath()
    {
        QFETCH(QString, letters);
        const QFont font = QMenu().font();
        const QFontMetrics metrics(font);
        const int width = metrics.averageCharWidth() * PathCaptions::CaptionChars;
        PathCaptions captions(font);
        int cut = 0;
        for (int count = 1; count <= 400 && cut < 4; ++count) {
            const QString path = QStringLiteral("/videos/") + letters.repeated(count) + ".asf";
            QString expected = metrics.elidedText(path, Qt::ElideMiddle, width);
            cut += expected != path;
            expected.replace(u'&', QStringLiteral("&&"));
            QCOMPARE(captions.captionOf(path), expected);
        }
        QCOMPARE(cut, 4);
    }
};

QTEST_MAIN(TestRecentFilesMenu)
#include "test_recent_files_menu.moc"
