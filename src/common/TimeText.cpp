/*
 * Formats and parses times in minutes and seconds; sums are done in unsigned 32-bit arithmetic, so
 * any typed value wraps instead of overflowing.
 */
#include "common/TimeText.h"

#include "common/TrimmedText.h"
#include "common/WholeNumber.h"

#include <QTime>

namespace {

constexpr int MaxSecondsText = 999;

QString twoDigits(int number)
{
    // The value is widened to 64 bits so that qAbs of the smallest int does not overflow.
    const QString digits = QString::number(qAbs(qint64(number))).rightJustified(2, u'0');
    return number < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

int wrappingSum(int a, int b)
{
    return int(quint32(a) + quint32(b));
}

QString timeText(int seconds)
{
    // 125 gives "02:05". Division truncates towards zero, so -65 gives -1 and -5, shown as
    // "-01:-05".
    return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60);
}

QString timeOfDayText(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

int parseTimeText(const QString& text)
{
    const QString trimmed = trimmedText(text);
    const qsizetype colon = trimmed.indexOf(u':');
    const QString minutes = colon < 0 ? QStringLiteral("0") : trimmed.left(colon);
    const QString seconds = colon < 0 ? trimmed : trimmed.mid(colon + 1, MaxSecondsText);
    // "2:30" gives 30 + 2 × 60 = 150; "90", with no colon, gives 90 seconds and 0 minutes.
    return wrappingSum(strToIntDef(seconds, 0), int(quint32(strToIntDef(minutes, 0)) * 60u));
}
