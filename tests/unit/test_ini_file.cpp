/*
 * Checks IniFile, a reader and writer of sectioned key=value files, against fixture files written
 * into one temporary folder. Data-driven rows pin down parsing: case, blanks, quotes, the
 * 2047-character cut, line breaks, duplicates and [Resume] key case, along with integer and bool
 * reads and writes that change only the target line and keep every other byte. Further tests cover
 * the RudoError raised when a path cannot be written or an entry would not read back, batched
 * writes and reads, and removal of leftover temporary files. A flag to main turns the binary into
 * one of two child writers, so tests can run it as concurrent or killed processes.
 */
#include "common/RudoError.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/BadInput.h"
#include "support/DiskFault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Flag that turns this binary into the killed writer child started by killedWriterLeavesWholeFile.
constexpr char writerChildFlag[] = "--ini-writer-child";
// Flag that turns this binary into one of the concurrent writers started by
// writersAtOnceLoseNothing.
constexpr char batchWriterFlag[] = "--ini-batch-writer";
// Default passed to reads; no fixture stores this text, so a row expecting it means no entry was
// found.
const QString absent = QStringLiteral("<default>");
// Where file names ignore case, so do [Resume] keys.
const bool pathsIgnoreCase = ResumeKeys::KeyCase == Qt::CaseInsensitive;

#ifdef Q_OS_WIN
// Line break IniFile is expected to use when the file has none to copy, as the rows for empty and
// new files show.
const QByteArray nativeBreak = "\r\n";
#else
const QByteArray nativeBreak = "\n";
#endif

// Returns a marker instead of failing, so a comparison against expected bytes fails plainly when
// the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// Adds a row for a named pipe at name in dir, where the system has them: opening one for
// reading waits for a writer.
void namedPipeRow(const QTemporaryDir& dir, const char* name)
{
#ifdef Q_OS_UNIX
    const QString path = dir.filePath(QString::fromLatin1(name));
    // A failed QVERIFY here returns from this helper only, so the row is left out while the
    // failure is still recorded.
    QVERIFY(BadInput::makeFifo(path));
    QTest::newRow("named pipe") << path;
#else
    Q_UNUSED(dir);
    Q_UNUSED(name);
#endif
}

QString resumeKey(int index)
{
    // Keys are file paths containing a blank; index 3 gives "/media/rec/chunk 3.asf".
    return QStringLiteral("/media/rec/chunk %1.asf").arg(index);
}

// The crash test's child: clears away what killed writes left, as a start does, then writes
// [Resume] entries from first on and reports each index once its write has returned, until it
// is killed.
int runWriterChild(const QString& path, int first)
{
    IniFile ini(path);
    ini.removeLeftovers();
    // This loop never ends on its own; the child stops only when the parent kills it.
    for (int index = first;; ++index) {
        ini.writeInteger(QStringLiteral("Resume"), resumeKey(index), index);
        // The index is printed only after writeInteger has returned, so every reported index was
        // written; the flush makes it reach the parent before a kill can cut it off.
        std::printf("%d\n", index);
        std::fflush(stdout);
    }
}

