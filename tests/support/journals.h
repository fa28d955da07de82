#pragma once
// Rollback journals as the record layer writes them, with a correct checksum
// over the given fields: what a crash or another copy of the program leaves
// beside an archive.
#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

// The current layout: offset, record size and the archive's length when the
// journal was written, then the old record.
inline QByteArray MakeJournal(quint64 offset, quint32 size, const QByteArray& old, quint64 length,
                              const QByteArray& magic = "VERSJRN2")
{
    QByteArray bytes = magic;
    char field[8];
    qToLittleEndian(offset, field);
    bytes.append(field, 8);
    qToLittleEndian(size, field);
    bytes.append(field, 4);
    qToLittleEndian(length, field);
    bytes.append(field, 8);
    bytes += old;
    return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The earlier layout, without the archive's length.
inline QByteArray MakeOldJournal(quint64 offset, quint32 size, const QByteArray& old)
{
    QByteArray bytes = "VERSJRN1";
    char field[8];
    qToLittleEndian(offset, field);
    bytes.append(field, 8);
    qToLittleEndian(size, field);
    bytes.append(field, 4);
    bytes += old;
    return bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}
