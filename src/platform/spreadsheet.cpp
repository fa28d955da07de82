/*
 * Writes rows as an HTML table that spreadsheet programs open as a worksheet, in Windows-1252 with
 * other characters as numeric references. WriteSpreadsheet writes the whole document to a
 * temporary file beside the target, flushes and syncs it, renames it over the target and then
 * syncs the folder. As a result the target is either the old file or the complete new one.
 * writeDocument fills a Sink buffer that reaches the file in blocks of about a megabyte. Any
 * IoError removes the temporary file and is rethrown.
 */
#include "platform/spreadsheet.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/text.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Op = IoError::Op;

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
    // The three markup characters are escaped before any encoding, so they never reach the file
    // raw. Every other character that has a Windows-1252 byte goes out as that single byte.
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
        // A character with no Windows-1252 byte becomes a decimal reference. A valid surrogate
        // pair is first joined into one code point, so U+1F600 goes out as &#128512; rather than
        // as two halves.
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
    explicit Sink(QFile& file) : file_(file) { buffer_.reserve(kBlock + 4096); }
    QByteArray& buffer() { return buffer_; }
    void maybeFlush()
    {
        // This is called only after a whole row, so flushes fall between rows and the buffer may
        // exceed kBlock by up to one row.
        if (buffer_.size() >= kBlock)
            flush();
    }
    void flush()
    {
        // A short write counts as a failure, and the buffer is cleared only after a complete
        // write.
        if (file_.write(buffer_) != buffer_.size())
            throw IoError(Op::Write, file_.fileName(), file_.errorString());
        buffer_.clear();
    }

private:
    static constexpr qsizetype kBlock = 1 << 20;
    QFile& file_;
    QByteArray buffer_;
};

bool syncFile(QFile& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The rename itself is on disk only once the folder is.
void syncFolder(const QString& path)
{
#ifndef Q_OS_WIN
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    const bool done = fd >= 0 && ::fsync(fd) == 0;
    // errno is saved before close can change it, so the error reported is the one from open or
    // fsync.
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!done)
        throw IoError(Op::Flush, folder, qt_error_string(error));
#else
    Q_UNUSED(path);
#endif
}

void writeDocument(QFile& file, const QString& sheetName, std::span<const SheetColumn> columns,
                   std::span<const QStringList> rows)
{
    Sink sink(file);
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
        // Every row gets exactly one cell per column. A short row gets empty cells from value(),
        // and entries beyond the last column are dropped.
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
    return path + QStringLiteral(".tmp");
}

void WriteSpreadsheet(const QString& path, const QString& sheetName, std::span<const SheetColumn> columns,
                      std::span<const QStringList> rows)
{
    const QString temp = SpreadsheetTempPath(path);
    QFile file(temp);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw IoError(Op::Create, temp, file.errorString());
        writeDocument(file, sheetName, columns, rows);
        // QFile's own buffer must reach the descriptor before the sync, or the synced data would
        // lack its last part.
        if (!file.flush() || !syncFile(file))
            throw IoError(Op::Flush, temp, file.errorString());
        file.close();
        // close reports no result, so its failure is read from the device afterwards.
        if (file.error() != QFileDevice::NoError)
            throw IoError(Op::Close, temp, file.errorString());
        std::error_code error;
        // std::filesystem::rename replaces a file already at path in one step.
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), error);
        if (error)
            throw IoError(Op::Write, path, QString::fromStdString(error.message()));
    } catch (const IoError&) {
        // The file is closed before it is removed. Without this, a handle left open on failure
        // would keep the temporary file in use.
        file.close();
        // Only a regular file is ours to clear away.
        if (QFileInfo(temp).isFile())
            QFile::remove(temp);
        throw;
    }
    // The folder is synced only after a successful rename. A failure here still throws, even
    // though the new file is already in place.
    syncFolder(path);
}
