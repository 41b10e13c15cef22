/*
 * Drives the real Qt file dialogs behind QtDialogs by queuing a zero-delay timer before each
 * blocking saveFile or openFile call. When that timer fires inside the dialog's modal loop,
 * whileShown finds the active QFileDialog and records its selected filter and name text in Shown.
 * It then hands the dialog to an action that presses Enter or Escape or types a name. Tests check
 * that successive uses of one QtDialogs each show their own settings, that names pass through
 * literally, that mayReplace decides whether an existing name is asked about, and that dialogs are
 * made at first use as children of the viewer window.
 */
#include "app/QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// What the dialog showed when it came up.
struct Shown
{
    // Text of the name filter selected when the dialog came up, e.g. AudioFilter for an mp3
    // request.
    QString filter;
    // Text of the file-name field when the dialog came up.
    QString name;
};

QLineEdit* nameField(QWidget* dialog)
{
    // Finds the field by the object name fileNameEdit that Qt's own QFileDialog widget gives its
    // name line edit.
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Runs a dialog call; once its dialog is up, notes what it shows and hands it to act.
template <typename Call>
auto whileShown(Call call, Shown& shown, const std::function<void(QFileDialog*)>& act)
{
    // Queued before call() blocks, so it fires inside the dialog's event loop; shown is captured
    // by reference, and call() returns only after the dialog closes.
    QTimer::singleShot(0, [&shown, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // QVERIFY here returns only from the lambda, recording a failure when no file dialog is
        // the active modal widget.
        QVERIFY(dialog);
        shown = {dialog->selectedNameFilter(), nameField(dialog)->text()};
        act(dialog);
    });
    return call();
}

void pressEnter(QFileDialog* dialog)
{
    // Return in the name field accepts the dialog with whatever the field holds.
    QTest::keyClick(nameField(dialog), Qt::Key_Return);
}

void pressEscape(QFileDialog* dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

void type(QFileDialog* dialog, const QString& text)
{
    // The typed name becomes the accepted one; ren1 has no suffix, so the dialog adds the default
    // and returns ren1.asf.
    nameField(dialog)->setText(text);
    pressEnter(dialog);
}

SaveDialogRequest mp3Request(const QString& folder, const QString& name)
{
    // Filter index 2 shows AudioFilter, as eachUseShowsWhatItSets checks; the name is a full path
    // whose file part fills the name field.
    return {QStringLiteral("Extract MP3 audio"), folder, name, QStringLiteral("*.mp3"), 2};
}

SaveDialogRequest renameRequest(const QString& folder)
{
    SaveDialogRequest request{
        QStringLiteral("Rename a.asf"), folder, {}, QStringLiteral("*.asf"), 1};
    // With mayReplace false, accepting an existing name brings up no overwrite question, as
    // anExistingQuotedNameIsAskedAbout shows.
    request.mayReplace = false;
    return request;
}

// Full filter texts as the dialog shows them for index 1 and index 2; index 3 shows Any File (*).
const QString VideoFilter = QStringLiteral("Video File (*.asf *.avi *.mpg *.mp4 *.wmv)");
const QString AudioFilter = QStringLiteral("Audio File (*.mp3)");

} // namespace

// The real Qt dialogs behind the dialog interface.
class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    // One dialog serves every use: what a use sets must be what it shows, whatever the
    // last use left behind.
    void eachUseShowsWhatItSets()
    {
        QTemporaryDir folder;
        QtDialogs dialogs;
        Shown shown;
        const QString dir = folder.path() + u'/';

        // Escape cancels, so saveFile returns an empty string.
        QCOMPARE(whileShown([&] { return dialogs.saveFile(mp3Request(dir, dir + "a.mp3")); }, shown,
                            pressEscape),
                 QString());
        QCOMPARE(shown.filter, AudioFilter);
        QCOMPARE(shown.name, QStringLiteral("a.mp3"));

        // Right after the mp3 use, the rename must show the video filter and an empty name, not
        // what the last use left.
        const QString renamed =
            whileShown([&] { return dialogs.saveFile(renameRequest(dir)); }, shown,
                       [](QFileDialog* d) { type(d, QStringLiteral("ren1")); });
        QCOMPARE(shown.filter, VideoFilter);
        QCOMPARE(shown.name, QString());
        QCOMPARE(renamed, dir + QStringLiteral("ren1.asf"));

        // No folder and a full path name: the field shows only a.avi, and index 3 shows Any File
        // (*) whatever the *.asf suffix.
        SaveDialogRequest any{QStringLiteral("Custom"), {}, dir + "a.avi", "*.asf", 3};
        whileShown([&] { return dialogs.saveFile(any); }, shown, pressEscape);
        QCOMPARE(shown.filter, QStringLiteral("Any File (*)"));
        QCOMPARE(shown.name, QStringLiteral("a.avi"));
    }

    // The converter gets exactly the name shown and accepted, whatever it holds.
    void theAcceptedNameIsTakenLiterally_data()
    {
        QTest::addColumn<QString>("name");
        // Each row is a name with quotes, blanks, shell characters, a leading dash or non-ASCII
        // letters; the dialog must show it and return it unchanged.
        QTest::newRow("double quotes") << "we ird \"q\" x.mp3";
        QTest::newRow("only quotes") << "\"q.mp3\"";
        QTest::newRow("blanks") << "  two  blanks .mp3";
        QTest::newRow("command substitution") << "$(touch pwned).mp3";
        QTest::newRow("semicolon") << "a; rm -rf b.mp3";
        QTest::newRow("leading dash") << "-y.mp3";
        QTest::newRow("non-ASCII letters") << "für Zoë 東京.mp3";
        QTest::newRow("apostrophe and backslash") << "it's a\\b.mp3";
    }
    void theAcceptedNameIsTakenLiterally()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        QtDialogs dialogs;
        Shown shown;
        const QString proposed = folder.filePath(name);
        const QString chosen =
            whileShown([&] { return dialogs.saveFile(mp3Request(folder.path(), proposed)); }, shown,
                       pressEnter);
        QCOMPARE(shown.name, name);
        QCOMPARE(chosen, proposed);
        // The folder must still be empty: accepting a name creates no file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{}); // nothing was made or touched on the way
    }

    // A quoted name that exists is asked about as Qt asks of any other; one that may not be
    // replaced is not asked about.
    void anExistingQuotedNameIsAskedAbout()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("say \"hi\".mp3"));
        // Creates the empty file so the name already exists when the dialog accepts it.
        QFile(existing).open(QIODevice::WriteOnly);
        QtDialogs dialogs;
        Shown shown;
        bool asked = false;
        const QString chosen =
            whileShown([&] { return dialogs.saveFile(mp3Request(folder.path(), existing)); }, shown,
                       [&asked](QFileDialog* d) {
                           // A second zero timer is queued before Enter; it fires inside the
                           // overwrite question's own loop and answers Yes if a message box is
                           // then modal.
                           QTimer::singleShot(0, [&asked] {
                               auto* question =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               asked = question != nullptr;
                               if (asked)
                                   question->button(QMessageBox::Yes)->click();
                           });
                           pressEnter(d);
                       });
        QVERIFY(asked);
        QCOMPARE(chosen, existing);

        SaveDialogRequest rename = renameRequest(folder.path());
        rename.fileName = existing;
        // With mayReplace false the same existing name is accepted by Enter alone, with no
        // question to answer.
        QCOMPARE(whileShown([&] { return dialogs.saveFile(rename); }, shown, pressEnter), existing);
    }

    void theOpenDialogTakesAQuotedNameLiterally()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rec \"one\".asf"));
        QFile(path).open(QIODevice::WriteOnly);
        QtDialogs dialogs;
        Shown shown;
        // openFile shows the file part of the path, quotes included, and returns the full path.
        QCOMPARE(whileShown([&] { return dialogs.openFile(path); }, shown, pressEnter), path);
        QCOMPARE(shown.name, QStringLiteral("rec \"one\".asf"));
    }

    // Nothing reads a folder for a dialog before it is first used; once made, it belongs to
    // the window and comes back in the folder of its last use.
    void eachFileDialogIsMadeAtFirstUseAndKept()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rec1.asf"));
        QFile(path).open(QIODevice::WriteOnly);
        QWidget window;
        QtDialogs dialogs;
        dialogs.setViewer(&window);
        // setViewer alone makes no dialog: the window has no QFileDialog child before first use.
        QVERIFY(window.findChildren<QFileDialog*>().isEmpty());

        Shown shown;
        QFileDialog* first = nullptr;
        QCOMPARE(whileShown([&] { return dialogs.openFile(path); }, shown,
                            [&first](QFileDialog* d) {
                                first = d;
                                pressEnter(d);
                            }),
                 path);
        QCOMPARE(first->parentWidget(), &window);

        QFileDialog* second = nullptr;
        QString shownFolder;
        // An empty path brings back the same dialog, opened in the folder of its last use.
        whileShown([&] { return dialogs.openFile({}); }, shown,
                   [&second, &shownFolder](QFileDialog* d) {
                       second = d;
                       shownFolder = d->directory().absolutePath();
                       pressEscape(d);
                   });
        QCOMPARE(second, first);
        QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
        QCOMPARE(window.findChildren<QFileDialog*>().size(), 1);

        whileShown([&] { return dialogs.saveFile(renameRequest(folder.path())); }, shown,
                   pressEscape);
        // The save dialog is a separate object from the open dialog, so the window now holds two.
        QCOMPARE(window.findChildren<QFileDialog*>().size(), 2);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
