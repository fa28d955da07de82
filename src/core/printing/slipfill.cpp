/*
 * Fills the memos of the bollettino report templates from a SlipValues record. Each text is set by
 * memo name through SetMemoText, which raises logic_error for a missing name, so a template must
 * hold every memo these fillers touch. Fields printed on a whole line get trimmed text. Boxed
 * fields are padded or cut to their box count and spread one character per memo, named by stem,
 * two-digit index and section suffix. SetPageMargins applies the calibration to the first page
 * only.
 */
#include "core/printing/slipfill.h"

#include "core/platform/text.h"

#include <stdexcept>

// Example: " cento " and "50" give "cento/50".
QString AmountInWordsLine(const QString& impLettere, const QString& centLettere)
{
    return Trim(impLettere) + QLatin1Char('/') + Trim(centLettere);
}

// Pads on the left and keeps the last n characters: ("42", 5) gives "   42"; ("123456", 5) loses
// its first character and gives "23456".
QString RightAlignedCells(const QString& text, int n)
{
    return RightStr(QString(n, QLatin1Char(' ')) + Trim(text), n);
}

// Pads on the right and keeps the first n characters, so a text that is too long loses its tail.
QString LeftAlignedCells(const QString& text, int n)
{
    return LeftStr(Trim(text) + QString(n, QLatin1Char(' ')), n);
}

void SetMemoText(Report& report, const QString& name, const QString& text)
{
    ReportMemo* memo = report.FindMemo(name);
    if (!memo)
        throw std::logic_error("no memo named " + name.toStdString());
    memo->text = text;
}

// Character i goes to the memo stem + (i+1 in two digits) + suffix: stem txtCents, suffix _A and
// cells "05" set txtCents01_A to "0" and txtCents02_A to "5". An empty string touches no memo.
void FillCells(Report& report, const QString& stem, const QString& suffix, const QString& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i)
        SetMemoText(report, stem + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')) + suffix,
                    QString(cells.at(i)));
}

namespace {

struct Rows {
    QString importo, cents, ccp;
};

// Amount, cents and account in 8, 2 and 12 boxes, right-aligned so that the units land in the last
// box. These rows are computed once and reused by every section.
Rows amountRows(const SlipValues& v)
{
    return {RightAlignedCells(v.importo, 8), RightAlignedCells(v.cents, 2), RightAlignedCells(v.ccp, 12)};
}

void fillAmountRows(Report& r, const Rows& rows, const QString& suffix)
{
    FillCells(r, QStringLiteral("txtImporto"), suffix, rows.importo);
    FillCells(r, QStringLiteral("txtCents"), suffix, rows.cents);
    FillCells(r, QStringLiteral("txtCCP"), suffix, rows.ccp);
}

// The payer's whole lines of section A (and of section C on the ter form).
void fillPayerLines(Report& r, const SlipValues& v, const QString& suffix)
{
    SetMemoText(r, QStringLiteral("txtEsecutore") + suffix, Trim(v.esecutore));
    SetMemoText(r, QStringLiteral("txtIndirizzoRes") + suffix, Trim(v.indirizzoRes));
    SetMemoText(r, QStringLiteral("txtCapRes") + suffix, Trim(v.capRes));
    SetMemoText(r, QStringLiteral("txtComuneRes") + suffix, Trim(v.comuneRes));
}

// Section B prints the amount in words and the purpose as whole lines but puts names and addresses
// in boxes of 34, 23, 5 and 17. Those box memos carry no suffix, so txtEsecutore01 and the
// following ones are separate from the whole-line txtEsecutore.
void fillSectionB(Report& r, const SlipValues& v, const Rows& rows)
{
    const QString b = QStringLiteral("_B");
    SetMemoText(r, QStringLiteral("txtImpLettere_B"), AmountInWordsLine(v.impLettere, v.centLettere));
    SetMemoText(r, QStringLiteral("txtCausale01_B"), Trim(v.causale01));
    SetMemoText(r, QStringLiteral("txtCausale02_B"), Trim(v.causale02));
    fillAmountRows(r, rows, b);
    FillCells(r, QStringLiteral("txtIntesta"), QString(), LeftAlignedCells(v.intestatario, 34));
    FillCells(r, QStringLiteral("txtIndirizzoInt"), QString(), LeftAlignedCells(v.indirizzoInt, 34));
    FillCells(r, QStringLiteral("txtEsecutore"), QString(), LeftAlignedCells(v.esecutore, 23));
    FillCells(r, QStringLiteral("txtIndirizzoRes"), QString(), LeftAlignedCells(v.indirizzoRes, 23));
    FillCells(r, QStringLiteral("txtCapRes"), QString(), LeftAlignedCells(v.capRes, 5));
    FillCells(r, QStringLiteral("txtComuneRes"), QString(), LeftAlignedCells(v.comuneRes, 17));
}

} // namespace

// On the bis form, the whole lines of section A have no suffix, while its amount boxes use _A.
void FillBollettinoBis(Report& r, const SlipValues& v)
{
    const Rows rows = amountRows(v);
    SetMemoText(r, QStringLiteral("txtImpLettere"), AmountInWordsLine(v.impLettere, v.centLettere));
    SetMemoText(r, QStringLiteral("txtIntestatario"), Trim(v.intestatario));
    SetMemoText(r, QStringLiteral("txtIndirizzoInt"), Trim(v.indirizzoInt));
    SetMemoText(r, QStringLiteral("txtCausale01"), Trim(v.causale01));
    SetMemoText(r, QStringLiteral("txtCausale02"), Trim(v.causale02));
    fillPayerLines(r, v, QString());
    fillAmountRows(r, rows, QStringLiteral("_A"));
    fillSectionB(r, v, rows);
}

void FillBollettinoTer(Report& r, const SlipValues& v)
{
    const Rows rows = amountRows(v);
    // The payee's address has boxes in section B only.
    for (const QString& suffix : {QString(), QStringLiteral("_C")}) {
        SetMemoText(r, QStringLiteral("txtImpLettere") + suffix, AmountInWordsLine(v.impLettere, v.centLettere));
        SetMemoText(r, QStringLiteral("txtIntestatario") + suffix, Trim(v.intestatario));
        SetMemoText(r, QStringLiteral("txtCausale01") + suffix, Trim(v.causale01));
        SetMemoText(r, QStringLiteral("txtCausale02") + suffix, Trim(v.causale02));
        fillPayerLines(r, v, suffix);
    }
    // The amount boxes of sections A and C are filled from the same rows.
    fillAmountRows(r, rows, QStringLiteral("_A"));
    fillAmountRows(r, rows, QStringLiteral("_C"));
    fillSectionB(r, v, rows);
}

// Only the first page receives the calibration, and a template without pages raises logic_error.
void SetPageMargins(Report& r, double top, double left)
{
    if (r.pages.empty())
        throw std::logic_error("report without pages");
    ReportPage& page = r.pages.front();
    page.topMargin = top;
    page.leftMargin = left;
}