// A child of the test of writers at once: writes count [Resume] entries from first on.
int runBatchWriter(const QString& path, int first, int count)
{
    IniFile ini(path);
    // A refused write is reported on stderr and as exit code 1, which the parent checks.
    try {
        for (int index = first; index < first + count; ++index)
            ini.writeInteger(QStringLiteral("Resume"), resumeKey(index), index);
    } catch (const RudoError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}

// The file the child leaves after writing entries 0 to last.
QByteArray resumeFile(int last)
{
    // Expected bytes after entries 0 to last: for last 1, the section line followed by the lines
    // for chunk 0 and chunk 1.
    QByteArray bytes = "[Resume]\n";
    for (int index = 0; index <= last; ++index)
        bytes += resumeKey(index).toUtf8() + '=' + QByteArray::number(index) + '\n';
    return bytes;
}

int lastReported(const QByteArray& output, int before)
{
    // Starting from before means an output with no complete number keeps the last confirmed index.
    int last = before;
    // Splitting at '\n' leaves the text after the last break as the final piece: either empty or a
    // number cut short by the kill, and it must not count.
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast(); // not ended by a line break
    for (const QByteArray& line : lines) {
        bool ok = false;
        // Lines that are not numbers are skipped, and later numbers replace earlier ones, so the
        // result is the last whole index printed.
        const int index = line.toInt(&ok);
        if (ok)
            last = index;
    }
    return last;
}

QString randomText(QRandomGenerator& random, QStringView alphabet, int maxLength)
{
    QString text;
    // The length is drawn from 0 to maxLength inclusive, so empty text occurs too.
    for (int left = random.bounded(maxLength + 1); left > 0; --left)
        text += alphabet.at(random.bounded(int(alphabet.size())));
    return text;
}

QString randomCase(QRandomGenerator& random, const QString& name)
{
    QString result;
    // Each character's case is picked by a coin flip, so Viewer may become vIeWeR.
    for (QChar c : name)
        result += random.bounded(2) ? c.toUpper() : c.toLower();
    return result;
}

void readRow(const char* name, const QByteArray& text, const QString& section, const QString& key,
             const QString& expected)
{
    // The values must follow readString_data's column order: text, section, key, expected.
    QTest::newRow(name) << text << section << key << expected;
}

void writeRow(const char* name, const QByteArray& before, const QString& section,
              const QString& key, const QString& value, const QByteArray& after)
{
    // The values must follow writeString_data's column order: before, section, key, value, after.
    QTest::newRow(name) << before << section << key << value << after;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readString_data();
    void readString();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void unreadableFileReadsDefaults_data();
    void unreadableFileReadsDefaults();

    void writeString_data();
    void writeString();
    void writeInteger_data();
    void writeInteger();
    void writeBool_data();
    void writeBool();
    void writeToMissingFileCreatesIt();
    void unwritablePathThrows_data();
    void unwritablePathThrows();
    void entryThatWouldNotReadBackIsRefused_data();
    void entryThatWouldNotReadBackIsRefused();

    void valueKeepsItsBytesThroughReadAndWrite_data();
    void valueKeepsItsBytesThroughReadAndWrite();

    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void writesTogetherAreOneReplace();
    void errorAmongWritesTogetherKeepsTheWritesBeforeIt();
    void readsTogetherLookAtOneRead();
    void leftoversOfKilledWritesAreRemoved();

    void writeChangesNoOtherKey();
    void writersAtOnceLoseNothing();
    void killedWriterLeavesWholeFile();

private:
    // Writes bytes to a new numbered file in dir_ and returns its path, so no two rows share a
    // file.
    QString fixture(const QByteArray& bytes);

    // Lives as long as the test object, so fixtures and the shared and killed files all sit in one
    // folder that is removed at the end.
    QTemporaryDir dir_;
    int fixtures_ = 0;
};

void TestIniFile::initTestCase()
{
    QVERIFY(dir_.isValid());
}

QString TestIniFile::fixture(const QByteArray& bytes)
{
    // The pre-increment makes the first fixture fixture1.ini.
    const QString path = dir_.filePath(QStringLiteral("fixture%1.ini").arg(++fixtures_));
    QFile file(path);
    // A fixture that cannot be written stops the whole run, because every later comparison would
    // be meaningless.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The longest value a read returns; the rows around it show 2048 characters cut down to this
    // many.
    const QByteArray x2047(2047, 'x');
    readRow("section and key ignore case", "[Viewer]\nTop=5\n", "vIEWER", "TOP", "5");
    readRow("non-ASCII names ignore case", "[Ärger]\nÖl=ja\n", QString::fromUtf8("äRGER"),
            QString::fromUtf8("öL"), "ja");
    readRow("key of another section", "[A]\nx=1\n[B]\ny=2\n", "A", "y", absent);
    readRow("missing section", "[A]\nx=1\n", "B", "x", absent);
    readRow("empty file", QByteArray(), "A", "x", absent);
    readRow("blanks around key and value", "[A]\n \t key \t=  some value \t\n", "A", "key",
            "some value");
    // Blanks inside the brackets are dropped as well as those around them.
    readRow("blanks around section line", "  [ A ]  \nk=1\n", "A", "k", "1");
    readRow("blanks around the names asked for", "[A]\nk=1\n", " A\t", "\tk ", "1");
    // Quotes are removed only as one matching pair around the whole trimmed value; mismatched,
    // lone, unclosed or inner quotes stay as written.
    readRow("double quotes", "[A]\nk=\"a b\"\n", "A", "k", "a b");
    readRow("single quotes", "[A]\nk='a b'\n", "A", "k", "a b");
    readRow("quotes inside blanks", "[A]\nk=  \" a \"  \n", "A", "k", " a ");
    readRow("mismatched quotes kept", "[A]\nk=\"a'\n", "A", "k", "\"a'");
    readRow("lone quote kept", "[A]\nk=\"\n", "A", "k", "\"");
    readRow("opening quote only kept", "[A]\nk=\"abc\n", "A", "k", "\"abc");
    readRow("one pair removed", "[A]\nk=\"\"a\"\"\n", "A", "k", "\"a\"");
    readRow("empty quotes", "[A]\nk=\"\"\n", "A", "k", "");
    readRow("quotes not enclosing kept", "[A]\nk=a \"b\"\n", "A", "k", "a \"b\"");
    readRow("2047 characters kept", "[A]\nk=" + x2047 + "\n", "A", "k", QString::fromLatin1(x2047));
    readRow("2048 characters cut", "[A]\nk=" + x2047 + "y\n", "A", "k", QString::fromLatin1(x2047));
    readRow("cut after quotes are removed", "[A]\nk=\"" + x2047 + "\"\n", "A", "k",
            QString::fromLatin1(x2047));
    // 2100 é characters take 4200 UTF-8 bytes; the cut keeps 2047 characters, so a cut that
    // counted bytes would keep fewer.
    readRow("cut counts characters, not bytes", "[A]\nk=" + QString(2100, u'é').toUtf8() + "\n",
            "A", "k", QString(2047, u'é'));
    // A repeated section in another case: only the first [A] is searched, so y under [a] is not
    // found.
    readRow("duplicate section: first one only", "[A]\nx=1\n[B]\n[a]\nx=2\ny=3\n", "A", "y",
            absent);
    readRow("duplicate section: first one's value", "[A]\nx=1\n[B]\n[a]\nx=2\n", "a", "x", "1");
    readRow("duplicate key: first one", "[A]\nk=1\nK=2\n", "A", "k", "1");
    // Section lines are read leniently: the name runs to the first ], text after it is ignored,
    // and a missing ] still names the section.
    readRow("name ends at first ]", "[A]B]\nk=1\n", "A", "k", "1");
    readRow("text after ] ignored", "[A] extra\nk=1\n", "A", "k", "1");
    readRow("missing ] tolerated", "[ A \nk=1\n", "A", "k", "1");
    readRow("comment line", "[A]\n;k=1\nk=2\n", "A", "k", "2");
    readRow("indented comment line", "[A]\n  \t;k=1\n", "A", "k", absent);
    readRow("no inline comment", "[A]\nk=1 ; note\n", "A", "k", "1 ; note");
    readRow("comment and blank lines keep the section", "[A]\n; note\n\nk=1\n", "A", "k", "1");
    // Only ; starts a comment, so #k is an ordinary key.
    readRow("# starts no comment", "[A]\n#k=1\n", "A", "#k", "1");
    // Entries before any section line belong to no section and are never found.
    readRow("lines before the first section", "k=1\n[A]\nj=2\n", "A", "k", absent);
    readRow("empty value is a key", "[A]\nk=\n", "A", "k", "");
    readRow("blank value is a key", "[A]\nk= \t\n", "A", "k", "");
    readRow("line without = has no value", "[A]\nk\n", "A", "k", absent);
    readRow("value keeps later =", "[A]\nk=a=b\n", "A", "k", "a=b");
    readRow("CRLF", "[A]\r\nj=0\r\nk=1\r\n", "A", "k", "1");
    readRow("CRLF, no final break", "[A]\r\nk=1", "A", "k", "1");
    readRow("mixed breaks", "[A]\nj=0\r\nk=1\n", "A", "k", "1");
    // A lone CR ends a line just as LF does, so a CR inside a value splits it into two lines, the
    // second one a key of its own.
    readRow("bare CR ends a line", "[A]\rj=0\rk=1\r", "A", "k", "1");
    readRow("bare CR ends a value", "[A]\nk=a\rb=2\n", "A", "k", "a");
    readRow("bare CR before a key", "[A]\nk=a\rb=2\n", "A", "b", "2");
    readRow("bare CR ends a section line", "[A]\rk=1\r[B]\rk=2", "B", "k", "2");
    readRow("CR, then CRLF", "[A]\r\r\nk=1\r\n", "A", "k", "1");
    readRow("UTF-8 value", "[A]\nk=Grüße\n", "A", "k", QString::fromUtf8("Grüße"));
    // A byte order mark is skipped at the start of the file, but inside a value it stays as
    // U+FEFF.
    readRow("byte order mark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "1");
    readRow("byte order mark starting a value", "[A]\nk=\xEF\xBB\xBFx\n", "A", "k",
            QStringLiteral(u"\uFEFFx"));
    // [Resume] keys are file paths: A.asf and a.asf are two files where names tell case apart.
    readRow("[Resume] key as written", "[Resume]\n/rec/A.asf=5\n", "Resume", "/rec/A.asf", "5");
    // Expected values follow ResumeKeys::KeyCase, so these rows hold whether or not file names
    // tell case apart.
    readRow("[Resume] key in another case", "[Resume]\n/rec/A.asf=5\n", "Resume", "/rec/a.asf",
            pathsIgnoreCase ? "5" : absent);
    // When case is ignored, the first of two matching keys wins, as with duplicate keys elsewhere.
    readRow("[Resume] keys that differ in case", "[Resume]\n/rec/A.asf=5\n/rec/a.asf=7\n", "Resume",
            "/rec/a.asf", pathsIgnoreCase ? "5" : "7");
    readRow("[Resume] non-ASCII key in another case", "[Resume]\n/rec/Ärger.asf=5\n", "Resume",
            QString::fromUtf8("/rec/ärger.asf"), pathsIgnoreCase ? "5" : absent);
    readRow("[Resume] section name ignores case", "[resume]\n/rec/A.asf=5\n", "RESUME",
            "/rec/A.asf", "5");
    // The leading blank on the asked key is dropped before matching, as in other sections.
    readRow("[Resume] key with blanks around it", "[Resume]\n /rec/A.asf \t= 5\n", "Resume",
            " /rec/A.asf", "5");
    readRow("keys beside [Resume] ignore case", "[Resume]\nx=1\n[Viewer]\nTop=5\n", "Viewer", "TOP",
            "5");
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QCOMPARE(IniFile(fixture(text)).readString(section, key, absent), expected);
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << QByteArray("Top=42") << 42;
    QTest::newRow("signed") << QByteArray("Top=-7") << -7;
    QTest::newRow("0x hexadecimal") << QByteArray("Top=0x20") << 32;
    QTest::newRow("$ hexadecimal") << QByteArray("Top=$FF") << 255;
    // Hexadecimal is taken as 32 bits and wraps, so 0xFFFFFFFF reads as -1, while decimal
    // 2147483648 is out of range and gives the default.
    QTest::newRow("hexadecimal wraps") << QByteArray("Top=0xFFFFFFFF") << -1;
    // Text that is not a whole number, such as 12px or 1 2, gives the default 100 that readInteger
    // is passed.
    QTest::newRow("trailing letters") << QByteArray("Top=12px") << 100;
    QTest::newRow("blank between digits") << QByteArray("Top=1 2") << 100;
    // Blanks and an enclosing pair of quotes are removed before the number is parsed.
    QTest::newRow("value blanks dropped first") << QByteArray("Top=  7  ") << 7;
    QTest::newRow("quotes dropped first") << QByteArray("Top='12'") << 12;
    QTest::newRow("out of range") << QByteArray("Top=2147483648") << 100;
    QTest::newRow("empty value") << QByteArray("Top=") << 100;
    QTest::newRow("absent") << QByteArray("Left=5") << 100;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, entry);
    QFETCH(int, expected);

    const IniFile ini(fixture("[Viewer]\n" + entry + "\n"));
    QCOMPARE(ini.readInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 100), expected);
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << QByteArray("Flag=1") << false << true;
    QTest::newRow("0") << QByteArray("Flag=0") << true << false;
    // Any integer other than 0 reads as true, hexadecimal included; words such as true or false
    // are not numbers and give the default.
    QTest::newRow("other integer") << QByteArray("Flag=-2") << false << true;
    QTest::newRow("hexadecimal") << QByteArray("Flag=$0") << true << false;
    QTest::newRow("word, default false") << QByteArray("Flag=true") << false << false;
    QTest::newRow("word, default true") << QByteArray("Flag=false") << true << true;
    QTest::newRow("empty") << QByteArray("Flag=") << true << true;
    QTest::newRow("absent") << QByteArray("Other=0") << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, def);
    QFETCH(bool, expected);

    const IniFile ini(fixture("[Viewer]\n" + entry + "\n"));
    QCOMPARE(ini.readBool(QStringLiteral("Viewer"), QStringLiteral("Flag"), def), expected);
}

