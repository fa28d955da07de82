#pragma once
#include <QByteArray>
#include <QString>

// What a PDF written by the program says of itself.
struct PdfInfo {
    QString title;
    QString creator;
    QString author;
    QString subject;
    // The program that wrote the file.
    QString producer = QStringLiteral("Versalio");
};

// The same properties as XMP metadata.
QByteArray PdfXmpMetadata(const PdfInfo& info);

// Rewrites a PDF painted by Qt as readers expect it: the properties in the
// document information (where viewers and pdfinfo look) and, saying the same,
// in the XMP metadata; every stream uncompressed, no object streams. Raises
// std::exception when the painted document cannot be read.
QByteArray FinishPdf(const QByteArray& painted, const PdfInfo& info);
