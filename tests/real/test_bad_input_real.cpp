/*
 * Drives the real viewer window on the real player through RealViewer, whose recorded dialogs
 * collect the info and error messages it raises. Every bad file, folder and pipe is made in one
 * temporary work folder, copied or cut from a single finished 30-second recording. Each case
 * checks the messages, the status text, the window title, the resume entry, and that closing
 * leaves every entry of the starting settings in the file. The jump rows share one lazily built
 * viewer with real QtDialogs, which must be released in cleanupTestCase, and type into the dialog
 * from a zero-delay timer that fires inside its modal loop.
 */
#include "app/QtDialogs.h"
#include "app/VLCu.h"
#include "common/FileInfo.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/BadInput.h"
#include "support/FakeClock.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"
#include "support/SettingsIntegrity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

// Every copy of the recording lasts this long, so a jump beyond the end lands two seconds short of
// it, at 28.
constexpr int RecordingSeconds = 30;
// Long enough for two ticks after the one-second wait of opening.
constexpr int PlayMs = 2500;
// A file just written may still grow: the player gives up on it after three quiet seconds.
constexpr int GivenUpWithinMs = 8000;

// A viewer started on a settings file of the test's choice.
RealViewerOptions withSettings(const QByteArray& settings, const QStringList& arguments = {})
{
    // Only settings and arguments are filled in; callers that need a fake clock or real dialogs
    // set those fields on the returned options.
    RealViewerOptions options;
    options.settings = settings;
    options.arguments = arguments;
    return options;
}

// A status text of a ticking viewer: "hh:mm:ss of hh:mm:ss | size".
bool showsPositionAndSize(const QString& status, const QString& file)
{
    // Static, so the pattern is compiled once; anchored at the start, it takes both times and the
    // separator, leaving the size as the rest of the string.
    static const QRegularExpression times(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d of \\d\\d:\\d\\d:\\d\\d \\| "));
    const QRegularExpressionMatch match = times.match(status);
    // For "00:00:02 of 00:00:30 | 1 MB" the match ends after "| ", and the rest must equal
    // FileSizeText(file) exactly, so a missing or different size fails.
    return match.hasMatch() && status.mid(match.capturedLength()) == FileSizeText(file);
}

// How makeFile builds a path; Nothing builds none and only succeeds if the path is still free.
enum class Make {
    Empty,
    Truncated,
    TruncatedHeader,
    Text,
    Random,
    Unreadable,
    Fifo,
    Folder,
    Recording,
    Nothing
};

// What the viewer makes of a file it is asked to open.
enum class Outcome { Plays, CannotPlay, Missing };

} // namespace

// Declared so the enums can be test data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Outcome)

