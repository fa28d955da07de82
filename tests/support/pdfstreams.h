#pragma once
#include <QByteArray>

// How a PDF stores its streams: how many there are, how many are compressed
// (carry a /Filter), and how many are object streams. Raises std::exception
// when the document cannot be read.
struct PdfStreamCounts {
    int streams = 0;
    int compressed = 0;
    int objectStreams = 0;
};
PdfStreamCounts CountPdfStreams(const QByteArray& pdf);
