#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdio>
#include <cstdlib>

// Text for a failure report: control and non-ASCII bytes percent-encoded, so that blanks and
// line breaks can be told apart.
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
