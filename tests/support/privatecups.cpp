/*
 * Runs a CUPS server of the test's own, whose configuration, spool, logs and state all live in a
 * temporary folder and which listens only on a Unix socket there. Start checks with NotHere that
 * the tools and folder will do, writes the set-up once, launches cupsd in the foreground and waits
 * until the socket accepts connections. Queues added through lpadmin hand each job to a shell
 * backend that leaves it as a file in the jobs folder, which Jobs and WaitForJobs read. Every tool
 * is pointed at the socket, and Stop, also run on destruction, ends the server.
 */
#include "support/privatecups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The system's programs and files that the private server borrows.
const QString kServerBin = QStringLiteral(VERSALIO_CUPS_SERVERBIN);
const QString kDataDir = QStringLiteral(VERSALIO_CUPS_DATADIR);
// The backend's name: its file name under bin/backend and the scheme of the device URI AddQueue
// gives each queue.
const QString kBackend = QStringLiteral("versalioprova");

// Searches PATH first, then the two system folders; an empty result means the tool is absent,
// which NotHere reports.
QString findTool(const QString& name)
{
    // An ordinary user's PATH often leaves out the administrator's folders.
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Writes the text as UTF-8, flushes, then sets the mode; false when any step fails, with whatever
// was written left in place.
bool writeText(const QString& path, const QString& text, mode_t mode)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    return f.write(bytes) == bytes.size() && f.flush() && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Wraps the text in single quotes for /bin/sh; each quote inside becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
QString shellQuoted(const QString& s)
{
    QString quoted = s;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// True once something accepts a connection on the socket. A path as long as sun_path or longer
// returns false instead of being cut; shorter ones stay terminated because the address is zeroed.
bool answers(const QString& socketPath)
{
    const QByteArray name = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The number after the first dash: "job-12" gives 12. Sorting by it puts job-10 after job-9, which
// name order would not.
int jobNumber(const QString& file)
{
    return file.mid(file.indexOf(QLatin1Char('-')) + 1).toInt();
}

} // namespace

// Only locates the tools; a missing one leaves its path empty for NotHere to report before
// anything runs.
PrivateCups::PrivateCups()
    : cupsd_(findTool(QStringLiteral("cupsd"))), lpadmin_(findTool(QStringLiteral("lpadmin"))),
      cupsaccept_(findTool(QStringLiteral("cupsaccept"))), cupsreject_(findTool(QStringLiteral("cupsreject")))
{
}

PrivateCups::~PrivateCups()
{
    // What Stop reports is dropped here.
    Stop();
}

// Empty when the server can run, else the first reason it cannot, usable as a skip message;
// checked in order: folder, tools, the system's cups-exec helper, socket path length.
QString PrivateCups::NotHere() const
{
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder for the CUPS server");
    const struct {
        const QString& path;
        const char* name;
    } tools[] = {{cupsd_, "cupsd"}, {lpadmin_, "lpadmin"}, {cupsaccept_, "cupsaccept"}, {cupsreject_, "cupsreject"}};
    for (const auto& t : tools)
        if (t.path.isEmpty())
            return QStringLiteral("%1 is not installed (Debian package cups), so no CUPS server of the test's own "
                                  "can run")
                .arg(QLatin1String(t.name));
    if (!QFileInfo(kServerBin + QStringLiteral("/daemon/cups-exec")).isExecutable())
        return QStringLiteral("the CUPS server's programs are not in %1").arg(kServerBin);
    // sun_path must also hold the terminating zero, so a name as long as the array is already too
    // long; answers applies the same bound.
    if (std::size_t(QFile::encodeName(Socket()).size()) >= sizeof(sockaddr_un{}.sun_path))
        return QStringLiteral("the temporary folder's name is too long for a socket's: %1").arg(Socket());
    return {};
}

QString PrivateCups::folder(const QString& name) const
{
    return dir_.filePath(name);
}

QString PrivateCups::Socket() const
{
    return folder(QStringLiteral("cups.sock"));
}

// The folders and the two configuration files, as cups-files.conf(5) and
// cupsd.conf(5) describe them: everything the server writes stays in the
// test's folder. Its programs are the system's, but for the backends: only
// the test's own. A backend that only its owner may run is run by cupsd as
// that owner: as root, the test's root, which can reach the test's folder
// (the server's lp could not, in a private temporary folder); as an
// ordinary user, that user, as cupsd itself.
QString PrivateCups::writeSetUp()
{
    // mkpath makes every parent too, so spool comes with spool/temp and bin with bin/backend.
    for (const char* sub : {"etc", "state", "cache", "spool/temp", "log", "jobs", "bin/backend"})
        if (!QDir().mkpath(folder(QLatin1String(sub))))
            return QStringLiteral("cannot make %1").arg(folder(QLatin1String(sub)));
    // cupsd refuses programs in folders that others may write.
    for (const char* sub : {"bin", "bin/backend"})
        if (::chmod(QFile::encodeName(folder(QLatin1String(sub))).constData(), 0755) != 0)
            return QStringLiteral("cannot set the mode of %1").arg(folder(QLatin1String(sub)));
    // Each other kind of server program is linked from the system folder, so only the backends are
    // the test's own; kinds the system lacks are skipped.
    for (const char* sub : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"}) {
        const QString system = kServerBin + QLatin1Char('/') + QLatin1String(sub);
        if (QFileInfo::exists(system) && !QFile::link(system, folder(QStringLiteral("bin/")) + QLatin1String(sub)))
            return QStringLiteral("cannot link %1").arg(system);
    }
    // Run with no arguments, the backend lists the device it offers; with arguments, $1 is the job
    // number and the sixth argument, when given, the file to print, else the job arrives on
    // standard input. Writing a dot-file first and renaming it once whole means Jobs never lists a
    // half-written job.
    const QString backend =
        QStringLiteral("#!/bin/sh\n"
                       "# Writes each job into the test's jobs folder, named by its number once whole.\n"
                       "if [ $# -eq 0 ]; then\n"
                       "    echo 'direct %1 \"Versalio\" \"Stampante di prova\"'\n"
                       "    exit 0\n"
                       "fi\n"
                       "jobs=%2\n"
                       "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$jobs/.job-$1\" || exit 1\n"
                       "mv \"$jobs/.job-$1\" \"$jobs/job-$1\"\n")
            .arg(kBackend, shellQuoted(folder(QStringLiteral("jobs"))));
    if (!writeText(folder(QStringLiteral("bin/backend/")) + kBackend, backend, 0700))
        return QStringLiteral("cannot write the backend");

    // %1 is the temporary folder and %2 the system's data folder; ServerBin points at the folder
    // of links and the backend made above.
    const QString files = QStringLiteral("ServerRoot %1/etc\n"
                                         "StateDir %1/state\n"
                                         "CacheDir %1/cache\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/temp\n"
                                         "ServerBin %1/bin\n"
                                         "DataDir %2\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "Printcap %1/printcap\n")
                              .arg(dir_.path(), kDataDir);
    // Anyone who reaches the socket may do anything: the folder keeps the
    // others out. Changes are saved at once, for a server started again.
    const QString conf = QStringLiteral("Listen %1\n"
                                        "Browsing Off\n"
                                        "WebInterface No\n"
                                        "LogLevel info\n"
                                        "DirtyCleanInterval 0\n"
                                        "<Policy default>\n"
                                        "  <Limit All>\n"
                                        "    Order deny,allow\n"
                                        "  </Limit>\n"
                                        "</Policy>\n")
                             .arg(Socket());
    if (!writeText(folder(QStringLiteral("cups-files.conf")), files, 0644)
        || !writeText(folder(QStringLiteral("cupsd.conf")), conf, 0644))
        return QStringLiteral("cannot write the configuration");

    // cupsd -t only checks the two files and exits, so a bad configuration is reported here with
    // cupsd's own message instead of as a server that dies during Start.
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(cupsd_, {QStringLiteral("-t"), QStringLiteral("-c"), folder(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), folder(QStringLiteral("cups-files.conf"))});
    if (!check.waitForFinished(30000) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return QStringLiteral("cupsd -t refuses the configuration: ") + QString::fromLocal8Bit(check.readAll());
    // Set only after the check passes, so a later Start reuses the files and saved state; writing
    // again would fail, since QFile::link does not replace the links already made.
    setUp_ = true;
    return {};
}

QString PrivateCups::Start()
{
    if (const QString why = NotHere(); !why.isEmpty())
        return why;
    if (!setUp_)
        if (const QString failed = writeSetUp(); !failed.isEmpty())
            return failed;
    // Both channels append to one file, so the output of every start stays there for Log.
    server_.setStandardOutputFile(folder(QStringLiteral("log/cupsd-output")), QIODevice::Append);
    server_.setStandardErrorFile(folder(QStringLiteral("log/cupsd-output")), QIODevice::Append);
    // A test that crashes or is killed on its timeout leaves no server behind.
    const pid_t test = ::getpid();
    // Runs in the child before cupsd is executed: PR_SET_PDEATHSIG has it sent SIGTERM when its
    // parent ends, and the getppid check catches a test that already ended between fork and prctl,
    // when that signal would never come.
    server_.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != test)
            ::_exit(1);
    });
    // -f keeps cupsd in the foreground, so the process started is cupsd itself and Stop can signal
    // it directly.
    server_.start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"), folder(QStringLiteral("cupsd.conf")),
                           QStringLiteral("-s"), folder(QStringLiteral("cups-files.conf"))});
    if (!server_.waitForStarted(10000))
        return QStringLiteral("cupsd does not start: ") + server_.errorString();
    // Polls until the socket accepts a connection, for at most 30 s; waitForFinished(50) is both
    // the pause between tries and the check that cupsd has not already exited.
    const QDeadlineTimer deadline(30000);
    while (!answers(Socket())) {
        if (server_.waitForFinished(50))
            return QStringLiteral("cupsd ended at once:\n") + Log();
        if (deadline.hasExpired()) {
            Stop();
            return QStringLiteral("cupsd did not answer on its socket within 30 s:\n") + Log();
        }
    }
    return {};
}

