#include "playback/ViewerContext.h"

#include "common/StripStatusBar.h"

#include <QMainWindow>

void ViewerContext::setCaption(const QString& caption) const
{
    controls.window->setWindowTitle(caption);
}

void ViewerContext::setStatusText(const QString& text) const
{
    controls.StatusBar1->setText(text);
}
