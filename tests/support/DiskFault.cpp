/*
 * Makes writing a settings file whole fail, in one of two ways: a per-process file size limit, or
 * a small tmpfs mounted over the folder and filled up. make creates the folder, builds the chosen
 * kind and writes contents as rudo.ini before any fault starts. start arms the fault and end
 * undoes it. The destructor calls end for the limit and unmounts the file system.
 */
#include "support/DiskFault.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 PageSize = 4096;

// Written through to the file system, so that a full one is noticed here.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Unbuffered with a flush, so a failed write shows up in this call rather than later.
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.write(bytes) == bytes.size() && file.flush();
}

class SizeLimit final : public DiskFault
{
public:
    SizeLimit(const QString& folder, qint64 limit) : DiskFault(folder), limit_(limit) {}
    ~SizeLimit() override { end(); }

    void start() override
    {
        // Repeated starts do nothing while the limit is active.
        if (active_)
            return;
        // Past the limit a write fails with EFBIG instead of ending the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Half the size of the contents; 1,000-byte contents give a 500-byte limit, which the
        // settings file exceeds and a small file does not.
        limited.rlim_cur = rlim_t(limit_);
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    void end() override
    {
        if (!active_)
            return;
        // Puts back the limit and the signal handler saved by start.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
        active_ = false;
    }

private:
    qint64 limit_;
    bool active_ = false;
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class SmallFileSystem final : public DiskFault
{
public:
    explicit SmallFileSystem(const QString& folder) : DiskFault(folder) {}
    // A detached unmount goes ahead even while files on it are still open.
    ~SmallFileSystem() override { umount2(QFile::encodeName(folder()).constData(), MNT_DETACH); }

    // Filled a page at a time, then one page given back: room for a lock, none for a file.
    void start() override
    {
        // fillers_ counts the full pages written; if pages 0 to 5 fit and page 6 fails, fillers_
        // is 6.
        for (int page = 0; writeWhole(fillerPath(page), QByteArray(PageSize, 'f')); ++page)
            fillers_ = page + 1;
        // Removes whatever part of the failed page was written, at index fillers_.
        QFile::remove(fillerPath(fillers_)); // the one that did not fit
        // Then frees the last full page, so exactly one page is left free.
        if (fillers_ > 0)
            QFile::remove(fillerPath(--fillers_));
    }
    void end() override {}

private:
    QString fillerPath(int page) const { return folder() + QStringLiteral("/filler %1").arg(page); }

    int fillers_ = 0;
};

} // namespace

std::unique_ptr<DiskFault> DiskFault::make(const QString& kind, const QString& folder,
                                           const QByteArray& contents)
{
    if (!QDir().mkpath(folder))
        return nullptr;
    std::unique_ptr<DiskFault> fault;
    if (kind == QStringLiteral("size limit")) {
        // The size limit is half the contents, so the contents themselves cannot be written again
        // once it is active.
        fault = std::make_unique<SizeLimit>(folder, contents.size() / 2);
    } else {
        // Mounting needs root, so other users get no fault.
        if (geteuid() != 0)
            return nullptr;
        const QByteArray options =
            "size=" + QByteArray::number(contents.size() * 4 + 16 * PageSize);
        if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                  options.constData()) != 0)
            return nullptr;
        fault = std::make_unique<SmallFileSystem>(folder);
    }
    // Written before start, so the folder holds the whole file; on failure the fault is destroyed,
    // which unmounts a tmpfs.
    if (!writeWhole(folder + QStringLiteral("/rudo.ini"), contents))
        return nullptr;
    return fault;
}