// Empty when the server ended or was not running; SIGTERM first, then SIGKILL after 30 s, which is
// reported.
QString PrivateCups::Stop()
{
    if (server_.state() == QProcess::NotRunning)
        return {};
    server_.terminate();
    if (server_.waitForFinished(30000))
        return {};
    server_.kill();
    server_.waitForFinished(10000);
    return QStringLiteral("cupsd did not end on SIGTERM within 30 s");
}

// Runs one CUPS command tool against this server alone, the socket given with -h; empty on
// success, else the command and its merged output.
QString PrivateCups::tool(const QString& program, const QStringList& arguments) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, QStringList{QStringLiteral("-h"), Socket()} + arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        return program + QStringLiteral(" did not end within 60 s");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed: ")
               + QString::fromLocal8Bit(p.readAll());
    return {};
}

// -E enables the queue and lets it accept jobs; the device URI's scheme picks the test's backend.
QString PrivateCups::AddQueue(const QString& name)
{
    // A raw queue: the backend gets the PDF as Qt sends it.
    return tool(lpadmin_, {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                           kBackend + QStringLiteral(":/"), QStringLiteral("-m"), QStringLiteral("raw")});
}

QString PrivateCups::RemoveQueue(const QString& name)
{
    return tool(lpadmin_, {QStringLiteral("-x"), name});
}

