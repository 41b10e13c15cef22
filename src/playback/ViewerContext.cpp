#include "playback/ViewerContext.h"

#include "common/Paths.h"
#include "common/StripStatusBar.h"

#include <QMainWindow>

void ViewerContext::setCaption(const QString& caption) const
{
    controls.window->setWindowTitle(caption);
}

void ViewerContext::showFileInCaption(const QString& path) const
{
    setCaption(QStringLiteral("RUDO - ") + fileNamePart(path));
}

void ViewerContext::setStatusText(const QString& text) const
{
    controls.StatusBar1->setText(text);
}
