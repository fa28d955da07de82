#pragma once
#include <QString>
#include <stdexcept>

// A failure of a file operation. Windows catch it and show their own message;
// the operation and the detail are kept for tests and for the error box of
// actions that have no message of their own.
class IoError : public std::runtime_error {
public:
    enum class Op { Create, Open, Size, Seek, Read, Write, Flush, Close, Remove, Rename, Truncate, Lock };
    IoError(Op op, const QString& path, const QString& detail)
        : std::runtime_error(describe(op, path, detail).toStdString()), op_(op), path_(path), detail_(detail)
    {
    }
    Op op() const { return op_; }
    const QString& path() const { return path_; }
    const QString& detail() const { return detail_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    static QString describe(Op op, const QString& path, const QString& detail)
    {
        static const char* const names[] = {"create", "open",  "size",   "seek",   "read",     "write",
                                            "flush",  "close", "remove", "rename", "truncate", "lock"};
        return QStringLiteral("%1 %2: %3").arg(QLatin1String(names[int(op)]), path, detail);
    }
    Op op_;
    QString path_;
    QString detail_;
};

// A text that does not convert to the number or the data it should hold.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) { }
    QString message() const { return QString::fromStdString(what()); }
};