// The queue refuses new jobs until Accept is called for it.
QString PrivateCups::Reject(const QString& name)
{
    return tool(cupsreject_, {name});
}

QString PrivateCups::Accept(const QString& name)
{
    return tool(cupsaccept_, {name});
}

// Renames the folder that RequestRoot names, so the spool is gone from its configured place until
// PutSpoolBack; fails when it is already away.
QString PrivateCups::TakeSpoolAway()
{
    if (!QDir().rename(folder(QStringLiteral("spool")), folder(QStringLiteral("spool-away"))))
        return QStringLiteral("cannot move the spool away");
    return {};
}

QString PrivateCups::PutSpoolBack()
{
    if (!QDir().rename(folder(QStringLiteral("spool-away")), folder(QStringLiteral("spool"))))
        return QStringLiteral("cannot put the spool back");
    return {};
}

// Full paths of the finished jobs, oldest first by number; the backend's dot-files still being
// written do not match job-*.
QStringList PrivateCups::Jobs() const
{
    QStringList jobs = QDir(folder(QStringLiteral("jobs"))).entryList({QStringLiteral("job-*")}, QDir::Files);
    std::sort(jobs.begin(), jobs.end(), [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
    for (QString& job : jobs)
        job = folder(QStringLiteral("jobs/")) + job;
    return jobs;
}

// Polls every 50 ms until at least count jobs are whole; false if timeoutMs passes first, and true
// at once for a count of zero or less.
bool PrivateCups::WaitForJobs(int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (Jobs().size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The last 6000 bytes of each log, the error log first; a file that cannot be opened adds nothing.
QString PrivateCups::Log() const
{
    QString log;
    for (const char* name : {"log/error_log", "log/cupsd-output"}) {
        QFile f(folder(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly))
            log += QString::fromLocal8Bit(f.readAll().right(6000));
    }
    return log;
}
