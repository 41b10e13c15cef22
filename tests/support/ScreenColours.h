#pragma once

class QWidget;

// Colours on the screen inside the widget, sampled: the test picture has many, an empty
// video area one. The widget's own grab() shows no video.
int coloursOnScreen(const QWidget& widget);
