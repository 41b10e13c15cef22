// Stepping to the next chunk of a recording's folder, told by what it leaves in the model, the
// state and the player's calls.
#include "common/Clock.h"
#include "common/Guarded.h"
#include "playback/ChunkSequencer.h"
#include "support/BadInput.h"
#include "support/FeatureFixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the entries in folder; a name ending in "/" is a folder, one ending in "|" a pipe.
bool makeEntries(const QString& folder, const QStringList& names)
{
    // Each name is made in order, and the first failure stops the loop, so a test sees false
    // rather than a folder missing some entries.
    for (const QString& name : names) {
        if (name.endsWith(u'|')) {
            // The "|" is cut off before the pipe is made, so the pipe itself is named like a
            // chunk.
            if (!BadInput::makeFifo(folder + u'/' + name.chopped(1)))
                return false;
            continue;
        }
        if (name.endsWith(u'/')) {
            // mkpath takes the name relative to folder; the trailing "/" does no harm.
            if (!QDir(folder).mkpath(name))
                return false;
            continue;
        }
        QFile file(folder + u'/' + name);
        // Files get five bytes of content, and a short write counts as a failure.
        if (!file.open(QIODevice::WriteOnly) || file.write("chunk") != 5)
            return false;
    }
    return true;
}

// Elapsed milliseconds from start to the fixture clock's current time.
qint64 msSince(const QDateTime& start, const Clock& clock)
{
    return start.msecsTo(clock.now());
}

} // namespace

