#pragma once

#include <QString>

// A tooltip that shows text as it is: Qt shows a tooltip that looks like markup as markup,
// and file names may look like that ("<b>rec</b>.asf").
QString plainToolTip(const QString& text);
