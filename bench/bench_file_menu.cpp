// The time the File menu takes to appear with 10,000 remembered files, from being asked to
// open to being shown and painted: on the real X server when there is a display, as a person
// sees it, else offscreen. The figures name the platform they were taken on.
#include "Figures.h"
#include "app/ViewerMenus.h"
#include "app/ViewerStyle.h"
#include "settings/IniFile.h"
#include "support/ViewerFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

constexpr int Count = 10000;

QByteArray rememberedFiles(const QString& folder)
{
    QByteArray text = "[Resume]\n";
    for (int i = 1; i <= Count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("rec%1.asf").arg(i));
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

void printAppearance(const QByteArray& name, const Appearance& a, const QByteArray& platform)
{
    const QByteArray prefix = "file_menu_" + name + "_10000_entries_" + platform;
    printFigure((prefix + "_rebuild").constData(), a.rebuilt, "ms");
    printFigure((prefix + "_layout_and_map").constData(), a.shown - a.rebuilt, "ms");
    printFigure((prefix + "_until_painted").constData(), a.painted - a.shown, "ms");
    printFigure((prefix + "_total").constData(), a.painted, "ms");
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
    ViewerFixture f;
    QFile settings(f.context().settingsPath());
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write(rememberedFiles(f.files.path()));
    settings.close();

    f.viewer().show();
    if (!QTest::qWaitForWindowExposed(&f.viewer()))
        return 1;
    // Where the menu bar opens it, under its title.
    QMenu* menu = f.viewer().menus().File1;
    const QMenuBar* bar = f.viewer().menuBar();
    Watch watch(menu, bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    printAppearance("first", watch.open(), platform);
    printAppearance("again", watch.open(), platform);
    // The new file heads its group, so every item after it stands for another file now.
    const QString added = QDir(f.files.path()).filePath(QStringLiteral("new.asf"));
    if (!QFile(added).open(QIODevice::WriteOnly))
        return 1;
    IniFile(f.context().settingsPath()).writeInteger(QStringLiteral("Resume"), added, 7);
    printAppearance("after_change", watch.open(), platform);
    return 0;
}
