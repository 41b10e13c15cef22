#pragma once

#include <QProcess>
#include <QString>

// An immutable folder refuses unlinking, new files and new names even to root; undone when
// it ends.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(QString path) : path_(std::move(path))
    {
        made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~ImmutableFolder()
    {
        if (made_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool made() const { return made_; }

private:
    QString path_;
    bool made_ = false;
};
