#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// Text for a failure report: control and non-ASCII bytes percent-encoded, so that blanks and
// line breaks can be told apart.
// The bytes read as UTF-16 code units, which reaches lone surrogates and every QChar.
inline QString unitsOf(const unsigned char* data, std::size_t size)
{
    QString text;
    for (std::size_t at = 0; at + 1 < size; at += 2)
        text.append(QChar(char16_t(data[at] | data[at + 1] << 8)));
    return text;
}

inline QByteArray shown(QByteArrayView bytes)
{
    return bytes.toByteArray().toPercentEncoding(" !\"#$&'()*+,-./:;<=>?@[\\]^_`{|}~");
}

inline QByteArray shown(const QByteArray& bytes)
{
    return shown(QByteArrayView(bytes));
}

inline QByteArray shown(const QString& text)
{
    return shown(text.toUtf8());
}

// Reports the broken property with the details made by describe() and aborts, which libFuzzer
// records as a finding with its input. The details are only made on failure: they are costly.
template <typename Describe>
void require(bool holds, const char* property, const Describe& describe)
{
    if (holds)
        return;
    const QByteArray details = describe();
    std::fprintf(stderr, "property failed: %s\n%s\n", property, details.constData());
    std::abort();
}