void TestIniFile::unreadableFileReadsDefaults_data()
{
    QTest::addColumn<QString>("path");

    // A folder named like the file gives a path that exists but cannot be read as a file.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder.ini")));
    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("missing.ini"));
    QTest::newRow("missing folder") << dir_.filePath(QStringLiteral("missing/rudo.ini"));
    QTest::newRow("folder") << dir_.filePath(QStringLiteral("folder.ini"));
    // A read must not block on the pipe waiting for a writer; defaults are expected instead.
    namedPipeRow(dir_, "pipe.ini");
}

void TestIniFile::unreadableFileReadsDefaults()
{
    QFETCH(QString, path);

    // Every kind of read falls back to its own default when the file cannot be read.
    const IniFile ini(path);
    QCOMPARE(ini.readString(QStringLiteral("Viewer"), QStringLiteral("Top"), absent), absent);
    QCOMPARE(ini.readInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 100), 100);
    QCOMPARE(ini.readBool(QStringLiteral("Viewer"), QStringLiteral("Top"), true), true);
}

void TestIniFile::writeString_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The after column holds the exact file bytes, so each row also checks that untouched lines
    // keep their bytes.
    writeRow("update in place", "[A]\nx=1\ny=2\nz=3\n", "A", "y", "9", "[A]\nx=1\ny=9\nz=3\n");
    // Matching ignores case, but the stored spelling of section and key is kept.
    writeRow("update ignores case, keeps the stored key", "[Viewer]\nTop=1\n", "VIEWER", "top", "2",
             "[Viewer]\nTop=2\n");
    // The updated line is rewritten as key=value and loses its old blanks.
    writeRow("update drops the old blanks", "[A]\n  k =  old  \nz=1\n", "A", "k", "new",
             "[A]\nk=new\nz=1\n");
    writeRow("names asked for with blanks update the entry", "[A]\nk=1\n", " A ", " k ", "2",
             "[A]\nk=2\n");
    writeRow("new names written without their blanks", "[A]\nx=1\n", " B ", "\tn ", "5",
             "[A]\nx=1\n[B]\nn=5\n");
    // Only the first matching key or section is changed, and a new key goes into the first of
    // duplicate sections.
    writeRow("update the first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "k", "9",
             "[A]\nk=9\nk=2\n");
    writeRow("update in the first of duplicate sections", "[A]\nk=1\n[B]\n[A]\nk=2\n", "A", "k",
             "9", "[A]\nk=9\n[B]\n[A]\nk=2\n");
    writeRow("new key in the first of duplicate sections", "[A]\nx=1\n[A]\nk=2\n", "A", "k", "9",
             "[A]\nx=1\nk=9\n[A]\nk=2\n");
    // A new key goes right after the section's last key line, before any trailing comment and
    // blank lines; a section without keys gets it right after its section line.
    writeRow("new key before trailing comment and blank lines", "[A]\nx=1\n; c\n\n[B]\ny=2\n", "A",
             "n", "5", "[A]\nx=1\nn=5\n; c\n\n[B]\ny=2\n");
    writeRow("new key after the last key, past comments", "[A]\nx=1\n; c\ny=2\n\n", "A", "n", "5",
             "[A]\nx=1\n; c\ny=2\nn=5\n\n");
    writeRow("new key in a section without keys", "[A]\n; c\n\n[B]\n", "A", "n", "5",
             "[A]\nn=5\n; c\n\n[B]\n");
    // A line without = counts as a key line when placing new keys, and it can be updated into
    // key=value.
    writeRow("new key after a line without =", "[A]\nflag\n\n", "A", "n", "5",
             "[A]\nflag\nn=5\n\n");
    writeRow("line without = updated", "[A]\nflag\n", "A", "flag", "1", "[A]\nflag=1\n");
    // A commented-out key is no match, so a new line is added above the comment.
    writeRow("commented-out key left alone", "[A]\n;k=1\n", "A", "k", "9", "[A]\nk=9\n;k=1\n");
    writeRow("key before the first section left alone", "k=1\n[A]\n", "A", "k", "9",
             "k=1\n[A]\nk=9\n");
    // A new line after an unterminated last line gets a break added, while an update of that line
    // leaves it unterminated.
    writeRow("new key at the end, no final break", "[A]\nx=1", "A", "n", "5", "[A]\nx=1\nn=5\n");
    writeRow("update at the end, no final break", "[A]\nx=1", "A", "x", "2", "[A]\nx=2");
    writeRow("new section appended", "[A]\nx=1\n", "B", "n", "5", "[A]\nx=1\n[B]\nn=5\n");
    writeRow("new section, no final break", "[A]\nx=1", "B", "n", "5", "[A]\nx=1\n[B]\nn=5\n");
    writeRow("new section after blank lines", "[A]\nx=1\n\n", "B", "n", "5",
             "[A]\nx=1\n\n[B]\nn=5\n");
    writeRow("new section in an empty file", QByteArray(), "B", "n", "5",
             "[B]" + nativeBreak + "n=5" + nativeBreak);
    // Values are written as given, with no added quotes and no trimming.
    writeRow("value written as given", "[A]\n", "A", "k", "  \"quoted\" ; x  ",
             "[A]\nk=  \"quoted\" ; x  \n");
    writeRow("UTF-8", "[A]\n", "A", QString::fromUtf8("Öl"), QString::fromUtf8("Grüße"),
             "[A]\nÖl=Grüße\n");
    // New lines copy the file's break style: CRLF files get CRLF and bare-CR files get CR.
    writeRow("CRLF update", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\ny=2\r\n");
    writeRow("CRLF new key", "[A]\r\nx=1\r\n; c\r\n", "A", "n", "5",
             "[A]\r\nx=1\r\nn=5\r\n; c\r\n");
    writeRow("CRLF new section, no final break", "[A]\r\nx=1", "B", "n", "5",
             "[A]\r\nx=1\r\n[B]\r\nn=5\r\n");
    writeRow("bare CR update", "[A]\rx=1\ry=2\r", "A", "y", "9", "[A]\rx=1\ry=9\r");
    writeRow("bare CR new key", "[A]\rx=1\r[B]\r", "A", "n", "5", "[A]\rx=1\rn=5\r[B]\r");
    writeRow("bare CR new section", "[A]\rx=1\r", "B", "n", "5", "[A]\rx=1\r[B]\rn=5\r");
    writeRow("bare CR last line, new key", "[A]\nx=1\r", "A", "n", "5", "[A]\nx=1\rn=5\n");
    // Bytes outside the changed line, including a byte order mark and a line that does not decode
    // as UTF-8, are copied unchanged.
    writeRow("other lines keep their bytes", "\xEF\xBB\xBF; caf\xE9\r\n  [ A ] junk\r\nx=1\r\n",
             "A", "x", "2", "\xEF\xBB\xBF; caf\xE9\r\n  [ A ] junk\r\nx=2\r\n");
    writeRow("[Resume] key as written updated", "[Resume]\n/rec/A.asf=5\n", "Resume", "/rec/A.asf",
             "9", "[Resume]\n/rec/A.asf=9\n");
    // When [Resume] keys tell case apart, a key in another case is a new entry appended after the
    // existing one.
    writeRow(
        "[Resume] key in another case", "[Resume]\n/rec/A.asf=5\n", "Resume", "/rec/a.asf", "9",
        pathsIgnoreCase ? "[Resume]\n/rec/A.asf=9\n" : "[Resume]\n/rec/A.asf=5\n/rec/a.asf=9\n");
    writeRow("[Resume] keys that differ in case", "[Resume]\n/rec/A.asf=5\n/rec/a.asf=6\n",
             "Resume", "/rec/a.asf", "9",
             pathsIgnoreCase ? "[Resume]\n/rec/A.asf=9\n/rec/a.asf=6\n"
                             : "[Resume]\n/rec/A.asf=5\n/rec/a.asf=9\n");
    writeRow("[Resume] section name ignores case", "[resume]\n/rec/A.asf=5\n", "Resume",
             "/rec/A.asf", "9", "[resume]\n/rec/A.asf=9\n");
    // Only [Resume] keys follow ResumeKeys::KeyCase: Top under [Resume] must stay untouched while
    // Top under [Viewer] matches TOP.
    writeRow("keys beside [Resume] ignore case", "[Resume]\nTop=1\n[Viewer]\nTop=1\n", "Viewer",
             "TOP", "2", "[Resume]\nTop=1\n[Viewer]\nTop=2\n");
}

