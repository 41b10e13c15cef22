/*
 * Reads and writes the window's preferences through an IniFile: integers and a flag in the Viewer
 * section, converter command lines in the Convert section. load prepares the settings folder
 * first, then takes each value inside one readTogether call, falling back to the matching field of
 * defaults. save writes the same nine entries one at a time. An error thrown partway therefore
 * leaves the earlier entries written and the later ones not.
 */
#include "settings/ViewerSettings.h"

#include "settings/IniFile.h"
#include "settings/SettingsDir.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
// An ffmpeg command line: -y lets it overwrite the output, %1 is the input file and %2 the output.
// Both are quoted so that paths with spaces stay one argument each.
const QString DefaultConverterTemplate =
    QStringLiteral("c:\\ffmpeg\\ffmpeg.exe -y -i \"%1\" \"%2\"");
#else
const QString DefaultConverterTemplate = QStringLiteral("/usr/bin/ffmpeg -y -i \"%1\" \"%2\"");
#endif

ViewerPreferences ViewerSettings::load(const ViewerPreferences& defaults) const
{
    // The folder is taken from the file's own path, so it is the folder the file is actually
    // written to.
    createSettingsDir(QFileInfo(file_.path()).path());
    file_.removeLeftovers();
    const IniFile& ini = file_;
    const auto number = [&ini](const QString& key, int def) {
        // The lambdas fix the section, so each read below names only its key and its default.
        return ini.readInteger(ViewerKeys::Section, key, def);
    };
    const auto command = [&ini](const QString& key, const QString& def) {
        return ini.readString(ConvertKeys::Section, key, def);
    };
    ViewerPreferences p;
    ini.readTogether([&] {
        p.top = number(ViewerKeys::Top, defaults.top);
        p.left = number(ViewerKeys::Left, defaults.left);
        p.width = number(ViewerKeys::Width, defaults.width);
        p.height = number(ViewerKeys::Height, defaults.height);
        p.volume = number(ViewerKeys::Volume, defaults.volume);
        p.autoplayChunks =
            ini.readBool(ViewerKeys::Section, ViewerKeys::AutoPlayChunks, defaults.autoplayChunks);
        p.mp3Command = command(ConvertKeys::Mp3, defaults.mp3Command);
        p.mp4Command = command(ConvertKeys::Mp4, defaults.mp4Command);
        p.customCommand = command(ConvertKeys::Custom, defaults.customCommand);
    });
    return p;
}

void ViewerSettings::writeTop(int top) const
{
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Top, top);
}

void ViewerSettings::save(const ViewerPreferences& p) const
{
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Top, p.top);
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Left, p.left);
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Width, p.width);
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Height, p.height);
    file_.writeInteger(ViewerKeys::Section, ViewerKeys::Volume, p.volume);
    file_.writeBool(ViewerKeys::Section, ViewerKeys::AutoPlayChunks, p.autoplayChunks);
    file_.writeString(ConvertKeys::Section, ConvertKeys::Mp3, p.mp3Command);
    file_.writeString(ConvertKeys::Section, ConvertKeys::Mp4, p.mp4Command);
    file_.writeString(ConvertKeys::Section, ConvertKeys::Custom, p.customCommand);
}
