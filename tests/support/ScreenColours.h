#pragma once

class QImage;
class QWidget;

// Colours in the image, sampled: the test picture has many, a blank frame one or two.
int sampledColours(const QImage& image);

// Colours on the screen inside the widget, sampled: the test picture has many, an empty
// video area one. The widget's own grab() shows no video.
int coloursOnScreen(const QWidget& widget);
