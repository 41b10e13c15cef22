#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <array>

// The captions of the recent-file items in one font: the path, cut in the middle when it is
// wider than a set number of average characters, so that one name cannot make the menu as
// wide as the screen; a "&" shows as itself rather than as the mark of a mnemonic.
class PathCaptions
{
public:
    explicit PathCaptions(const QFont& font);

    QString captionOf(const QString& path);

    static constexpr int CaptionChars = 80;

private:
    // The letters whose widths are added up: printable Latin, which is laid out no wider than
    // its letters' widths added up, but for kerning.
    static constexpr char16_t SummedLetters = 0x250;

    static bool isSummed(char16_t letter);
    bool surelyFits(const QString& path);
    qreal advanceOf(char16_t letter);

    QFontMetrics metrics_;
    QFontMetricsF letterMetrics_;
    int width_;
    qreal sureWidth_;
    std::array<qreal, SummedLetters> advances_;
};
