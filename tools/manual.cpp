// Builds the PDF manual from its Markdown source.
#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The application is built before the arguments are checked, since fonts and text layout need
    // a QGuiApplication. A wrong argument count exits with 2, a file that cannot be read or
    // written with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: versalio_manual SOURCE.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(10.5);
    // No ligatures: searching the manual for "file" must find it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    doc.setDefaultFont(font);
    // The Markdown source is read as UTF-8.
    doc.setMarkdown(QString::fromUtf8(source.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Versalio - Guida all'utilizzo del software"));
    pdf.setCreator(QStringLiteral("Versalio"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // A4 with 20 mm margins on every side, at 300 dots per inch.
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);
    doc.print(&pdf);
    if (pdf.newPage() == false && !QFile::exists(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
