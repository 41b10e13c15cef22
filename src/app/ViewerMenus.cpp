#include "app/ViewerMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption, const char* shortcut = nullptr)
{
    // The key is only shown, after a tab, and never given to Qt: the window dispatches it
    // itself (MenuShortcuts), so that two items may share one and hidden items keep theirs.
    // An action holding a Qt shortcut of the same key would make both ambiguous whenever the
    // menu bar has the focus, as it keeps it after a menu is closed with Escape.
    const QString text = shortcut ? caption + u'\t' + QString::fromLatin1(shortcut) : caption;
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* hiddenItem(QMenu* menu, const char* name, const QString& caption, const char* shortcut)
{
    QAction* action = item(menu, name, caption, shortcut);
    action->setVisible(false);
    return action;
}

QMenu* menu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

ViewerMenus buildMenus(QMenuBar* bar)
{
    ViewerMenus m;
    m.File1 = menu(bar, "File1", QStringLiteral("&File"));
    m.Open1 = item(m.File1, "Open1", QStringLiteral("Open ..."), "Ctrl+O");
    m.NextFile1 = item(m.File1, "NextFile1", QStringLiteral("Next File"), "Ctrl+N");
    m.File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    m.Close1 = item(m.File1, "Close1", QStringLiteral("Close"));
    m.File1->addSeparator()->setObjectName(QStringLiteral("N2"));

    m.Options1 = menu(bar, "Options1", QStringLiteral("&Options"));
    m.AutoplayChunks = item(m.Options1, "AutoplayChunks", QStringLiteral("Autoplay Chunk Files"));
    m.AutoplayChunks->setCheckable(true);
    m.NextChunk1 = item(m.Options1, "NextChunk1", QStringLiteral("Next Chunk"), "Ctrl+N");
    m.Jump1 = hiddenItem(m.Options1, "Jump1", QStringLiteral("Jump ..."), "Ctrl+J");
    m.Goto1 = hiddenItem(m.Options1, "Goto1", QStringLiteral("Go to ..."), "Ctrl+G");
    m.FasterForward1 =
        hiddenItem(m.Options1, "FasterForward1", QStringLiteral("Fast Forward"), "Ctrl+F");
    m.SkipForward1 =
        hiddenItem(m.Options1, "SkipForward1", QStringLiteral("Skip Forward"), "Ctrl+S");
    m.Skipback1 = hiddenItem(m.Options1, "Skipback1", QStringLiteral("Skip back"), "Ctrl+B");
    m.Options1->addSeparator()->setObjectName(QStringLiteral("N4"));
    m.Snapshot1 = item(m.Options1, "Snapshot1", QStringLiteral("Save &Snapshot"), "Shift+S");
    m.NextFrame1 = item(m.Options1, "NextFrame1", QStringLiteral("Next &Frame"), ".");
    m.GoLive1 = item(m.Options1, "GoLive1", QStringLiteral("Go &Live"), "End");
    // The toolbar's commands that have no key of the design's, so that none needs a mouse.
    m.Options1->addSeparator()->setObjectName(QStringLiteral("N5"));
    m.Play1 = item(m.Options1, "Play1", QStringLiteral("&Play"), "P");
    m.Stop1 = item(m.Options1, "Stop1", QStringLiteral("S&top"), "S");
    m.Mute1 = item(m.Options1, "Mute1", QStringLiteral("&Mute"), "M");
    m.VolumeUp1 = item(m.Options1, "VolumeUp1", QStringLiteral("Volume &Up"), "Up");
    m.VolumeDown1 = item(m.Options1, "VolumeDown1", QStringLiteral("Volume &Down"), "Down");

    m.Tools1 = menu(bar, "Tools1", QStringLiteral("&Tools"));
    m.ConverttoMP31 = item(m.Tools1, "ConverttoMP31", QStringLiteral("&Extract MP3 audio"));
    // Both begin with a C: the custom conversion keeps it.
    m.ConverttoMP41 = item(m.Tools1, "ConverttoMP41", QStringLiteral("Convert to &MP4"));
    m.Custom1 = item(m.Tools1, "Custom1", QStringLiteral("&Custom File Conversion"));
    m.Tools1->addSeparator()->setObjectName(QStringLiteral("N6"));
    m.DeleteFile1 = item(m.Tools1, "DeleteFile1", QStringLiteral("&Delete File"), "Del");
    m.RenameFile1 = item(m.Tools1, "RenameFile1", QStringLiteral("&Rename File"), "F2");

    m.Help1 = menu(bar, "Help1", QStringLiteral("&Help"));
    m.help2 = item(m.Help1, "help2", QStringLiteral("&Help"));
    m.FAQ1 = item(m.Help1, "FAQ1", QStringLiteral("&FAQ"));
    m.CheckforUpdates1 = item(m.Help1, "CheckforUpdates1", QStringLiteral("&Check for Updates"));
    m.Help1->addSeparator()->setObjectName(QStringLiteral("N3"));
    m.About1 = item(m.Help1, "About1", QStringLiteral("&About"));
    return m;
}
