#pragma once
// A CUPS server of the test's own, as a user's system runs one: cupsd with its
// configuration, spool, state and logs in a fresh temporary folder, listening
// only on a Unix socket there (no network port), and one backend of its own,
// which writes every job it is given into the folder's jobs/. Queues are made
// and changed with the system's own tools through that socket. The server
// stops when the object goes, however the test ends.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Why no private server can run here (cupsd or the tools missing, a
    // temporary folder too deep for a socket's name); empty when one can.
    QString NotHere() const;

    // Each returns what went wrong, empty when done. Start waits (bounded)
    // until the server answers on its socket; Stop until it has exited.
    QString Start();
    QString Stop();
    // A queue whose jobs the backend writes into jobs/.
    QString AddQueue(const QString& name);
    QString RemoveQueue(const QString& name);
    QString Reject(const QString& name);
    QString Accept(const QString& name);
    // The spool moved aside, so that the server can keep no job's document,
    // and put back.
    QString TakeSpoolAway();
    QString PutSpoolBack();

    // Where libcups finds the server (CUPS_SERVER, cupsSetServer).
    QString Socket() const;
    // The jobs the backend has written, whole, by job number.
    QStringList Jobs() const;
    // Waits up to the timeout until at least `count` jobs are written.
    bool WaitForJobs(int count, int timeoutMs) const;
    // The server's error log, to show beside a failure.
    QString Log() const;

private:
    QString folder(const QString& name) const;
    QString tool(const QString& program, const QStringList& arguments) const;
    QString writeSetUp();

    QTemporaryDir dir_;
    QString cupsd_, lpadmin_, cupsaccept_, cupsreject_;
    QProcess server_;
    bool setUp_ = false;
};
