// The exported files as LibreOffice Calc reads them: every cell of the sheet
// holds the archive's text (mark-up, euro signs, accented letters, leading
// zeros and characters beyond Windows-1252 included) and the header row is bold.
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/esportaesecutori.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/esportabollettini.h"
#include "support/exports.h"
#include "support/program.h"
#include "support/tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// Reads a comma-separated file whose texts may be enclosed in double quotes.
QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            rows << (row << cell);
            row.clear();
            cell.clear();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    if (!row.isEmpty() || !cell.isEmpty())
        rows << (row << cell);
    return rows;
}

struct Sample {
    const char* label;
    bool cards;
};

// Test names show the label rather than the bytes.
void PrintTo(const Sample& k, std::ostream* os)
{
    *os << k.label;
}

} // namespace

class Calc : public ProgramTest, public ::testing::WithParamInterface<Sample> {
protected:
    // Converts the document with LibreOffice into a file of the format given.
    // The first start on a new machine has been seen to crash before reading
    // anything: a crash is tried once more, and a document that crashes it
    // twice fails the test.
    QByteArray convert(const QString& document, const QString& format)
    {
        const QString out = profile_.path() + QStringLiteral("/out");
        const QStringList args = {QStringLiteral("-env:UserInstallation=file://") + profile_.path()
                                      + QStringLiteral("/profile"),
                                  QStringLiteral("--headless"),
                                  QStringLiteral("--convert-to"),
                                  format,
                                  document,
                                  QStringLiteral("--outdir"),
                                  out};
        const QString stem = QFileInfo(document).completeBaseName();
        const QString extension = format.section(QLatin1Char(':'), 0, 0);
        QFile f(out + QLatin1Char('/') + stem + QLatin1Char('.') + extension);
        QProcess first;
        first.start(QStringLiteral("soffice"), args);
        if (!first.waitForFinished(240000) || first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0
            || !f.exists())
            ToolOutput(QStringLiteral("soffice"), args, 240000);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "LibreOffice wrote no " << extension.toStdString();
        return f.readAll();
    }
    QTemporaryDir profile_;
};

TEST_P(Calc, EveryCellReadsBackAsTheArchiveHoldsItUnderABoldHeader)
{
    const bool cards = GetParam().cards;
    std::unique_ptr<ExportWindow> w;
    QList<QStringList> expected;
    const char* note = "colNote";
    if (cards) {
        writeFile(QStringLiteral("Esecutori.pro"), ArchiveBytes(SampleCards()));
        w = std::make_unique<TfrmExpEsecutori>(flow->frmEsecutori());
        expected = SampleCardCells();
    } else {
        writeFile(QStringLiteral("2024.bol"), ArchiveBytes(SampleSlips()));
        w = std::make_unique<TfrmExpBollettini>(flow->frmBollettino(), services.path(QStringLiteral("2024.bol")));
        expected = SampleSlipCells();
    }
    ASSERT_EQ(w->ReadArchive(), ArchiveOutcome::Reachable);
    w->show();
    // Typed characters that Windows-1252 lacks, and some that look like mark-up.
    const QString typed = QStringLiteral("あ Ω &amp; <i>");
    TypeIntoCell(*w, 1, note, typed);
    expected[1][w->grid()->Column(QLatin1String(note)) - 1] = typed;
    services.dialogs.setNextAnswer(true);
    services.dialogs.setNextAnswer(false);
    w->cmdEsportaClick();
    const QString document = w->DocumentPath();
    ASSERT_TRUE(QFile::exists(document));

    const QList<QStringList> sheet =
        ParseCsv(QString::fromUtf8(convert(document, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"))));
    ASSERT_EQ(sheet.size(), expected.size() + 1);
    QStringList titles;
    for (const SheetColumn& c : w->grid()->Header())
        titles << c.title;
    EXPECT_EQ(sheet[0], titles);
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(sheet[r + 1], expected[r]) << "row " << r + 1;

    // LibreOffice writes the bold cells it read with a <b> of its own.
    const QString html = QString::fromUtf8(convert(document, QStringLiteral("html")));
    for (const QString& title : titles)
        EXPECT_TRUE(html.contains(QStringLiteral("<b><font face=\"Liberation Serif\">%1</font></b>").arg(title)))
            << title.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<b>")), titles.size());
}

INSTANTIATE_TEST_SUITE_P(Exports, Calc, ::testing::Values(Sample{"cards", true}, Sample{"slips", false}),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.label); });
