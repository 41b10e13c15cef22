#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// A settings folder on a disk that fills up: from start() on, a file cannot be written whole
// that is as large as the one the folder holds, while a small one (a lock) still can.
class DiskFault
{
public:
    // kind: "size limit", a limit on the size of the files this process writes, or "small file
    // system", a file system of a few pages mounted on folder for the test and filled up at
    // start(). Makes the folder with contents as its rudo.ini; nothing where that kind cannot be
    // made (a mount needs root).
    static std::unique_ptr<DiskFault> make(const QString& kind, const QString& folder,
                                           const QByteArray& contents);
    virtual ~DiskFault() = default;

    QString folder() const { return folder_; }
    virtual void start() = 0;
    virtual void end() = 0;

protected:
    explicit DiskFault(QString folder) : folder_(std::move(folder)) {}

private:
    QString folder_;
};
