#include "files/PathCaptions.h"
#include "files/RecentFilesMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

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

} // namespace

class TestRecentFilesMenu : public QObject
{
    Q_OBJECT
private slots:
    void changeKeepsTheItemsAroundIt_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("made");      // items that were not in the menu before
        QTest::addColumn<int>("rewritten"); // items of before that stand for another path now

        const QStringList twoGroups{"-", "a", "-", "b", "c"};
        QTest::newRow("unchanged") << twoGroups << twoGroups << 0 << 0;
        QTest::newRow("first filled") << QStringList{} << twoGroups << 5 << 0;
        QTest::newRow("emptied") << twoGroups << QStringList{} << 0 << 0;
        QTest::newRow("added at the head of the first group")
            << twoGroups << QStringList{"-", "n", "a", "-", "b", "c"} << 1 << 0;
        QTest::newRow("added at the head of the second group")
            << twoGroups << QStringList{"-", "a", "-", "n", "b", "c"} << 1 << 0;
        QTest::newRow("added at the end")
            << twoGroups << QStringList{"-", "a", "-", "b", "c", "n"} << 1 << 0;
        QTest::newRow("gone from the middle") << QStringList{"-", "a", "b", "c", "-", "d"}
                                              << QStringList{"-", "a", "c", "-", "d"} << 0 << 0;
        QTest::newRow("several gone") << QStringList{"-", "a", "b", "c", "d", "-", "e"}
                                      << QStringList{"-", "a", "-", "e"} << 0 << 0;
        QTest::newRow("moved to the other group") << QStringList{"-", "a", "b", "-", "c"}
                                                  << QStringList{"-", "b", "-", "a", "c"} << 0 << 3;
        QTest::newRow("first group emptied")
            << QStringList{"-", "a", "-", "b"} << QStringList{"-", "b"} << 0 << 0;
        QTest::newRow("first group appears")
            << QStringList{"-", "b"} << QStringList{"-", "a", "-", "b"} << 2 << 0;
        QTest::newRow("all others")
            << QStringList{"-", "a", "b"} << QStringList{"-", "c", "d", "e"} << 1 << 2;
        QTest::newRow("a repeated path once")
            << QStringList{"-", "a", "a", "-", "b"} << QStringList{"-", "a", "-", "b"} << 0 << 0;
        QTest::newRow("a path repeated in the other group")
            << twoGroups << QStringList{"-", "a", "-", "a", "b", "c"} << 1 << 0;
        QTest::newRow("separator becomes a file")
            << QStringList{"-", "a", "-", "b"} << QStringList{"-", "a", "c", "b"} << 0 << 1;
        QTest::newRow("file becomes a separator")
            << QStringList{"-", "a", "c", "b"} << QStringList{"-", "a", "-", "b"} << 0 << 1;
    }
    // Whatever the change, each item shows, tells and opens the path it stands for now, and
    // removing a path takes its last item.
    void changeKeepsTheItemsAroundIt()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, made);
        QFETCH(int, rewritten);
        QMenu menu;
        const QList<QAction*> head{menu.addAction(QStringLiteral("Open")), menu.addSeparator()};
        QStringList chosen;
        RecentFilesMenu recent(&menu, Head, [&](const QString& path) { chosen << path; });
        recent.showItems(pathsOf(before));
        QCOMPARE(itemsOf(menu), shown(before));
        const QList<QAction*> old = menu.actions();

        recent.showItems(pathsOf(after));

        QCOMPARE(itemsOf(menu), shown(after));
        QCOMPARE(menu.actions().mid(0, Head), head);
        int madeNow = 0;
        int rewrittenNow = 0;
        const QList<QAction*> items = menu.actions().mid(Head);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAction* item = items.at(i);
            const qsizetype was = old.indexOf(item) - Head;
            madeNow += was < 0;
            rewrittenNow += was >= 0 && shown(before).at(was) != shown(after).at(i);
            if (item->isSeparator())
                continue;
            const QString path = item->data().toString();
            QCOMPARE(item->text(), path); // short enough to be shown whole
            QCOMPARE(item->toolTip(), path);
            chosen.clear();
            item->trigger();
            QCOMPARE(chosen, QStringList{path});
        }
        QCOMPARE(madeNow, made);
        QCOMPARE(rewrittenNow, rewritten);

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