// The real program's window on the real player, fed files, settings and typed times that are
// not what they should be: none may crash or hang it, each gets the message the viewer has
// for it (most get none), and the settings file keeps every entry it had.
class TestBadInputReal : public QObject
{
    Q_OBJECT
private slots:
    // The recording is made once for the whole test; every other file is derived from it.
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        recording_ = work_.filePath(QStringLiteral("good.asf"));
        QString error;
        QVERIFY2(Recordings::makeFinished(recording_, RecordingSeconds, &error), qPrintable(error));
        // The usual, huge and long-line settings are all built around this copy.
        kept_ = copyOfRecording(QStringLiteral("kept.asf"));
    }

    void cleanupTestCase()
    {
        // The viewer goes first: it holds a pointer to the dialogs, so they must outlive it.
        jumpViewer_.reset();
        jumpDialogs_.reset();
    }

    void openingBadFiles_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Outcome>("outcome");
        // Each row: how to make the file, its name in the work folder, and what the viewer must
        // make of it.
        QTest::newRow("zero bytes") << Make::Empty << "zero.asf" << Outcome::CannotPlay;
        // The first seconds of a recording play.
        QTest::newRow("truncated") << Make::Truncated << "truncated.asf" << Outcome::Plays;
        QTest::newRow("truncated in its header")
            << Make::TruncatedHeader << "header.asf" << Outcome::CannotPlay;
        QTest::newRow("text") << Make::Text << "letter.asf" << Outcome::CannotPlay;
        QTest::newRow("200 KB of random bytes")
            << Make::Random << "noise.asf" << Outcome::CannotPlay;
        QTest::newRow("unreadable") << Make::Unreadable << "locked.asf" << Outcome::CannotPlay;
        // A pipe and a folder count as missing: the viewer says "not found", shows no status and
        // leaves the title bare.
        QTest::newRow("named pipe") << Make::Fifo << "pipe.asf" << Outcome::Missing;
        QTest::newRow("folder") << Make::Folder << "folder.asf" << Outcome::Missing;
        QTest::newRow("blanks and quotes")
            << Make::Recording << "rec 'one' \"two\"  three.asf" << Outcome::Plays;
        QTest::newRow("non-ASCII letters")
            << Make::Recording << "Aufnahme für Zoë – 東京.asf" << Outcome::Plays;
        QTest::newRow("line break") << Make::Recording << "two\nlines.asf" << Outcome::Plays;
        // The name is 5000 letters plus ".asf", and no file is made for it.
        QTest::newRow("5000 characters")
            << Make::Nothing << QString(QString(BadInput::LongLine, u'n') + QStringLiteral(".asf"))
            << Outcome::Missing;
    }

    // Opened from the Open dialog, the way a user meets them.
    void openingBadFiles()
    {
        QFETCH(Make, make);
        QFETCH(QString, name);
        QFETCH(Outcome, outcome);
        // All rows share the work folder, so files of earlier rows are still there.
        const QString path = work_.filePath(name);
        QVERIFY(makeFile(make, path));
        // Kept to compare against the settings file after the viewer closes.
        const QByteArray before = BadInput::usualSettings(kept_);
        RealViewer v(withSettings(before));
        v.dialogs.openAnswer = path;
        {
            // Root reads every file: the player opens this one without root's override.
            std::optional<WithoutFileOverride> unprivileged;
            // The override is dropped only inside this block; the failed open proves it is dropped
            // before Open runs.
            if (make == Make::Unreadable) {
                unprivileged.emplace();
                QVERIFY2(!QFile(path).open(QIODevice::ReadOnly), "the file can still be read");
            }
            v.viewer().menus().Open1->trigger();
            // PlayMs covers two status ticks; a file that cannot play then gets up to
            // GivenUpWithinMs more, for the player to give up on it.
            QTest::qWait(PlayMs);
            if (outcome == Outcome::CannotPlay)
                QVERIFY(
                    QTest::qWaitFor([&] { return !v.dialogs.infos.isEmpty(); }, GivenUpWithinMs));
        }
        // Any error box here fails the row, whatever the outcome.
        QCOMPARE(v.dialogs.errors, QStringList());
        QStringList infos;
        if (outcome == Outcome::Missing)
            infos << path + QStringLiteral(" not found");
        if (outcome == Outcome::CannotPlay)
            infos << path + QStringLiteral(" could not be played.");
        QCOMPARE(v.dialogs.infos, infos);
        // With nothing opened, the status stays empty and the title carries no file name.
        if (outcome == Outcome::Missing) {
            QCOMPARE(v.status(), QString());
            QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO"));
        } else {
            // A file that was opened is named in the title even when it cannot play.
            QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO - ") + name);
        }
        // Checked after a further second and a half, so a status that began counting late would
        // still show.
        if (outcome == Outcome::CannotPlay) {
            // Nothing counts on as if a recording were growing.
            QTest::qWait(1500);
            QCOMPARE(v.status(), QString());
        }
        if (outcome == Outcome::Plays)
            QVERIFY2(showsPositionAndSize(v.status(), path), qPrintable(v.status()));
        if (make == Make::Recording)
            QVERIFY(v.player().playing());
        // Neither a file that cannot be read nor an empty one may move the player's time off zero.
        if (make == Make::Unreadable || make == Make::Empty)
            QCOMPARE(v.player().time(), 0);
        // Stopping is what writes the resume entry read back next.
        v.viewer().toolbar().StopBtn->click();
        const int resume = v.resumeEntry(path);
        // A name with a line break cannot be a key: it is not saved, and nothing is shown.
        if (make == Make::Recording)
            QCOMPARE(resume > 0, !name.contains(u'\n'));
        // A file that never played must read back -1 from resumeEntry.
        if (outcome == Outcome::CannotPlay)
            QCOMPARE(resume, -1);
        QCOMPARE(v.dialogs.errors, QStringList());
        // The settings the viewer wrote on closing are compared entry by entry with those it
        // started on.
        const QStringList lost = SettingsIntegrity::lostEntries(before, v.closedSettings(), {path});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
    }

    void nextChunkSkipsAFolderNamedLikeAChunk()
    {
        // A folder named like the second chunk, between two real chunks.
        QVERIFY(QDir(work_.path()).mkpath(QStringLiteral("chunks/rec2.asf")));
        const QString first = copyOfRecording(QStringLiteral("chunks/rec1.asf"));
        const QString third = copyOfRecording(QStringLiteral("chunks/rec3.asf"));
        RealViewer v(withSettings(BadInput::usualSettings(kept_)));
        v.dialogs.openAnswer = first;
        v.viewer().menus().Open1->trigger();
        // One step from rec1 must skip the folder and land on rec3.
        v.viewer().menus().NextChunk1->trigger();
        QCOMPARE(v.context().state.CurrentFile, third);
        QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO - rec3.asf"));
        QVERIFY(v.player().playing());
        // The folder is not a later chunk either.
        v.viewer().menus().NextChunk1->trigger();
        // With no later chunk, the title is left with an empty name, yet the current file stays
        // rec3 and no message appears.
        QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO - "));
        QCOMPARE(v.context().state.CurrentFile, third);
        QVERIFY(v.dialogs.infos.isEmpty() && v.dialogs.errors.isEmpty());
    }

    // With autoplay on, the chunk after one that cannot be played follows.
    void autoplayMovesOnFromAChunkThatCannotPlay()
    {
        QVERIFY(QDir(work_.path()).mkpath(QStringLiteral("autoplay")));
        const QString broken = work_.filePath(QStringLiteral("autoplay/rec1.asf"));
        // A zero-byte first chunk, which the player cannot play.
        QVERIFY(BadInput::writeFile(broken, {}));
        const QString next = copyOfRecording(QStringLiteral("autoplay/rec2.asf"));
        RealViewer v(withSettings(BadInput::usualSettings(kept_)));
        v.viewer().menus().AutoplayChunks->setChecked(true);
        v.dialogs.openAnswer = broken;
        v.viewer().menus().Open1->trigger();
        // The player's give-up time plus two seconds for rec2 to start.
        QVERIFY(QTest::qWaitFor(
            [&] { return v.context().state.CurrentFile == next && v.player().playing(); },
            GivenUpWithinMs + 2000));
        QCOMPARE(v.dialogs.infos, QStringList{broken + QStringLiteral(" could not be played.")});
        QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO - rec2.asf"));
        v.viewer().toolbar().StopBtn->click();
        // The chunk that could not play gets no resume entry.
        QCOMPARE(v.resumeEntry(broken), -1);
        QCOMPARE(v.dialogs.errors, QStringList());
    }

    void commandLineFilesThatNeverDo_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        // The message is a pattern whose %1 becomes the full path; status is the text expected in
        // the status bar, empty for none.
        QTest::newRow("zero bytes") << Make::Empty << "zero.asf"
                                    << "%1 is empty."
                                    << "0 kB";
        // Written with 50000 bytes here, and still reported as empty, while the status gives its
        // size as 49 kB.
        QTest::newRow("short text") << Make::Text << "note.asf"
                                    << "%1 is empty."
                                    << "49 kB";
        QTest::newRow("named pipe") << Make::Fifo << "pipe.asf"
                                    << "%1 is a pipe (FIFO), not a recording." << QString();
        QTest::newRow("folder") << Make::Folder << "folder.asf"
                                << "%1 is a folder, not a recording." << QString();
        // Nothing exists under the long name, so the auto-start waits until it times out.
        QTest::newRow("5000 characters") << Make::Nothing << QString(BadInput::LongLine, u'n')
                                         << "Timed out waiting for %1" << QString();
    }

    // The fifteen-second waits of the auto-start run on a clock that moves at once.
    void commandLineFilesThatNeverDo()
    {
        QFETCH(Make, make);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, status);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // 50000 sets only the size of the text file; other kinds ignore it.
        QVERIFY(makeFile(make, path, 50000));
        const QByteArray before = BadInput::usualSettings(kept_);
        // The viewer gets this clock in place of the real one, so its fifteen-second waits end
        // within the five-second wait below.
        FakeClock clock;
        clock.stepMs = 75;
        RealViewerOptions options = withSettings(before, {path});
        options.clock = &clock;
        RealViewer v(options);
        QVERIFY(QTest::qWaitFor([&] { return !v.dialogs.infos.isEmpty(); }, 5000));
        QCOMPARE(v.dialogs.infos, QStringList{message.arg(path)});
        QCOMPARE(v.status(), status);
        QCOMPARE(v.dialogs.errors, QStringList());
        // No path is passed as the third argument here: nothing was played.
        const QStringList lost = SettingsIntegrity::lostEntries(before, v.closedSettings());
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
    }

    void badSettingsFiles_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("volume"); // as the viewer reads it
        QTest::newRow("10 MB") << BadInput::hugeSettings(kept_) << 40;
        // The rows with no readable Volume key all expect 25.
        QTest::newRow("binary garbage") << BadInput::randomBytes(256 * 1024, 6) << 25;
        QTest::newRow("garbage before the sections")
            << BadInput::randomBytes(4096, 7) + '\n' + BadInput::usualSettings(kept_) << 40;
        QTest::newRow("lines of 5000 characters") << BadInput::longLineSettings(kept_) << 40;
        QTest::newRow("window larger than the desktop")
            << QByteArray("[Viewer]\nWidth=40000\nHeight=30000\n") << 25;
        // The extremes of a 32-bit int: a volume of 2147483647 reads as 100, and -5 reads as 0
        // below.
        QTest::newRow("largest and smallest numbers")
            << QByteArray("[Viewer]\nTop=2147483647\nLeft=-2147483648\nWidth=2147483647\n"
                          "Height=2147483647\nVolume=2147483647\n")
            << 100;
        QTest::newRow("no size") << QByteArray("[Viewer]\nWidth=0\nHeight=-5\nVolume=-5\n") << 0;
    }

    // Start-up, a played file, the File menu, the resume entry and closing all work on it.
    void badSettingsFiles()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, volume);
        RealViewer v(withSettings(settings));
        QCOMPARE(v.viewer().toolbar().VolumeBar->value(), volume);
        // The window must fit the available desktop whatever Width and Height say.
        const QSize desktop = v.viewer().screen()->availableVirtualSize();
        QVERIFY2(
            v.viewer().width() <= desktop.width() && v.viewer().height() <= desktop.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(v.viewer().width()).arg(v.viewer().height())));
        v.dialogs.openAnswer = recording_;
        v.viewer().menus().Open1->trigger();
        QVERIFY(v.player().playing());
        // Rebuilds the recent files menu from whatever the odd settings held.
        v.viewer().features().recentFiles.RebuildRecentFiles();
        // With PlayMs at 2500 this plays 1.5 s before Stop, enough for a resume entry above zero.
        QTest::qWait(PlayMs - 1000);
        v.viewer().toolbar().StopBtn->click();
        QVERIFY(v.resumeEntry(recording_) > 0);
        QCOMPARE(v.dialogs.infos, QStringList());
        QCOMPARE(v.dialogs.errors, QStringList());
        QCOMPARE(v.dialogs.jumps.size(), 0);
        const QStringList lost =
            SettingsIntegrity::lostEntries(settings, v.closedSettings(), {recording_});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
    }

    // A value longer than an INI value may be is read cut, and saved as it was read.
    void longTemplateIsCutAndKept()
    {
        RealViewer v(withSettings(BadInput::longLineSettings(kept_)));
        const QString read = v.features().conversions.templates().mp3;
        // The cut value is 2047 characters, and the same 2047 must come back after saving.
        QCOMPARE(read.size(), 2047);
        QVERIFY(read.startsWith(QStringLiteral("/usr/bin/ffmpeg vvv")));
        // Called to close the viewer and write its settings; the returned bytes are not needed.
        v.closedSettings();
        QCOMPARE(IniFile(v.settingsPath()).readString(ConvertKeys::Section, ConvertKeys::Mp3, {}),
                 read);
    }

    void garbageTypedIntoTheJumpBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lands"); // seconds; the file plays at 15 before the jump
        // 28: two seconds before the end of the 30-second recording.
        const int end = RecordingSeconds - 2;
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("colons only") << ":::" << 0;
        QTest::newRow("a sign alone") << "-" << 0;
        QTest::newRow("blanks around") << "   0:12   " << 12;
        // The minutes before the blank are dropped, leaving 5.
        QTest::newRow("blank before the colon") << "1 :05" << 5;
        QTest::newRow("negative") << "-1:00" << 0;
        // One minute less forty seconds: 60 − 40 = 20.
        QTest::newRow("negative seconds") << "1:-40" << 20;
        QTest::newRow("beyond the end") << "99:99" << end;
        QTest::newRow("three fields") << "0:12:34" << 0;
        QTest::newRow("hexadecimal") << "0x0:$14" << 20;
        QTest::newRow("minutes out of range") << "99999999999:7" << 7;
        QTest::newRow("minutes that wrap") << "0xFFFFFFFF:70" << 10;
        QTest::newRow("largest numbers") << "2147483647:2147483647" << end;
        QTest::newRow("5000 digits") << QString(BadInput::LongLine, u'1') << 0;
        // 997 zeros and "12" make a 999-character seconds field, read whole as 12; with 998 zeros
        // it is 1000 characters, cut to its first 999, which end in "1", so it lands at 1.
        QTest::newRow("999 seconds characters")
            << QStringLiteral("0:") + QString(997, u'0') + QStringLiteral("12") << 12;
        QTest::newRow("seconds cut after 999 characters")
            << QStringLiteral("0:") + QString(998, u'0') + QStringLiteral("12") << 1;
        QTest::newRow("other digits") << "١:٢٣" << 0;
        QTest::newRow("emoji") << "😀:😀" << 0;
    }

    // Typed into the real dialog; the real player goes where the viewer sends it.
    void garbageTypedIntoTheJumpBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, lands);
        RealViewer& v = jumpViewer();
        // Playback may have stopped since an earlier row used this viewer.
        if (!v.player().playing())
            v.viewer().toolbar().PlayBtn->click();
        QVERIFY(
            QTest::qWaitFor([&] { return v.player().playing() && v.player().time() >= 1; }, 5000));
        // Moves by the difference: from 3 s it shuttles 12 s forward, to 15.
        v.player().shuttle(15 - v.player().time());
        QVERIFY(QTest::qWaitFor([&] { return qAbs(v.player().time() - 15) <= 1; }, 5000));
        QStringList others;
        // The click does not return until the jump dialog closes, so the typing is queued to run
        // inside its modal loop.
        QTimer::singleShot(0, &v.viewer(), [&] { typeIntoJumpBox(typed, others); });
        v.viewer().toolbar().JumpBtn->click();
        // Any stray window or mistyped text noted by typeIntoJumpBox fails the row.
        QCOMPARE(others, QStringList());
        // Playing on from 15 reaches none of the landing places in that time.
        QVERIFY2(QTest::qWaitFor([&] { return qAbs(v.player().time() - lands) <= 1; }, 1500),
                 qPrintable(QString::number(v.player().time())));
    }

