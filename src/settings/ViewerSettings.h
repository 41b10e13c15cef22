#pragma once

#include <QString>

class IniFile;
struct ViewerContext;

// The converter template used until the settings file holds one.
extern const QString DefaultConverterTemplate;

// The window settings and converter templates of rudo.ini: loaded once at start-up, saved
// once when the window closes.
class ViewerSettings
{
public:
    explicit ViewerSettings(ViewerContext& context) : context_(context) {}

    // Finds and creates the settings folder, loads the settings into the window and writes
    // Top back, so that the file exists from the first start on.
    void load();
    // Saves the settings and stops the player, whose stop event saves the resume position.
    // Every error is swallowed; the first one ends the save.
    void FormClose();

private:
    void loadBounds(const IniFile& ini);
    void loadVolume(const IniFile& ini);
    void loadTemplates(const IniFile& ini);
    void writeTop();
    void save();

    ViewerContext& context_;
};