class TestChunkRules : public QObject
{
    Q_OBJECT
private slots:
    // Plain string order would give rec1, rec10, rec100, rec9; natural order compares the digit
    // runs as numbers.
    void chunkListHoldsTheAsfFilesInNaturalOrder_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("chunks");
        QTest::newRow("numbers in natural order")
            << QStringList{"rec10.asf", "rec9.asf", "rec1.asf", "rec100.asf"}
            << QStringList{"rec1.asf", "rec9.asf", "rec10.asf", "rec100.asf"};
        QTest::newRow("case ignored")
            << QStringList{"c.asf", "B.asf", "a.asf"} << QStringList{"a.asf", "B.asf", "c.asf"};
        QTest::newRow("extension in any case")
            << QStringList{"b.ASF", "a.asf", "c.Asf"} << QStringList{"a.asf", "b.ASF", "c.Asf"};
        // Only names ending in .asf, in any case, count: a.asf.part, b.wmv and a bare asf do not.
        QTest::newRow("other files left out")
            << QStringList{"a.asf", "a.asf.part", "b.wmv", "notes.txt", "asf"}
            << QStringList{"a.asf"};
        QTest::newRow("folders left out") << QStringList{"x.asf/", "y.asf"} << QStringList{"y.asf"};
        QTest::newRow("pipes left out") << QStringList{"p.asf|", "y.asf"} << QStringList{"y.asf"};
        QTest::newRow("hidden files listed")
            << QStringList{".hidden.asf"} << QStringList{".hidden.asf"};
        QTest::newRow("empty folder") << QStringList{} << QStringList{};
    }
    void chunkListHoldsTheAsfFilesInNaturalOrder()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, chunks);
        QTemporaryDir folder;
        QVERIFY(makeEntries(folder.path(), entries));
        QCOMPARE(chunkList(folder.path() + u'/'), chunks);
    }

    void nextChunk_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        QTest::addColumn<QString>("caption");
        const QStringList abc{"a.asf", "b.asf", "c.asf"};
        QTest::newRow("b to c") << abc << "b.asf"
                                << "c.asf"
                                << "RUDO - c.asf";
        // Past the last chunk nothing opens, yet the caption is cleared to its prefix, unlike the
        // single-chunk and no-chunk rows below, where it stays as it was.
        QTest::newRow("from the last chunk") << abc << "c.asf" << QString() << "RUDO - ";
        QTest::newRow("name in another case") << abc << "B.ASF"
                                              << "c.asf"
                                              << "RUDO - c.asf";
        // When the current name is not among the chunks, the first chunk in order opens.
        QTest::newRow("current name absent") << abc << "gone.asf"
                                             << "a.asf"
                                             << "RUDO - a.asf";
        QTest::newRow("current file not a chunk")
            << QStringList{"a.asf", "b.asf", "notes.txt"} << "notes.txt"
            << "a.asf"
            << "RUDO - a.asf";
        QTest::newRow("natural order")
            << QStringList{"rec10.asf", "rec9.asf", "rec11.asf"} << "rec9.asf"
            << "rec10.asf"
            << "RUDO - rec10.asf";
        QTest::newRow("folder named like a chunk skipped")
            << QStringList{"a.asf", "b.asf/", "c.asf"} << "a.asf"
            << "c.asf"
            << "RUDO - c.asf";
        QTest::newRow("pipe named like a chunk skipped")
            << QStringList{"a.asf", "b.asf|", "c.asf"} << "a.asf"
            << "c.asf"
            << "RUDO - c.asf";
        QTest::newRow("single chunk")
            << QStringList{"a.asf"} << "a.asf" << QString() << "RUDO - before";
        QTest::newRow("no chunks")
            << QStringList{"notes.txt"} << "notes.txt" << QString() << "RUDO - before";
    }
    void nextChunk()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        QFETCH(QString, opened);
        QFETCH(QString, caption);
        FeatureFixture f;
        QVERIFY(makeEntries(f.files.path(), entries));
        const QString folder = f.files.path() + u'/';
        // The current file is an absolute path into the fixture's folder, so the chunk list comes
        // from there.
        f.state().CurrentFile = folder + current;
        f.model().setCaption(QStringLiteral("RUDO - before"));
        // A status that is not blank beforehand shows whether the step clears it or replaces it.
        f.context.setStatusText(QStringLiteral("00:00:20 of 00:00:20 | 1 kB"));
        f.tick.start();
        const QDateTime start = f.clock.now();
        qint64 openedAfterMs = -1;
        bool skipResumeWhileOpening = false;
        // Records when addTarget is called and what SkipResumePrompt holds at that moment, since
        // the flag is expected to be false again once the click returns.
        f.player.onCall = [&](const QString& call) {
            if (call.startsWith(QLatin1String("addTarget"))) {
                openedAfterMs = msSince(start, f.clock);
                skipResumeWhileOpening = f.state().SkipResumePrompt;
            }
        };
        f.chunks.NextChunk1Click();
        // The player is stopped first, whatever follows.
        QCOMPARE(f.player.calls.value(0), QStringLiteral("stop"));
        QCOMPARE(f.model().caption(), caption);
        // The chunk that opens shows its status at once; with none, the status stays blank.
        const QString status = f.model().statusText();
        QVERIFY2(opened.isEmpty() ? status.isEmpty()
                                  : status.startsWith(QLatin1String("00:00:00 of ")),
                 qPrintable(status));
        QVERIFY(!f.state().SkipResumePrompt);
        QVERIFY(f.dialogs.infos.isEmpty() && f.dialogs.jumps.isEmpty());
        // With nothing to open, stop is the only call, the current file stays, and the tick timer
        // stays off.
        if (opened.isEmpty()) {
            QCOMPARE(f.player.calls, QStringList{"stop"});
            QCOMPARE(f.state().CurrentFile, folder + current);
            QVERIFY(!f.tick.running());
            return;
        }
        QVERIFY(f.player.calls.contains("addTarget(" + folder + opened + ")"));
        QCOMPARE(f.state().CurrentFile, folder + opened);
        // The prompt is skipped only while the new chunk opens.
        QVERIFY(skipResumeWhileOpening);
        QCOMPARE(openedAfterMs, qint64(1000)); // after the one-second wait
        QVERIFY(f.tick.running());
    }

    void nextChunkWithNoFileListsTheWorkingFolder()
    {
        FeatureFixture f;
        QVERIFY(makeEntries(f.files.path(), {"b.asf", "a.asf"}));
        const QString before = QDir::currentPath();
        // The guard puts the working folder back even when a check below returns early.
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(f.files.path()));
        f.chunks.NextChunk1Click();
        // With no current file, the chunks are looked up in the working folder, and the first in
        // natural order opens under its bare name.
        QCOMPARE(f.state().CurrentFile, QStringLiteral("a.asf"));
        QVERIFY(f.player.calls.contains(QStringLiteral("addTarget(a.asf)")));
    }

    void failedOpenStillClearsSkipResumePrompt()
    {
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.makeFile(QStringLiteral("b.asf"));
        // Every addTarget call fails, so the error is thrown during the open, while the prompt is
        // being skipped.
        f.player.failOn = QStringLiteral("addTarget");
        // Guarded as every handler the window runs: the error is shown.
        runGuarded(f.dialogs, [&f] { f.chunks.NextChunk1Click(); });
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("player failed")});
        // The flag is cleared even though the open failed, so it does not stay set after the
        // error.
        QVERIFY(!f.state().SkipResumePrompt);
    }
};

// QTEST_MAIN supplies main, which runs every private slot and runs each _data row of a test as its
// own case.
QTEST_MAIN(TestChunkRules)
#include "test_chunk_rules.moc"
