/*
 * Turns a memo's font into a pixel-sized Qt font in hundredths of a millimetre and breaks the
 * memo's text into the lines it draws, measuring each line with that font's metrics.
 * LayoutMemoTextAlone splits at line feeds and wraps, and LayoutMemoText adds the memo's appended
 * lines unbroken after that.
 */
#include "core/platform/report/memotext.h"

#include "core/platform/text.h"

#include <QFontMetricsF>
#include <cmath>

QFont MemoFont(const ReportFont& font)
{
    // A 10 pt font is 10 × 25.4 / 72 ≈ 3.53 mm, so 353 units. A size that rounds to under one unit
    // becomes 1.
    QFont f(font.family);
    // 1 pt = 25.4 / 72 mm.
    f.setPixelSize(std::max(1, int(std::lround(font.size * 25.4 / 72.0 * kTextUnitsPerMm))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // No ligatures: a reader searching the printed PDF for "fi" must find
    // the two letters, not one glyph standing for them.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

QStringList wrapParagraph(const QString& paragraph, const QFontMetricsF& fm, double width)
{
    QStringList out;
    QString line;
    qsizetype i = 0;
    const qsizetype n = paragraph.size();
    // Keep leading blanks with the first word; break only at blanks.
    while (i < n) {
        qsizetype start = i;
        while (i < n && paragraph.at(i) == QLatin1Char(' '))
            ++i;
        while (i < n && paragraph.at(i) != QLatin1Char(' '))
            ++i;
        const QString piece = paragraph.mid(start, i - start);
        const QString candidate = line + piece;
        // The first piece of a line is always taken however wide it is, so a word wider than the
        // memo keeps a line of its own and the loop always moves on.
        if (line.isEmpty() || fm.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        // Blanks go with the word after them. With room for only "ab", the text "ab cd" gives the
        // pieces "ab" and " cd", and so the lines "ab" and "cd".
        out.append(line);
        // The blanks at the break are dropped.
        qsizetype k = 0;
        while (k < piece.size() && piece.at(k) == QLatin1Char(' '))
            ++k;
        line = piece.mid(k);
    }
    // The line being built is always added, so an empty paragraph still yields one empty line.
    out.append(line);
    return out;
}

} // namespace

MemoTextLayout LayoutMemoTextAlone(const ReportMemo& memo)
{
    const QFontMetricsF fm(MemoFont(memo.font));
    MemoTextLayout layout;
    layout.lineHeight = memo.linePitch > 0 ? memo.linePitch : fm.lineSpacing() / kTextUnitsPerMm;
    layout.ascent = fm.ascent() / kTextUnitsPerMm;
    // Empty text gives no lines at all, unlike an empty paragraph inside the text.
    if (!memo.text.isEmpty()) {
        const double width = (memo.rect.width() - 2 * memo.gapX) * kTextUnitsPerMm;
        QStringList paragraphs(memo.text);
        if (memo.lineBreaks) {
            QString text = memo.text;
            // CR LF is replaced first, so it makes one break and not two. A lone CR breaks too.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            paragraphs = text.split(QLatin1Char('\n'));
        }
        for (const QString& paragraph : paragraphs) {
            if (memo.wordWrap)
                layout.lines += wrapParagraph(OneCellPerCharacter(paragraph), fm, width);
            else
                layout.lines.append(OneCellPerCharacter(paragraph));
        }
    }
    return layout;
}

MemoTextLayout LayoutMemoText(const ReportMemo& memo)
{
    MemoTextLayout layout = LayoutMemoTextAlone(memo);
    layout.lines.reserve(layout.lines.size() + memo.lines.size());
    // Appended lines are never wrapped or split at line feeds.
    for (const QString& line : memo.lines)
        layout.lines.append(OneCellPerCharacter(line));
    return layout;
}
