// The File menu with 1,000, 10,000 and 100,000 remembered files (or the counts given as
// arguments): the time from being asked to open to being shown and painted, the first time,
// again with nothing changed, and after one file was added; Ctrl+N and Ctrl+O, which rebuild
// the list before their command; and the parts of a rebuild that grow with the files: reading
// the settings, asking whether each file exists, writing the pruned section back. On the real
// X server when there is a display, as a person sees it, else offscreen. The figures name the
// platform they were taken on.
#include "Figures.h"
#include "app/ViewerMenus.h"
#include "app/ViewerStyle.h"
#include "common/FileInfo.h"
#include "settings/IniFile.h"
#include "settings/ResumeSection.h"
#include "support/ViewerFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

QString recordingPath(const QString& folder, int index)
{
    return QDir(folder).filePath(QStringLiteral("rec%1.asf").arg(index));
}

// count files in folder, remembered in a [Resume] section after a [Viewer] one.
QByteArray rememberedFiles(const QString& folder, int count)
{
    QByteArray text = "[Viewer]\nTop=100\n[Resume]\n";
    for (int i = 1; i <= count; ++i) {
        const QString path = recordingPath(folder, i);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        text += path.toUtf8() + '=' + QByteArray::number(i % 60) + '\n';
    }
    return text;
}

// Where one appearance of the menu spent its time, in milliseconds from the request.
struct Appearance
{
    double rebuilt = 0; // the items after the head made again from the settings file
    double shown = 0;   // popup() returned: the menu laid out and its window mapped
    double painted = 0; // its first paint done
};

// Records when the rebuild ends and when the first paint after the request ends.
class Watch : public QObject
{
public:
    Watch(QMenu* menu, QPoint place) : menu_(menu), place_(place)
    {
        menu->installEventFilter(this);
        // Connected after the window's own handler, so that it runs once the rebuild is done.
        connect(menu, &QMenu::aboutToShow, this, [this] { rebuilt_ = since(); });
    }

    Appearance open()
    {
        timer_.start();
        painted_ = -1;
        menu_->popup(place_);
        Appearance a{rebuilt_, since(), 0};
        if (painted_ < 0) {
            QTimer::singleShot(10000, &loop_, &QEventLoop::quit); // the paint never came
            loop_.exec();
        }
        a.painted = painted_;
        menu_->hide();
        // A popup shown again at once may find the server still closing the last one's grab.
        QTest::qWait(300);
        return a;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint itself runs after the filter, so its end is taken from the event after it.
        if (watched == menu_ && event->type() == QEvent::Paint && painted_ < 0) {
            painting_ = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }
    void customEvent(QEvent*) override
    {
        if (painting_) {
            painted_ = since();
            loop_.quit();
        }
        painting_ = false;
    }

private:
    double since() const { return double(timer_.nsecsElapsed()) / 1e6; }

    QMenu* menu_;
    QPoint place_;
    QElapsedTimer timer_;
    QEventLoop loop_;
    double rebuilt_ = 0;
    double painted_ = -1;
    bool painting_ = false;
};

class Figures
{
public:
    Figures(int count, const QByteArray& platform)
        : prefix_("file_menu_" + QByteArray::number(count) + "_entries_"), platform_(platform)
    {
    }

    void appearance(const QByteArray& name, const Appearance& a) const
    {
        const QByteArray prefix = prefix_ + name + '_' + platform_;
        printFigure((prefix + "_rebuild").constData(), a.rebuilt, "ms");
        printFigure((prefix + "_layout_and_map").constData(), a.shown - a.rebuilt, "ms");
        printFigure((prefix + "_until_painted").constData(), a.painted - a.shown, "ms");
        printFigure((prefix + "_total").constData(), a.painted, "ms");
    }
    void figure(const QByteArray& name, double ms) const
    {
        printFigure((prefix_ + name).constData(), ms, "ms");
    }

private:
    QByteArray prefix_;
    QByteArray platform_;
};

// The parts of a rebuild that grow with the entries, on the settings file as it is.
bool rebuildParts(const QString& settingsPath, const Figures& figures)
{
    IniFile settings(settingsPath);
    QByteArray text;
    figures.figure("read_settings", millisecondsOf([&] { text = settings.contents(); }));
    ResumeSection::Scan scan;
    const auto everyFile = [](const QString&) { return true; };
    figures.figure("scan_without_file_tests",
                   millisecondsOf([&] { scan = ResumeSection::scan(text, everyFile); }));
    figures.figure("scan_with_file_tests",
                   millisecondsOf([&] { scan = ResumeSection::scan(text, fileExists); }));
    // One stale line: the scan prunes it and the whole file is written back.
    const auto oneGone = [](const QString& path) { return !path.endsWith(u"/rec1.asf"); };
    scan = ResumeSection::scan(text, oneGone);
    if (!scan.pruned)
        return false;
    figures.figure("prune_write", millisecondsOf([&] {
                       settings.edit([&](QByteArray& bytes) {
                           bytes = *scan.pruned;
                           return true;
                       });
                   }));
    settings.edit([&](QByteArray& bytes) {
        bytes = text;
        return true;
    });
    return true;
}

// Ctrl+N and Ctrl+O as keys pressed in the window; false when Ctrl+O did not reach its command.
bool shortcutFigures(ViewerFixture& f, const Figures& figures)
{
    const auto press = [&](Qt::Key key) {
        return millisecondsOf([&] { QTest::keyClick(&f.viewer(), key, Qt::ControlModifier); });
    };
    figures.figure("ctrl_n", press(Qt::Key_N));
    const qsizetype asked = f.dialogs.openPresets.size();
    figures.figure("ctrl_o", press(Qt::Key_O));
    return f.dialogs.openPresets.size() == asked + 1;
}

bool measure(int count, const QByteArray& platform)
{
    const Figures figures(count, platform);
    ViewerFixture f;
    QFile settings(f.settingsPath());
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(rememberedFiles(f.files.path(), count));
    settings.close();

    f.viewer().show();
    if (!QTest::qWaitForWindowExposed(&f.viewer()))
        return false;
    // Where the menu bar opens it, under its title.
    QMenu* menu = f.viewer().menus().File1;
    const QMenuBar* bar = f.viewer().menuBar();
    Watch watch(menu, bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    figures.appearance("first", watch.open());
    figures.appearance("again", watch.open());
    // The new file heads its group, so every item after it stands for another file now.
    const QString added = QDir(f.files.path()).filePath(QStringLiteral("new.asf"));
    if (!QFile(added).open(QIODevice::WriteOnly))
        return false;
    IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), added, 7);
    figures.appearance("after_change", watch.open());
    f.viewer().activateWindow();
    QTest::qWait(100);
    if (!shortcutFigures(f, figures)) {
        std::fprintf(stderr, "Ctrl+O did not reach the open command\n");
        return false;
    }
    return rebuildParts(f.settingsPath(), figures);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The viewer's own style, under which a long menu scrolls.
    QApplication::setStyle(new ViewerStyle);
    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    QList<int> counts{1000, 10000, 100000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            counts.append(QByteArray(argv[i]).toInt());
    }
    for (const int count : counts) {
        if (!measure(count, platform))
            return 1;
    }
    return 0;
}
