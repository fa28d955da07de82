/*
 * Rewrites the PDF a painter produced, through QPDF in memory. Its document information is
 * replaced by the given title, subject, author, creator and producer, keeping only the painted
 * creation date. An XMP metadata stream is attached to the catalog, and the result is written back
 * out with streams uncompressed.
 */
#include "core/platform/report/pdffinish.h"

// Built as C++17: QPDF's headers do not build as C++20 with every compiler.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

QPDFObjectHandle pdfText(const QString& s)
{
    // QString::toStdString gives UTF-8, which newUnicodeString expects.
    return QPDFObjectHandle::newUnicodeString(s.toStdString());
}

} // namespace

QByteArray FinishPdf(const QByteArray& painted, const PdfInfo& info)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("Versalio PDF", painted.constData(), size_t(painted.size()));

    QPDFObjectHandle trailer = pdf.getTrailer();
    // A fresh dictionary is built, so every other key the painter wrote into /Info is dropped.
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle written = trailer.getKey("/Info");
    if (written.isDictionary() && written.hasKey("/CreationDate"))
        properties.replaceKey("/CreationDate", written.getKey("/CreationDate"));
    properties.replaceKey("/Title", pdfText(info.title));
    properties.replaceKey("/Subject", pdfText(info.subject));
    properties.replaceKey("/Author", pdfText(info.author));
    properties.replaceKey("/Creator", pdfText(info.creator));
    properties.replaceKey("/Producer", pdfText(info.producer));
    trailer.replaceKey("/Info", pdf.makeIndirectObject(properties));

    const QByteArray xmp = PdfXmpMetadata(info);
    QPDFObjectHandle metadata = pdf.newStream(std::string(xmp.constData(), size_t(xmp.size())));
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    // The stream is set on the document catalog and replaces any /Metadata already there.
    pdf.getRoot().replaceKey("/Metadata", metadata);

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_generalized);
    // Together with the two lines before, streams that the decoder can undo are written decoded
    // and uncompressed, and no object is packed into an object stream.
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    // The bytes are copied out of the writer's buffer, so the result outlives the writer.
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
}
