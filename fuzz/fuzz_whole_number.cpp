// strToIntDef against a second implementation of the whole-number rules.
#include "FuzzCheck.h"
#include "WholeNumberReference.h"
#include "common/WholeNumber.h"

#include <QList>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// Two defaults, so that a result that happens to equal one of them is still told apart.
constexpr int firstDefault = -7;
constexpr int secondDefault = 0x5EED;

void checkText(const QString& text)
{
    const std::optional<int> expected = Reference::wholeNumber(text);
    for (int def : {firstDefault, secondDefault}) {
        const int got = strToIntDef(text, def);
        require(got == expected.value_or(def), "strToIntDef agrees with the reference", [&] {
            return "text: " + shown(text) + "\ndefault: " + QByteArray::number(def) +
                   "\ngot: " + QByteArray::number(got) + "\nexpected: " +
                   (expected ? QByteArray::number(*expected) : QByteArray("the default"));
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    checkText(QString::fromUtf8(bytes));
    checkText(QString::fromLatin1(bytes));
    checkText(unitsOf(data, size));
    return 0;
}
