#include "core/platform/spreadsheet.h"

#include "core/platform/cp1252.h"
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/text.h"

#include <QByteArray>

namespace {

constexpr char kHead[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>";
constexpr char kAfterName[] =
    "</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>";
// Excel takes the style and x:str; LibreOffice reads neither, so a header
// title is also marked bold and every data cell also carries LibreOffice's
// own text format (@), without which it turns a postal code 00184 into 184.
constexpr char kHeaderCell[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
constexpr char kDataCell[] = "<td style=\"text-align: left;\" sdnum=\"1040;1040;@\">";
constexpr char kTail[] = "</table></body></html>";

// Appends a text as the document holds it.
void appendText(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&')) {
            out += "&amp;";
            continue;
        }
        if (c == QLatin1Char('<')) {
            out += "&lt;";
            continue;
        }
        if (c == QLatin1Char('>')) {
            out += "&gt;";
            continue;
        }
        if (const std::optional<char> byte = Cp1252FromUnicode(c.unicode())) {
            out += *byte;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            code = 0xFFFD; // half a pair stands for no character at all
        out += "&#" + QByteArray::number(uint(code)) + ';';
    }
}

// The document goes out in large blocks rather than piece by piece.
class Sink {
public:
    Sink(int fd, const QString& path) : fd_(fd), path_(path) { buffer_.reserve(kBlock + 4096); }
    QByteArray& buffer() { return buffer_; }
    void maybeFlush()
    {
        if (buffer_.size() >= kBlock)
            flush();
    }
    void flush()
    {
        fileio::WriteAll(fd_, buffer_, written_, path_);
        written_ += buffer_.size();
        buffer_.clear();
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    int fd_;
    const QString& path_;
    qint64 written_ = 0;
    QByteArray buffer_;
};

void writeDocument(int fd, const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                   std::span<const QStringList> rows)
{
    Sink sink(fd, path);
    QByteArray& out = sink.buffer();
    out += kHead;
    appendText(out, sheetName);
    out += kAfterName;
    for (const SheetColumn& c : columns) {
        out += kHeaderCell;
        out += QByteArray::number(c.width);
        out += "><b>";
        appendText(out, c.title);
        out += "</b></td>";
    }
    out += "</tr>";
    for (const QStringList& row : rows) {
        out += "<tr>";
        for (qsizetype i = 0; i < qsizetype(columns.size()); ++i) {
            out += kDataCell;
            appendText(out, Trim(row.value(i)));
            out += "</td>";
        }
        out += "</tr>";
        sink.maybeFlush();
    }
    out += kTail;
    sink.flush();
}

} // namespace

QString SpreadsheetTempPath(const QString& path)
{
    return fileio::ReplacementTemporary(path);
}

void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      std::span<const QStringList> rows)
{
    fileio::ReplaceFile(path, [&](int fd, const QString& temporary) {
        writeDocument(fd, temporary, sheetName, columns, rows);
    });
}
