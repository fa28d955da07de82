#include "core/platform/spreadsheet.h"

#include "core/platform/cp1252.h"
#include "core/platform/errors.h"
#include "core/platform/fileio.h"
#include "core/platform/replacefile.h"
#include "core/platform/text.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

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
constexpr char kAfterName[] = "</x:Name>"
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

// The document goes out in large blocks rather than piece by piece, from
// one buffer kept for the whole document.
class Sink {
public:
    Sink(int fd, const QString& path) : fd_(fd), path_(path), buffer_(new char[kBlock]) { }

    void put(const char* bytes, qsizetype n)
    {
        while (n > 0) {
            if (used_ == kBlock)
                flush();
            const qsizetype part = std::min(n, kBlock - used_);
            std::memcpy(buffer_.get() + used_, bytes, size_t(part));
            used_ += part;
            bytes += part;
            n -= part;
        }
    }
    template <std::size_t N>
    void put(const char (&literal)[N])
    {
        put(literal, qsizetype(N - 1));
    }
    void put(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }

    // A text as the document holds it: '&', '<' and '>' as entities, every
    // other character as its Windows-1252 byte or, lacking one, as a decimal
    // character reference.
    void text(QStringView text)
    {
        const char16_t* c = text.utf16();
        const char16_t* const end = c + text.size();
        while (c != end) {
            // A run of characters that are their own byte goes in at once.
            if (used_ == kBlock)
                flush();
            char* out = buffer_.get() + used_;
            const qsizetype room = std::min<qsizetype>(end - c, kBlock - used_);
            qsizetype n = 0;
            while (n < room && isOwnByte(c[n])) {
                out[n] = char(c[n]);
                ++n;
            }
            used_ += n;
            c += n;
            if (c == end || n == room)
                continue;
            c = special(c, end);
        }
    }

    void flush()
    {
        fileio::WriteAll(fd_, QByteArrayView(buffer_.get(), used_), written_, path_);
        written_ += used_;
        used_ = 0;
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;

    // A character whose Windows-1252 byte has its own code, and that is no mark-up.
    static bool isOwnByte(char16_t c)
    {
        return (c < 0x80 && c != u'&' && c != u'<' && c != u'>') || (c >= 0xA0 && c <= 0xFF);
    }

    // Puts the character at c, which is not its own byte; returns what follows it.
    const char16_t* special(const char16_t* c, const char16_t* end)
    {
        switch (*c) {
        case u'&':
            put("&amp;");
            return c + 1;
        case u'<':
            put("&lt;");
            return c + 1;
        case u'>':
            put("&gt;");
            return c + 1;
        default:
            break;
        }
        if (const std::optional<char> byte = Cp1252FromUnicode(*c)) {
            put(&*byte, 1);
            return c + 1;
        }
        char32_t code = *c;
        const QChar first(*c++);
        if (first.isHighSurrogate() && c != end && QChar::isLowSurrogate(*c))
            code = QChar::surrogateToUcs4(first.unicode(), *c++);
        else if (first.isSurrogate())
            code = 0xFFFD; // half a pair stands for no character at all
        put("&#");
        put(QByteArray::number(uint(code)));
        put(";");
        return c;
    }

    int fd_;
    const QString& path_;
    std::unique_ptr<char[]> buffer_;
    qsizetype used_ = 0;
    qint64 written_ = 0;
};

void writeDocument(int fd, const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                   const SheetRows& rows)
{
    Sink out(fd, path);
    out.put(kHead);
    out.text(sheetName);
    out.put(kAfterName);
    for (const SheetColumn& c : columns) {
        out.put(kHeaderCell);
        out.put(QByteArray::number(c.width));
        out.put("><b>");
        out.text(c.title);
        out.put("</b></td>");
    }
    out.put("</tr>");
    const qsizetype cells = qsizetype(columns.size());
    for (qsizetype r = 0, count = rows.count(); r < count; ++r) {
        out.put("<tr>");
        for (qsizetype c = 0; c < cells; ++c) {
            out.put(kDataCell);
            out.text(TrimView(rows.cell(r, c)));
            out.put("</td>");
        }
        out.put("</tr>");
    }
    out.put(kTail);
    out.flush();
}

// Rows given as lists of cells; a list shorter than the header has empty
// cells after its last.
class ListRows final : public SheetRows {
public:
    explicit ListRows(std::span<const QStringList> rows) : rows_(rows) { }
    qsizetype count() const override { return qsizetype(rows_.size()); }
    QStringView cell(qsizetype row, qsizetype column) const override
    {
        const QStringList& cells = rows_[std::size_t(row)];
        return column < cells.size() ? QStringView(cells.at(column)) : QStringView();
    }

private:
    std::span<const QStringList> rows_;
};

} // namespace

void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      std::span<const QStringList> rows)
{
    WriteSpreadsheet(path, sheetName, columns, ListRows(rows));
}

void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      const SheetRows& rows)
{
    fileio::ReplaceFile(
        path, [&](int fd, const QString& temporary) { writeDocument(fd, temporary, sheetName, columns, rows); });
}
