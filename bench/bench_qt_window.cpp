// A window of the viewer's kind with no player in it: a menu bar, a toolbar of icons, a video
// area and a status bar, shown for three seconds and then closed. Its peak memory is Qt's own
// share of the viewer's, which the process figures print beside the viewer's.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Options", "&Tools", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Controls"));
    for (int icon = QStyle::SP_MediaPlay; icon <= int(QStyle::SP_MediaVolumeMuted); ++icon)
        toolbar->addAction(app.style()->standardIcon(QStyle::StandardPixmap(icon)),
                           QStringLiteral("Control"));
    window.setCentralWidget(new QWidget);
    window.statusBar()->showMessage(QStringLiteral("0:00:00 / 0:01:00   Size: 3.9 MB"));
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(3000, &app, &QApplication::quit);
    return app.exec();
}