void TestIniFile::writeString()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = fixture(before);
    // A temporary IniFile is enough, because the write must be on disk by the time the call
    // returns.
    IniFile(path).writeString(section, key, value);
    QCOMPARE(fileBytes(path), after);
}

void TestIniFile::writeInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("zero") << 0 << QByteArray("[A]\nk=0\n");
    QTest::newRow("negative") << -5 << QByteArray("[A]\nk=-5\n");
    QTest::newRow("largest") << INT_MAX << QByteArray("[A]\nk=2147483647\n");
    QTest::newRow("smallest") << INT_MIN << QByteArray("[A]\nk=-2147483648\n");
}

void TestIniFile::writeInteger()
{
    QFETCH(int, value);
    QFETCH(QByteArray, after);

    // Starting from a value that is not a number checks that the write replaces it; reading it
    // back checks INT_MIN and INT_MAX survive in full decimal.
    IniFile ini(fixture("[A]\nk=x\n"));
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), value);
    QCOMPARE(fileBytes(ini.path()), after);
    QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), 12345), value);
}

void TestIniFile::writeBool_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("true") << true << QByteArray("[A]\nk=1\n");
    QTest::newRow("false") << false << QByteArray("[A]\nk=0\n");
}

void TestIniFile::writeBool()
{
    QFETCH(bool, value);
    QFETCH(QByteArray, after);

    // Bools are written as 1 and 0; reading back with the default !value makes a failed read
    // visible.
    IniFile ini(fixture("[A]\nk=x\n"));
    ini.writeBool(QStringLiteral("A"), QStringLiteral("k"), value);
    QCOMPARE(fileBytes(ini.path()), after);
    QCOMPARE(ini.readBool(QStringLiteral("A"), QStringLiteral("k"), !value), value);
}

