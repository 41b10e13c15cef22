#pragma once

#include <QString>

// The text without the blanks and control characters at both ends: everything up to the
// space character counts, as a typed time or a command-line argument may carry any of them.
QString trimmedText(const QString& text);
