#pragma once
#include <QByteArray>

// How a PDF stores its streams: how many there are, how many are compressed
// (carry a /Filter), and how many are object streams; and of the pages'
// content streams, how many there are and how many are deflated
// (/FlateDecode). Raises std::exception when the document cannot be read.
struct PdfStreamCounts {
    int streams = 0;
    int compressed = 0;
    int objectStreams = 0;
    int contents = 0;
    int deflatedContents = 0;
};
PdfStreamCounts CountPdfStreams(const QByteArray& pdf);
