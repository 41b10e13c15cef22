/*
 * Sets the window caption to name the file that is now current.
 */
#include "playback/ViewerContext.h"

#include "common/Paths.h"

void ViewerContext::showFileInCaption(const QString& path)
{
    model.setCaption(QStringLiteral("RUDO - ") + fileNamePart(path), path);
}
