#pragma once
// Makes a folder refuse new files and renames for the length of a test, also
// for root (tests run as root in CI, where permission bits do not bind): the
// immutable attribute for root, the permission bits for everybody else.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        if (geteuid() == 0) {
            immutable_ = setImmutable(true);
            ok_ = immutable_;
        } else {
            ok_ = QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    ~ReadOnlyFolder() { release(); }
    void release()
    {
        if (immutable_)
            setImmutable(false);
        else if (ok_)
            QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        immutable_ = ok_ = false;
    }
    // False where the file system offers neither way (the test should skip).
    bool ok() const { return ok_; }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QString folder_;
    bool immutable_ = false;
    bool ok_ = false;
};