void TestIniFile::valueKeepsItsBytesThroughReadAndWrite_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("read");

    // Bytes that do not decode as UTF-8 are read as the code unit 0xDC00 plus the byte, so 0xE9
    // becomes U+DCE9, and each such unit is written back as that byte.
    const auto escaped = [](uchar byte) { return QString(QChar(char16_t(0xDC00 + byte))); };
    QTest::newRow("Latin-1 at the end") << QByteArray("caf\xE9") << "caf" + escaped(0xE9);
    QTest::newRow("Latin-1 inside")
        << QByteArray("caf\xE9 au lait") << "caf" + escaped(0xE9) + " au lait";
    QTest::newRow("UTF-8 sequence cut at the end") << QByteArray("Gr\xC3") << "Gr" + escaped(0xC3);
    QTest::newRow("lone continuation byte") << QByteArray("\x80x") << escaped(0x80) + "x";
    // Overlong forms and encoded surrogates are not valid UTF-8, so each of their bytes is escaped
    // on its own.
    QTest::newRow("overlong encoding")
        << QByteArray("a\xC0\xAF") << "a" + escaped(0xC0) + escaped(0xAF);
    QTest::newRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << escaped(0xED) + escaped(0xA0) + escaped(0x80);
    QTest::newRow("UTF-8, then a stray byte")
        << QByteArray("Gr\xC3\xBC\xDF") << QString::fromUtf8("Grü") + escaped(0xDF);
    QTest::newRow("four-byte character, then a stray byte")
        << QByteArray("\xF0\x9F\x98\x80\x80")
        << QString::fromUtf8("\xF0\x9F\x98\x80") + escaped(0x80);
    QTest::newRow("UTF-8 only") << QByteArray("Grüße") << QString::fromUtf8("Grüße");
}

