#pragma once

#include <QtGlobal>

// A part of a whole, kept as two whole numbers so that the strip and a click on it are
// worked out in pixels without rounding.
struct Fraction
{
    qint64 part = 0;
    qint64 whole = 1;

    bool operator==(const Fraction& other) const
    {
        return part == other.part && whole == other.whole;
    }
    // The part of span this stands for, in whole units towards zero; none of a whole of 0.
    qint64 of(qint64 span) const { return whole == 0 ? 0 : span * part / whole; }
};
