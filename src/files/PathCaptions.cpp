#include "files/PathCaptions.h"

namespace {

// Kerning may widen a pair a little; a margin of a few letters keeps the sum of the letters'
// widths above the width the path is laid out in.
constexpr int MarginChars = 4;

constexpr qreal Unknown = -1;

} // namespace

PathCaptions::PathCaptions(const QFont& font)
    : metrics_(font), letterMetrics_(font), width_(metrics_.averageCharWidth() * CaptionChars),
      sureWidth_(width_ - metrics_.averageCharWidth() * MarginChars)
{
    advances_.fill(Unknown);
}

QString PathCaptions::captionOf(const QString& path)
{
    QString caption = surelyFits(path) ? path : metrics_.elidedText(path, Qt::ElideMiddle, width_);
    return caption.replace(u'&', QStringLiteral("&&"));
}

// Cutting lays the whole path out, which for thousands of items costs nearly as much as Qt's
// own layout of the menu; a path of Latin letters whose widths add up to well under the width
// is shown whole without it.
bool PathCaptions::surelyFits(const QString& path)
{
    qreal sum = 0;
    for (const QChar letter : path) {
        if (!isSummed(letter.unicode()))
            return false;
        sum += advanceOf(letter.unicode());
        if (sum > sureWidth_)
            return false;
    }
    return true;
}

bool PathCaptions::isSummed(char16_t letter)
{
    const bool control = letter < 0x20 || (letter >= 0x7f && letter < 0xa0);
    return !control && letter < SummedLetters;
}

qreal PathCaptions::advanceOf(char16_t letter)
{
    qreal& advance = advances_[letter];
    if (advance == Unknown)
        advance = letterMetrics_.horizontalAdvance(QChar(letter));
    return advance;
}