// A settings file an editor saved in Latin-1: what is read and saved again is what was there.
void TestIniFile::valueKeepsItsBytesThroughReadAndWrite()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, read);

    // CRLF breaks and a following key show that the round trip leaves the rest of the file alone.
    const QString path = fixture("[A]\r\nk=" + value + "\r\nz=1\r\n");
    IniFile ini(path);
    const QString text = ini.readString(QStringLiteral("A"), QStringLiteral("k"), absent);
    QCOMPARE(text, read);
    // Writing the text back to the same key must restore the original bytes, and a copy under a
    // new key must carry the same bytes.
    ini.writeString(QStringLiteral("A"), QStringLiteral("k"), text);
    ini.writeString(QStringLiteral("A"), QStringLiteral("copy"), text);
    QCOMPARE(fileBytes(path), "[A]\r\nk=" + value + "\r\nz=1\r\ncopy=" + value + "\r\n");
}

void TestIniFile::writeToMissingFileCreatesIt()
{
    // Writing to a path with no file creates the file holding the section and the entry.
    IniFile ini(dir_.filePath(QStringLiteral("created.ini")));
    ini.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 100);
    QCOMPARE(fileBytes(ini.path()), "[Viewer]" + nativeBreak + "Top=100" + nativeBreak);
}

void TestIniFile::unwritablePathThrows_data()
{
    QTest::addColumn<QString>("path");

    // A folder takes the file's name, so the write cannot replace it.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("taken.ini")));
    QTest::newRow("missing folder") << dir_.filePath(QStringLiteral("absent/rudo.ini"));
    QTest::newRow("folder in the way") << dir_.filePath(QStringLiteral("taken.ini"));
    namedPipeRow(dir_, "pipe in the way.ini");
}

void TestIniFile::unwritablePathThrows()
{
    QFETCH(QString, path);

    // Comparing the folder listing before and after shows that a failed write leaves no temporary
    // file behind.
    const QStringList entriesBefore = QDir(dir_.path()).entryList(QDir::AllEntries);
    try {
        IniFile(path).writeString(QStringLiteral("Viewer"), QStringLiteral("Top"), "1");
        QFAIL("no error raised");
    } catch (const RudoError& error) {
        // The error text names the full path.
        QCOMPARE(error.text(), "Unable to write to " + path);
    }
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries), entriesBefore);
}

void TestIniFile::entryThatWouldNotReadBackIsRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each entry, if written, would change how the file parses: a smuggled line or section, a
    // comment, a key split at =, an empty key, or a section name cut at ].
    QTest::newRow("line break in a file name") << "Resume"
                                               << "/rec/a\n[Viewer]\nTop=5\n.asf"
                                               << "12";
    QTest::newRow("carriage return in a value") << "Viewer"
                                                << "Top"
                                                << "1\r2";
    QTest::newRow("key opening a section") << "Resume"
                                           << "[Viewer].asf"
                                           << "12";
    QTest::newRow("key starting a comment") << "Resume"
                                            << " ;x.asf"
                                            << "12";
    QTest::newRow("equals sign in a key") << "Resume"
                                          << "/rec/a=b.asf"
                                          << "12";
    QTest::newRow("empty key") << "Resume"
                               << "  "
                               << "12";
    QTest::newRow("bracket in a section") << "Re]sume"
                                          << "/rec/a.asf"
                                          << "12";
}

// Such an entry would add lines or keys of its own; the file stays as it was.
void TestIniFile::entryThatWouldNotReadBackIsRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before = "[Viewer]\nTop=100\n[Resume]\n/rec/b.asf=30\n";
    const QString path = fixture(before);
    try {
        IniFile(path).writeString(section, key, value);
        QFAIL("no error raised");
    } catch (const RudoError& error) {
        QCOMPARE(error.text(), "Unable to write to " + path);
    }
    // Byte-for-byte equality shows that nothing was written, not even part of the entry.
    QCOMPARE(fileBytes(path), before);
}

void TestIniFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("place");

    // Each row names the DiskFault setup passed to DiskFault::make.
    QTest::newRow("file size limit") << QStringLiteral("size limit");
    QTest::newRow("full file system") << QStringLiteral("small file system");
}

// The disk fills while the new file is written: the write is refused and the old file stays,
// whole, with no temporary file beside it.
void TestIniFile::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, place);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("rudo.ini"));
    QByteArray before = "[Viewer]\nTop=100\n[Resume]\n";
    // Grows the old file past 8000 bytes of [Resume] entries, so rewriting it takes real space.
    for (int index = 0; before.size() < 8000; ++index)
        before += resumeKey(index).toUtf8() + '=' + QByteArray::number(index) + '\n';
    std::unique_ptr<DiskFault> fault =
        DiskFault::make(place, folder.filePath(QStringLiteral("settings")), before);
    // make returns null where the fault cannot be set up, and then the row is skipped.
    if (!fault)
        QSKIP("no small file system can be mounted here (needs root)");
    const QString file = fault->folder() + QStringLiteral("/rudo.ini");
    // The fault is ended before any check runs, because a failed QVERIFY returns early and would
    // leave the fault in place.
    fault->start();
    bool refused = false;
    try {
        IniFile(file).writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 5);
    } catch (const RudoError& error) {
        // A RudoError with any other text leaves refused false.
        refused = error.text() == "Unable to write to " + file;
    }
    fault->end();
    QVERIFY(refused);
    QCOMPARE(fileBytes(file), before);
    // Only rudo.ini may match, so any temporary file left beside it fails the test.
    QCOMPARE(QDir(fault->folder()).entryList({QStringLiteral("rudo.ini*")}, QDir::Files),
             QStringList{QStringLiteral("rudo.ini")});
}

