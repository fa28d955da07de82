/*
 * Opens a PDF held in memory with QPDF and counts in two passes: first every stream object in the
 * file, then each page's content streams and how each is filtered.
 */
#include "support/pdfstreams.h"

// Built as C++17, as the program's own QPDF user: QPDF's headers do not build
// as C++20 with every compiler.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

PdfStreamCounts CountPdfStreams(const QByteArray& document)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // "PDF" only labels the in-memory source in QPDF's messages; a document it cannot parse throws
    // here.
    pdf.processMemoryFile("PDF", document.constData(), size_t(document.size()));
    PdfStreamCounts counts;
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        if (!object.isStream())
            continue;
        ++counts.streams;
        if (object.getDict().hasKey("/Filter"))
            ++counts.compressed;
        if (object.getDict().getKey("/Type").isNameAndEquals("/ObjStm"))
            ++counts.objectStreams;
    }
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        for (QPDFObjectHandle& content : page.getPageContents()) {
            ++counts.contents;
            QPDFObjectHandle filter = content.getDict().getKey("/Filter");
            // A content stream counts as deflated only when /FlateDecode is its sole filter, as a
            // name or an array of one item; a chain of filters is not counted.
            if (filter.isNameAndEquals("/FlateDecode")
                || (filter.isArray() && filter.getArrayNItems() == 1
                    && filter.getArrayItem(0).isNameAndEquals("/FlateDecode")))
                ++counts.deflatedContents;
        }
    }
    return counts;
}
