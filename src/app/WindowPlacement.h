#pragma once

#include <QRect>

class QScreen;
struct ViewerPreferences;

// The saved bounds of the window, within the available area of the screen they are on (or of
// fallback when they are on none): a place saved on a larger desktop, or a large scale factor,
// would leave its bottom, the status bar first, out of reach. A size beyond the desktop would
// also ask for a picture of gigabytes that takes minutes to paint, and the window would hang.
QRect placeOnScreen(const ViewerPreferences& preferences, const QScreen* fallback);
