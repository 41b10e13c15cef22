// The work of a next chunk in a folder of 10,000 chunks, of a File-menu rebuild with 10,000
// remembered files, and of one resume write into such a settings file. The time the File menu
// takes to appear is bench_file_menu's.
#include "Figures.h"
#include "app/ViewerMenus.h"
#include "settings/IniFile.h"
#include "support/ViewerFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int Count = 10000;

QString chunkName(int index)
{
    return QStringLiteral("rec%1.asf").arg(index);
}

void makeChunks(const QString& folder)
{
    for (int i = 1; i <= Count; ++i) {
        QFile file(QDir(folder).filePath(chunkName(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

QByteArray resumeSection(const QString& folder)
{
    QByteArray text = "[Viewer]\nTop=100\n[Resume]\n";
    for (int i = 1; i <= Count; ++i)
        text +=
            QDir(folder).filePath(chunkName(i)).toUtf8() + '=' + QByteArray::number(i % 60) + '\n';
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewerFixture f;
    const QString folder = f.files.path();
    makeChunks(folder);

    f.state().CurrentFile = QDir(folder).filePath(chunkName(Count / 2));
    const double next = millisecondsOf([&] { f.viewer().menus().NextChunk1->trigger(); });
    printFigure("next_chunk_10000_chunks", next, "ms");

    QFile settings(f.settingsPath());
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write(resumeSection(folder));
    settings.close();
    const double first =
        millisecondsOf([&] { f.viewer().features().recentFiles.RebuildRecentFiles(); });
    printFigure("file_menu_first_build_10000_entries", first, "ms");
    const double again =
        millisecondsOf([&] { f.viewer().features().recentFiles.RebuildRecentFiles(); });
    printFigure("file_menu_rebuild_10000_entries", again, "ms");

    IniFile ini(f.settingsPath());
    const QString key = QDir(folder).filePath(chunkName(Count / 2));
    const double write =
        millisecondsOf([&] { ini.writeInteger(QStringLiteral("Resume"), key, 123); });
    printFigure("resume_write_10000_entries", write, "ms");
    const QString added = QDir(folder).filePath("new.asf");
    const double append =
        millisecondsOf([&] { ini.writeInteger(QStringLiteral("Resume"), added, 7); });
    printFigure("resume_append_10000_entries", append, "ms");

    // The new file heads its group, so every item after it stands for another file now.
    if (!QFile(added).open(QIODevice::WriteOnly))
        return 1;
    const double changed =
        millisecondsOf([&] { f.viewer().features().recentFiles.RebuildRecentFiles(); });
    printFigure("file_menu_rebuild_10000_entries_one_added", changed, "ms");
    return 0;
}