private:
    QString copyOfRecording(const QString& name)
    {
        const QString path = work_.filePath(name);
        // QFile::copy does not overwrite, so an older copy is removed first; an empty string means
        // the copy failed.
        QFile::remove(path);
        return QFile::copy(recording_, path) ? path : QString();
    }

    bool makeFile(Make make, const QString& path, qsizetype textSize = 150000)
    {
        switch (make) {
        case Make::Empty:
            return BadInput::writeFile(path, {});
        case Make::Truncated:
            return BadInput::writeFile(path, BadInput::readFile(recording_).left(300000));
        case Make::TruncatedHeader:
            return BadInput::writeFile(path, BadInput::readFile(recording_).left(3000));
        case Make::Text:
            return BadInput::writeFile(path, BadInput::textLines(textSize));
        case Make::Random:
            return BadInput::writeFile(path, BadInput::randomBytes(200 * 1024, 5));
        case Make::Unreadable:
            // A copy of the recording with every permission taken away.
            return !copyOfRecording(QFileInfo(path).fileName()).isEmpty() &&
                   QFile::setPermissions(path, {});
        case Make::Fifo:
            return BadInput::makeFifo(path);
        case Make::Folder:
            return QDir().mkpath(path);
        case Make::Recording:
            return !copyOfRecording(QFileInfo(path).fileName()).isEmpty();
        case Make::Nothing:
            // Succeeds only while nothing exists at the path.
            return !QFileInfo::exists(path);
        }
        return false;
    }

    // One viewer for all the jumps, with the real dialogs.
    RealViewer& jumpViewer()
    {
        // Built on the first jump row and kept for every later one, until cleanupTestCase releases
        // it.
        if (!jumpViewer_) {
            jumpDialogs_ = std::make_unique<QtDialogs>();
            RealViewerOptions options = withSettings(BadInput::usualSettings(kept_));
            options.dialogs = jumpDialogs_.get();
            jumpViewer_ = std::make_unique<RealViewer>(options);
            // The dialogs get the window only after the viewer exists, because the viewer is built
            // with the dialogs.
            jumpDialogs_->setViewer(&jumpViewer_->viewer());
            // Autoplay off and a playlist of the recording alone keep playback on that one file
            // between rows.
            jumpViewer_->viewer().menus().AutoplayChunks->setChecked(false);
            jumpViewer_->player().playlistClear();
            jumpViewer_->player().addTarget(recording_);
            jumpViewer_->viewer().toolbar().PlayBtn->click();
        }
        return *jumpViewer_;
    }

    // Runs inside the modal loop: types into the jump dialog and presses Enter. Any other
    // window that comes up instead is noted and closed, so that the test cannot hang on it.
    static void typeIntoJumpBox(const QString& typed, QStringList& others)
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TQueryF*>(modal);
        // Anything but the jump dialog is recorded by title, or as "no dialog", and closed so the
        // click can return.
        if (!dialog) {
            others << (modal ? modal->windowTitle() : QStringLiteral("no dialog"));
            if (modal)
                modal->close();
            return;
        }
        QTest::keyClick(dialog->Edit1, Qt::Key_Backspace); // the selected time goes
        typeText(dialog->Edit1, typed);
        // If the edit holds anything other than what was typed, the row fails with what it shows.
        if (dialog->Edit1->text() != typed)
            others << QStringLiteral("typed ") + dialog->Edit1->text();
        QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    }

    // As a keyboard with an input method does: QTest types only Latin-1.
    static void typeText(QWidget* widget, const QString& text)
    {
        for (qsizetype at = 0; at < text.size();) {
            // A surrogate pair is sent as one character, so an emoji arrives whole.
            const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
            const QString character = text.mid(at, length);
            at += length;
            // A key of unknown code that carries the character as its text, so the edit inserts
            // the text as typed.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &release);
        }
    }

    QTemporaryDir work_;
    QString recording_;
    QString kept_;
    std::unique_ptr<QtDialogs> jumpDialogs_;
    std::unique_ptr<RealViewer> jumpViewer_;
};

// Builds the QApplication the real window and dialogs need, then runs every slot in order.
QTEST_MAIN(TestBadInputReal)
#include "test_bad_input_real.moc"
