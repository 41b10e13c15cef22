#pragma once

#include <QString>

// The sections and keys of rudo.ini.
namespace ViewerKeys {
inline const QString Section = QStringLiteral("Viewer");
inline const QString Top = QStringLiteral("Top");
inline const QString Left = QStringLiteral("Left");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString Volume = QStringLiteral("Volume");
inline const QString AutoPlayChunks = QStringLiteral("AutoPlayChunks");
// Read at start only: "auto", "gl" or "x11".
inline const QString VideoOutput = QStringLiteral("VideoOutput");
} // namespace ViewerKeys

namespace ConvertKeys {
inline const QString Section = QStringLiteral("Convert");
inline const QString Mp3 = QStringLiteral("MP3");
inline const QString Mp4 = QStringLiteral("MP4");
inline const QString Custom = QStringLiteral("MP5");
} // namespace ConvertKeys

// Keys are the full paths of files, values their resume positions in seconds. Keys compare as
// the system's file names do: exactly where A.asf and a.asf are two files.
namespace ResumeKeys {
inline const QString Section = QStringLiteral("Resume");
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
inline constexpr Qt::CaseSensitivity KeyCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity KeyCase = Qt::CaseSensitive;
#endif
} // namespace ResumeKeys