// The file is replaced once, at the end, and holds what the writes one by one would leave.
void TestIniFile::writesTogetherAreOneReplace()
{
    const QByteArray before = "[Resume]\n/rec/a.asf=5\n[Viewer]\nTop=1\n";
    const QString together = fixture(before);
    const QString oneByOne = fixture(before);
    // The same three writes with a hook run between them; the hook passed in during the batch
    // reads the file on disk.
    const auto writeAll = [](IniFile& ini, const std::function<void()>& between) {
        ini.writeInteger(QStringLiteral("Resume"), QStringLiteral("/rec/b.asf"), 7);
        between();
        ini.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 40);
        between();
        ini.writeString(QStringLiteral("Convert"), QStringLiteral("MP3"), QStringLiteral("lame"));
    };
    IniFile ini(together);
    QStringList seenBetween;
    // Inside writeTogether the file on disk must still hold the old bytes at both checkpoints.
    ini.writeTogether([&] {
        writeAll(ini, [&] { seenBetween.append(QString::fromUtf8(fileBytes(together))); });
    });
    IniFile single(oneByOne);
    writeAll(single, [] {});
    QCOMPARE(seenBetween, QStringList(2, QString::fromUtf8(before)));
    // The batched result must equal the result of writing one by one.
    QCOMPARE(fileBytes(together), fileBytes(oneByOne));
    QCOMPARE(fileBytes(together), QByteArray("[Resume]\n/rec/a.asf=5\n/rec/b.asf=7\n[Viewer]\n"
                                             "Top=40\n[Convert]\nMP3=lame\n"));
}

// As one by one: the first refused entry ends the writes, those before it are on disk.
void TestIniFile::errorAmongWritesTogetherKeepsTheWritesBeforeIt()
{
    const QString path = fixture("[Viewer]\nTop=1\n");
    IniFile ini(path);
    bool thrown = false;
    try {
        ini.writeTogether([&] {
            ini.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 2);
            // The line break in this value makes the write be refused, so the third write never
            // runs.
            ini.writeString(QStringLiteral("Convert"), QStringLiteral("MP3"), "a\nb");
            ini.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Left"), 3);
        });
    } catch (const RudoError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The first write is on disk even though the batch threw.
    QCOMPARE(fileBytes(path), QByteArray("[Viewer]\nTop=2\n"));
}

// The reads see the file as it was when they began, whatever another viewer writes meanwhile;
// once they end, by an error too, reads see the file again.
void TestIniFile::readsTogetherLookAtOneRead()
{
    const QString path = fixture("[Viewer]\nTop=1\n[Convert]\nMP3=lame\n");
    const IniFile ini(path);
    // A second IniFile on the same path stands for another viewer writing in the meantime.
    IniFile other(path);
    const auto top = [&ini] { return ini.readInteger(QStringLiteral("Viewer"), "Top", 0); };
    const auto mp3 = [&ini] { return ini.readString(QStringLiteral("Convert"), "MP3", absent); };
    QList<int> tops;
    QString command;
    ini.readTogether([&] {
        tops << top();
        other.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 2);
        other.writeString(QStringLiteral("Convert"), QStringLiteral("MP3"), QStringLiteral("sox"));
        tops << top();
        command = mp3();
    });
    // Both reads of Top give 1 and MP3 gives lame, despite the writes made between them.
    QCOMPARE(tops, QList<int>({1, 1}));
    QCOMPARE(command, QStringLiteral("lame"));
    // Once readTogether has returned, reads see the file on disk again.
    QCOMPARE(top(), 2);

    bool thrown = false;
    try {
        ini.readTogether([&] {
            other.writeInteger(QStringLiteral("Viewer"), QStringLiteral("Top"), 3);
            // This batch ends with an exception; later reads must still see the current file, not
            // the earlier snapshot.
            throw RudoError(QStringLiteral("a read that failed"));
        });
    } catch (const RudoError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(top(), 3);
    QCOMPARE(mp3(), QStringLiteral("sox"));
}

// Only names QSaveFile gives its temporary files go: the file's name, a dot and six letters or
// digits.
void TestIniFile::leftoversOfKilledWritesAreRemoved()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // A dot and exactly six letters or digits after rudo.ini mark a removable leftover.
    const QStringList leftovers = {"rudo.ini.Ab12Cd", "rudo.ini.x0y1z2"};
    // A wrong length, a character that is not a letter or digit, another base name, an extra
    // suffix or a prefix each keep a file.
    const QStringList kept = {"rudo.ini",          "rudo.ini.bak",    "rudo.ini.Ab12C",
                              "rudo.ini.Ab12Cde",  "rudo.ini.Ab-2Cd", "other.ini.Ab12Cd",
                              "rudo.ini.lock.txt", "xrudo.ini.Ab12Cd"};
    for (const QString& name : leftovers + kept)
        BadInput::writeFile(dir.filePath(name), "x");
    // Folder is six letters, so this name matches the pattern, but it is a directory and must
    // stay.
    QVERIFY(dir.mkdir(QStringLiteral("rudo.ini.Folder")));
    IniFile(dir.filePath(QStringLiteral("rudo.ini"))).removeLeftovers();
    // Sorted to match the name-sorted listing it is compared with.
    QStringList expected = kept + QStringList{QStringLiteral("rudo.ini.Folder")};
    expected.sort();
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
             expected);
}

