#pragma once
// Whole-file helpers for tests that look at the bytes the program wrote.
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline void WriteFileBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

// The temporary files of replacements in a folder, by name.
inline QStringList ReplacementTemporariesIn(const QString& folder)
{
    QStringList found;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (fileio::IsReplacementTemporary(name))
            found << name;
    return found;
}

// Files and folders named by their bytes, which may be no UTF-8: Qt's file
// classes go by a name's text, which has lost such bytes.
inline void WriteFileAtBytes(const QByteArray& path, const QByteArray& data)
{
    QFile f;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_TRUE(f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    ASSERT_EQ(f.write(data), data.size());
}

// A folder under base, and each folder on the way to it, named by bytes
// ("caf\xe9/Versalio" makes both).
inline void MakeFoldersAtBytes(const QByteArray& base, const QByteArray& name)
{
    const QByteArray in = base.endsWith('/') ? base : base + '/';
    for (qsizetype at = name.indexOf('/'); at >= 0; at = name.indexOf('/', at + 1))
        ASSERT_EQ(::mkdir((in + name.first(at)).constData(), 0755), 0) << name.first(at).constData();
    ASSERT_EQ(::mkdir((in + name).constData(), 0755), 0) << name.constData();
}

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray ReadFileAtBytes(const QByteArray& path)
{
    QFile f;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray("<missing>");
    return f.readAll();
}

// The names in a folder, as the system holds them, in byte order.
inline QList<QByteArray> RawNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a folder and everything in it.
inline void RemoveTree(const QByteArray& folder)
{
    ::nftw(
        folder.constData(), [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}
