#pragma once

#include <QString>

class IniFile;

// The converter template used until the settings file holds one.
extern const QString DefaultConverterTemplate;

// The window's preferences as rudo.ini keeps them.
struct ViewerPreferences
{
    int top = 100;
    int left = 100;
    int width = 0;
    int height = 0;
    int volume = 25;
    bool autoplayChunks = false;
    QString mp3Command = DefaultConverterTemplate;
    QString mp4Command = DefaultConverterTemplate;
    QString customCommand = DefaultConverterTemplate;
};

// The [Viewer] and [Convert] sections of the settings file: read once at start-up, written once
// when the window closes.
class ViewerSettings
{
public:
    explicit ViewerSettings(IniFile& file) : file_(file) {}

    // Creates the settings folder, clears it of what killed writes left, and reads the
    // preferences; what the file does not hold comes from defaults.
    ViewerPreferences load(const ViewerPreferences& defaults) const;
    // Written back at start-up, so that the file exists from the first start on.
    void writeTop(int top) const;
    // Throws RudoError at the first entry that cannot be written.
    void save(const ViewerPreferences& preferences) const;

private:
    IniFile& file_;
};
