// The INI text editor and IniFile over it: for every name and value the writer accepts, the
// value written reads back as itself and no other key reads differently after the write.
#include "FuzzCheck.h"
#include "common/RudoError.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <utility>

namespace {

constexpr qsizetype maxValueLength = 2047;

struct Case
{
    QString section;
    QString key;
    QString value;
    QByteArray text;
    bool throughFile = false;
};

// The last byte picks the IniFile check, section, key and value are backslash-ended strings,
// the rest of the input is the file's bytes.
Case caseOf(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    Case c;
    // Real files are slow: one input in eight also goes through IniFile.
    c.throughFile = provider.ConsumeIntegral<std::uint8_t>() % 8 == 0;
    c.section = QString::fromStdString(provider.ConsumeRandomLengthString(64));
    c.key = QString::fromStdString(provider.ConsumeRandomLengthString(256));
    c.value = QString::fromStdString(provider.ConsumeRandomLengthString(4096));
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    c.text = QByteArray(rest.data(), qsizetype(rest.size()));
    return c;
}

QByteArray shownCase(const Case& c)
{
    return "section: " + shown(c.section) + "\nkey: " + shown(c.key) +
           "\nvalue: " + shown(c.value) + "\ntext: " + shown(c.text);
}

bool isIniBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

QString withoutBlanks(QString text)
{
    while (!text.isEmpty() && isIniBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isIniBlank(text.back()))
        text.chop(1);
    return text;
}

// What IniFile refuses to write: names or values with line breaks, a section with "]", a key
// that is empty, starts like a section or a comment, or holds "=".
bool writerAccepts(const Case& c)
{
    const auto breaksLine = [](const QString& text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    const QString key = c.key.trimmed();
    return !breaksLine(c.section) && !breaksLine(c.key) && !breaksLine(c.value) &&
           !c.section.contains(u']') && !key.isEmpty() && !key.startsWith(u'[') &&
           !key.startsWith(u';') && !c.key.contains(u'=');
}

// A value as reading gives it back: blanks dropped, one enclosing pair of matching quotes
// removed, at most 2047 characters without a half surrogate pair at the end.
QString readBack(const QString& written)
{
    QString value = withoutBlanks(written);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > maxValueLength)
        value.truncate(value.at(maxValueLength - 1).isHighSurrogate() ? maxValueLength - 1
                                                                      : maxValueLength);
    return value;
}

using NamePair = std::pair<QString, QString>;

// Every section and key named in the text, read line by line on its own terms.
QSet<NamePair> namesIn(QByteArrayView text)
{
    QSet<NamePair> names;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    std::optional<QString> section;
    // LF, CRLF and a lone CR each end a line.
    const QByteArray lines = text.toByteArray().replace("\r\n", "\n").replace('\r', '\n');
    for (const QByteArrayView line : lines.split('\n')) {
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';'))
            continue;
        if (trimmed.startsWith('[')) {
            const QByteArrayView inside = trimmed.sliced(1);
            const qsizetype close = inside.indexOf(']');
            section = QString::fromUtf8((close < 0 ? inside : inside.first(close)).trimmed());
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (section)
            names.insert(
                {*section,
                 QString::fromUtf8(trimmed.first(equals < 0 ? trimmed.size() : equals).trimmed())});
    }
    return names;
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(withoutBlanks(a), withoutBlanks(b), Qt::CaseInsensitive) == 0;
}

QByteArray shownRead(const std::optional<QString>& value)
{
    return value ? "\"" + shown(*value) + "\"" : QByteArray("nothing");
}

void checkWrite(const Case& c)
{
    const QByteArray after = IniText::withValue(c.text, c.section, c.key, c.value);
    if (!writerAccepts(c))
        return;
    const std::optional<QString> read = IniText::readValue(after, c.section, c.key);
    require(read == readBack(c.value), "a value written reads back as itself", [&] {
        return shownCase(c) + "\nafter: " + shown(after) + "\nread: " + shownRead(read);
    });
    const QSet<NamePair> names = namesIn(c.text) + namesIn(after);
    for (const NamePair& name : names) {
        if (sameName(name.first, c.section) && sameName(name.second, c.key))
            continue;
        const std::optional<QString> was = IniText::readValue(c.text, name.first, name.second);
        const std::optional<QString> is = IniText::readValue(after, name.first, name.second);
        require(was == is, "a write changes no other key", [&] {
            return shownCase(c) + "\nafter: " + shown(after) +
                   "\nother section: " + shown(name.first) + "\nother key: " + shown(name.second) +
                   "\nwas: " + shownRead(was) + "\nis: " + shownRead(is);
        });
    }
}

// A value read and written back to its key leaves the text as it was, whatever its bytes, where
// its line is already in the form a write gives it: the key, "=", and a value that reading
// takes whole (no blanks around it, no enclosing quotes, no more than 2047 characters).
void checkValueKeepsItsBytes(const Case& c)
{
    const IniText::Location found = IniText::locate(c.text, c.section, c.key);
    if (!found.key || !writerAccepts(c))
        return;
    const QByteArrayView line =
        QByteArrayView(c.text).sliced(found.key->begin, found.key->end - found.key->begin);
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return;
    const QByteArrayView key = line.first(equals);
    const QByteArrayView stored = line.sliced(equals + 1);
    const std::optional<QString> read = IniText::readValue(c.text, c.section, c.key);
    const bool quoted = stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') &&
                        stored.back() == stored.front();
    if (!read || key != key.trimmed() || stored != stored.trimmed() || quoted ||
        read->size() >= maxValueLength)
        return;
    const QByteArray after = IniText::withValue(c.text, c.section, c.key, *read);
    require(after == c.text, "a value read and written back keeps its bytes",
            [&] { return shownCase(c) + "\nread: " + shown(*read) + "\nafter: " + shown(after); });
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The same write through IniFile on a real file: it refuses exactly what it may not write,
// leaving the file as it was, and stores what the text editor makes of it.
void checkFileWrite(const Case& c)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rudo.ini"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(c.text) == c.text.size(),
            "the fuzzer can write its settings file", [&] { return path.toUtf8(); });
    file.close();
    IniFile ini(path);
    bool refused = false;
    try {
        ini.writeString(c.section, c.key, c.value);
    } catch (const RudoError&) {
        refused = true;
    }
    const QByteArray stored = fileBytes(path);
    const bool accepted = writerAccepts(c);
    require(refused != accepted, "IniFile refuses exactly the names and values it cannot write",
            [&] { return shownCase(c) + (refused ? "\nrefused" : "\nwritten"); });
    const QByteArray expected =
        accepted ? IniText::withValue(c.text, c.section, c.key, c.value) : c.text;
    require(stored == expected, "IniFile stores the edited text, or the old one when it refuses",
            [&] { return shownCase(c) + "\nstored: " + shown(stored); });
    if (accepted) {
        // A read value never holds a line break, so this default cannot be read.
        const QString read = ini.readString(c.section, c.key, QStringLiteral("\n"));
        require(read == readBack(c.value), "IniFile reads back the value it wrote",
                [&] { return shownCase(c) + "\nread: " + shown(read); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Case c = caseOf(data, size);
    const IniText::Location found = IniText::locate(c.text, c.section, c.key);
    require(!found.key || (found.section && found.key->begin > found.section->begin),
            "a key is only found inside its section", [&] { return shownCase(c); });
    checkWrite(c);
    checkValueKeepsItsBytes(c);
    if (c.throughFile)
        checkFileWrite(c);
    return 0;
}
