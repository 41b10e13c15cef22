#pragma once

#include <QFileDialog>

// Qt's file dialog, kept between uses, with two faults of it mended: what a use does not set
// is cleared rather than left over from the last use, and a typed name is one file whatever
// it holds (Qt's own dialog reads a name with double quotes as a list of quoted names, and
// has no escape for them).
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    FileDialog(AcceptMode mode, QWidget* parent);

    // Selects the filter by its place in the list, 1 for the first.
    void selectFilterNumber(int number);
    // Puts the name into the name field; an empty name empties it.
    void presetName(const QString& name);
    // Shows the dialog; the chosen path, or empty when cancelled.
    QString choose();

    void accept() override;

private:
    QString typedPath() const;
    bool mayTake(const QString& path);

    QString chosen_;
};
