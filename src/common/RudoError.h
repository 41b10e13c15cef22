#pragma once

#include <QString>
#include <stdexcept>

// An error reported to the user in the standard error box.
class RudoError : public std::runtime_error
{
public:
    explicit RudoError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};
