#pragma once

#include <QString>

// Minutes and seconds as "%02.2d:%02.2d": each at least two digits, a negative number with
// "-" before its digits ("00:-05").
QString timeText(int seconds);

// Seconds as a time of day, "hh:mm:ss", the hours wrapping after 24.
QString timeOfDayText(int seconds);

// The seconds a typed time stands for: "mm:ss", or seconds alone without a colon; a part
// that is not a whole number counts as 0. Any text is accepted.
int parseTimeText(const QString& text);

// Typed times may be any 32-bit values: their sums wrap instead of overflowing.
int wrappingSum(int a, int b);
