#pragma once

#include <QString>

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

// The [Viewer] and [Convert] sections of rudo.ini in a settings folder: read once at start-up,
// written once when the window closes.
class ViewerSettings
{
public:
    // folder ends in a separator.
    explicit ViewerSettings(QString folder) : folder_(std::move(folder)) {}

    QString path() const { return folder_ + QStringLiteral("rudo.ini"); }

    // Creates the settings folder and reads the preferences; what the file does not hold
    // comes from defaults.
    ViewerPreferences load(const ViewerPreferences& defaults) const;
    // Written back at start-up, so that the file exists from the first start on.
    void writeTop(int top) const;
    // Throws RudoError at the first entry that cannot be written.
    void save(const ViewerPreferences& preferences) const;

private:
    QString folder_;
};