// Random files of sections, entries, comments and blank lines: one write changes what the
// key it writes reads, and nothing else.
void TestIniFile::writeChangesNoOtherKey()
{
    const QStringList sections = {"Viewer", "Convert", "Resume", "Ärger"};
    const QStringList keys = {"Top", "Left", "a", "C:\\x.asf", "/m/y z.asf", "Öl"};
    // A fixed seed makes a failing round repeat on every run.
    QRandomGenerator random(1234);
    for (int round = 0; round < 300; ++round) {
        // Each round uses one break style for the whole file.
        const QString lineBreak = random.bounded(2) ? "\r\n" : "\n";
        QString text;
        for (int line = random.bounded(12); line > 0; --line) {
            // Six choices: a section line, a commented entry, a blank line, or, three times in
            // six, a key with or without a value.
            switch (random.bounded(6)) {
            case 0:
                text += " [ " + randomCase(random, sections.at(random.bounded(4))) + "]";
                break;
            case 1:
                text += "; " + keys.at(random.bounded(6)) + "=c";
                break;
            case 2:
                break;
            default:
                text += " " + randomCase(random, keys.at(random.bounded(6)));
                // One time in six the key gets no =.
                if (random.bounded(6))
                    text += " = " + randomText(random, u"ab 1=;'\"[]", 6);
            }
            text += lineBreak;
        }
        const QString path = fixture(text.toUtf8());
        IniFile ini(path);
        // Reads every section and key pair, 24 values in section-major order, matching the index
        // used below.
        auto readAll = [&] {
            QStringList values;
            for (const QString& section : sections)
                for (const QString& key : keys)
                    values += ini.readString(section, key, absent);
            return values;
        };
        const QStringList before = readAll();

        const int section = random.bounded(4);
        const int key = random.bounded(6);
        // Trimmed and ending in v, so the value has no outer blanks or enclosing quotes and reads
        // back exactly as written.
        const QString value = randomText(random, u"ab 1=;'\"[]", 6).trimmed() + "v";
        // Random case on the written names checks that matching is case-blind where it should be.
        const QString writtenSection = randomCase(random, sections.at(section));
        const QString writtenKey = randomCase(random, keys.at(key));
        ini.writeString(writtenSection, writtenKey, value);

        // A [Resume] key in another case may be another file's, and leaves this one alone.
        const Qt::CaseSensitivity keyCase =
            sections.at(section) == ResumeKeys::Section ? ResumeKeys::KeyCase : Qt::CaseInsensitive;
        QStringList expected = before;
        // Only a key that matches under its section's rule is expected to change; otherwise the
        // write adds a new [Resume] entry that readAll never asks for.
        if (writtenKey.compare(keys.at(key), keyCase) == 0)
            expected[section * keys.size() + key] = value;
        QCOMPARE(readAll(), expected);
        QCOMPARE(ini.readString(writtenSection, writtenKey, absent), value);
    }
}

// Processes writing the same file at once each read, edit and replace it: without taking turns
// one would put back a file that lacks the other's latest entry.
void TestIniFile::writersAtOnceLoseNothing()
{
    const QString path = dir_.filePath(QStringLiteral("shared.ini"));
    // Writer w writes indexes w*60 to w*60+59, so the three ranges never overlap.
    constexpr int writers = 3;
    constexpr int entries = 60;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int writer = 0; writer < writers; ++writer) {
        children.push_back(std::make_unique<QProcess>());
        // Each child is this binary in batch-writer mode; all of them start before any is awaited,
        // so their writes overlap.
        children.back()->start(
            QCoreApplication::applicationFilePath(),
            {batchWriterFlag, path, QString::number(writer * entries), QString::number(entries)});
    }
    for (const auto& child : children) {
        // Each child must finish within 60 seconds with exit code 0, which means no write was
        // refused.
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
    }
    const IniFile ini(path);
    QStringList lost;
    // The default -1 marks an entry that is missing.
    for (int index = 0; index < writers * entries; ++index)
        if (ini.readInteger(QStringLiteral("Resume"), resumeKey(index), -1) != index)
            lost.append(resumeKey(index));
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u',')));
}

// A writer killed at random moments leaves the file as it was before or after the write in
// progress, never anything in between; a start after it clears away its temporary files.
void TestIniFile::killedWriterLeavesWholeFile()
{
    const QString path = dir_.filePath(QStringLiteral("killed.ini"));
    QRandomGenerator random(99);
    // Highest index a child has reported; each new child continues after it, so the file grows by
    // one entry per write.
    int confirmed = -1;
    for (int kill = 0; kill < 300; ++kill) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {writerChildFlag, path, QString::number(confirmed + 1)});
        QVERIFY(child.waitForStarted());
        // Waiting for the first output makes sure at least one write has finished before the kill.
        QVERIFY(child.waitForReadyRead(10000));
        // A random pause of 0 to 7 ms spreads the kills over different points of a write.
        QTest::qSleep(random.bounded(8));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // kill ends the child abruptly, which QProcess reports as a crash exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const int before = confirmed;
        confirmed = lastReported(child.readAllStandardOutput(), confirmed);
        // Each run must add at least one confirmed entry.
        QVERIFY(confirmed > before);
        const QByteArray bytes = fileBytes(path);
        // The entry after the last reported one may or may not have landed; any other content
        // means a write was cut in the middle.
        if (bytes != resumeFile(confirmed) && bytes != resumeFile(confirmed + 1))
            QFAIL(qPrintable(QStringLiteral("kill %1 after entry %2 left:\n%3")
                                 .arg(kill)
                                 .arg(confirmed)
                                 .arg(QString::fromUtf8(bytes.right(300)))));
    }
    // The section is asked for in lower case, which matches whatever ResumeKeys::KeyCase is.
    QCOMPARE(IniFile(path).readInteger(QStringLiteral("resume"), resumeKey(confirmed), -1),
             confirmed);
    // Leftovers from the killed children are removed here, leaving only killed.ini.
    IniFile(path).removeLeftovers();
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("killed.ini*")}, QDir::Files),
             QStringList{QStringLiteral("killed.ini")});
}

int main(int argc, char* argv[])
{
    // Child modes are checked before QCoreApplication and QTest are set up, so a child does
    // nothing but write.
    if (argc == 4 && qstrcmp(argv[1], writerChildFlag) == 0)
        return runWriterChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (argc == 5 && qstrcmp(argv[1], batchWriterFlag) == 0)
        return runBatchWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                              QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    TestIniFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ini_file.moc"
