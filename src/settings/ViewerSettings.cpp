#include "settings/ViewerSettings.h"

#include "common/Guarded.h"
#include "common/SuperTimer.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"
#include "settings/IniFile.h"
#include "settings/SettingsDir.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QMainWindow>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

#ifdef Q_OS_WIN
const QString DefaultConverterTemplate =
    QStringLiteral("c:\\ffmpeg\\ffmpeg.exe -y -i \"%1\" \"%2\"");
#else
const QString DefaultConverterTemplate = QStringLiteral("/usr/bin/ffmpeg -y -i \"%1\" \"%2\"");
#endif

namespace {

constexpr int DefaultTop = 100;
constexpr int DefaultLeft = 100;
constexpr int DefaultVolume = 25;

} // namespace

void ViewerSettings::load()
{
    context_.SettingsDir = settingsDirPath();
    createSettingsDir(context_.SettingsDir);
    const IniFile ini(context_.settingsPath());
    loadBounds(ini);
    loadVolume(ini);
    context_.controls.AutoplayChunks->setChecked(
        ini.readBool(ViewerKeys::Section, ViewerKeys::AutoPlayChunks, false));
    loadTemplates(ini);
    // Shown but not fatal: a settings folder that cannot be written must not stop the
    // recorder's file from playing.
    runGuarded(context_.dialogs, [this] { writeTop(); });
}

void ViewerSettings::loadBounds(const IniFile& ini)
{
    QMainWindow* w = context_.controls.window;
    const int top = ini.readInteger(ViewerKeys::Section, ViewerKeys::Top, DefaultTop);
    const int left = ini.readInteger(ViewerKeys::Section, ViewerKeys::Left, DefaultLeft);
    const int width = ini.readInteger(ViewerKeys::Section, ViewerKeys::Width, w->width());
    const int height = ini.readInteger(ViewerKeys::Section, ViewerKeys::Height, w->height());
    // Left and Top are the frame's, as x() and y() report them at close. That holds while
    // the native window does not exist yet; later, move() would place the client area there
    // and the window would creep up by its title bar at every start.
    // No desktop reaches farther; near the ends of int the window's geometry would overflow.
    const auto withinReach = [](int coordinate) {
        return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    w->move(withinReach(left), withinReach(top));
    // A size beyond the desktop, a stored value gone wrong, would ask for a picture of
    // gigabytes that takes minutes to paint, and the window would hang.
    QSize size(width, height);
    if (const QScreen* screen = w->screen())
        size = size.boundedTo(screen->availableVirtualSize());
    w->resize(size);
}

// A stored volume outside the bar's range is brought into it, so that bar and player agree.
void ViewerSettings::loadVolume(const IniFile& ini)
{
    QProgressBar* bar = context_.controls.VolumeBar;
    const int stored = ini.readInteger(ViewerKeys::Section, ViewerKeys::Volume, DefaultVolume);
    bar->setValue(std::clamp(stored, bar->minimum(), bar->maximum()));
    context_.player.setVolume(bar->value());
}

void ViewerSettings::loadTemplates(const IniFile& ini)
{
    const auto read = [&ini](const QString& key) {
        return ini.readString(ConvertKeys::Section, key, DefaultConverterTemplate);
    };
    context_.Mp3Command = read(ConvertKeys::Mp3);
    context_.Mp4Command = read(ConvertKeys::Mp4);
    context_.CustomCommand = read(ConvertKeys::Custom);
}

void ViewerSettings::writeTop()
{
    IniFile(context_.settingsPath())
        .writeInteger(ViewerKeys::Section, ViewerKeys::Top, context_.controls.window->y());
}

void ViewerSettings::FormClose()
{
    runSilently([this] { save(); });
}

void ViewerSettings::save()
{
    const ViewerControls& c = context_.controls;
    c.SuperTimer1->setEnabled(false);
    IniFile ini(context_.settingsPath());
    ini.writeInteger(ViewerKeys::Section, ViewerKeys::Top, c.window->y());
    ini.writeInteger(ViewerKeys::Section, ViewerKeys::Left, c.window->x());
    ini.writeInteger(ViewerKeys::Section, ViewerKeys::Width, c.window->width());
    ini.writeInteger(ViewerKeys::Section, ViewerKeys::Height, c.window->height());
    ini.writeInteger(ViewerKeys::Section, ViewerKeys::Volume, c.VolumeBar->value());
    ini.writeBool(ViewerKeys::Section, ViewerKeys::AutoPlayChunks, c.AutoplayChunks->isChecked());
    ini.writeString(ConvertKeys::Section, ConvertKeys::Mp3, context_.Mp3Command);
    ini.writeString(ConvertKeys::Section, ConvertKeys::Mp4, context_.Mp4Command);
    ini.writeString(ConvertKeys::Section, ConvertKeys::Custom, context_.CustomCommand);
    context_.player.stop();
}
