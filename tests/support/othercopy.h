#pragma once
// Another copy of the program, for the tests of two copies on one folder.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// Another copy of the program in the middle of a change: a process holding
// the archive's exclusive lock until the object goes.
class OtherCopyChanging {
public:
    explicit OtherCopyChanging(const QString& archive)
    {
        const QByteArray name = QFile::encodeName(archive);
        int locked[2];
        if (::pipe(locked) != 0 || ::pipe(release_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(locked[0]);
            ::close(release_[1]);
            const int fd = ::open(name.constData(), O_RDONLY);
            char byte = 0;
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], &byte, 1) != 1)
                ::_exit(1);
            (void)::read(release_[0], &byte, 1); // until the test lets go
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(release_[0]);
        char byte;
        holding_ = child_ > 0 && ::read(locked[0], &byte, 1) == 1;
        ::close(locked[0]);
    }
    ~OtherCopyChanging()
    {
        ::close(release_[1]);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
    }
    bool holding() const { return holding_; }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool holding_ = false;
};
