/*
 * Applies a field's rules to text: Rewritten upper-cases or trims it, Admits checks length and
 * digits, and Taken decides what an edit becomes. Taken finds the user's change as the part of the
 * new text between the prefix and suffix it shares with the old text. It filters and cuts only
 * that part, so text already in the field is never shortened by the length limit.
 */
#include "core/platform/fieldrules.h"

#include "core/platform/text.h"

QString Rewritten(Rewrite rule, const QString& text)
{
    switch (rule) {
    case Rewrite::None:
        break;
    case Rewrite::Upper:
        return AsciiUpper(text);
    case Rewrite::TrimUpper:
        return AsciiUpper(Trim(text));
    case Rewrite::Trim:
        return Trim(text);
    }
    return text;
}

bool Admits(const FieldRule& rule, QStringView text)
{
    if (rule.maxLength > 0 && text.size() > rule.maxLength)
        return false;
    if (rule.digitsOnly)
        for (QChar c : text)
            if (!IsAsciiDigit(c))
                return false;
    return true;
}

std::optional<QString> Taken(const FieldRule& rule, const QString& before, const QString& after, int& caret)
{
    // Outside Fit, an edit that keeps the rule is taken whole; Fit always goes through the rewrite
    // below.
    if (rule.unruly != Unruly::Fit && Admits(rule, after))
        return after;
    // The user's change: what stands between the unchanged start and end.
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // The suffix stops before it would overlap the prefix: before "aa", after "aaa" gives head 2,
    // tail 0 and inserted "a".
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const QString inserted = after.mid(head, after.size() - head - tail);
    QString kept;
    for (QChar c : inserted)
        if (!rule.digitsOnly || IsAsciiDigit(c))
            kept += c;
    if (rule.unruly == Unruly::Cut && kept.size() < inserted.size())
        return std::nullopt;
    const Rewrite rewrite = rule.unruly == Unruly::Fit ? rule.onKeyUp : Rewrite::None;
    const QString start = after.left(head);
    const QString end = after.right(tail);
    QString result = Rewritten(rewrite, start + kept + end);
    // Fit, digits only, maximum 4: before "12", after "12a345" keeps "345", which makes "12345",
    // one too long. kept drops to "34", giving "1234" with the caret at 4.
    while (rule.maxLength > 0 && result.size() > rule.maxLength && !kept.isEmpty()) {
        kept.chop(qMin(result.size() - rule.maxLength, kept.size()));
        result = Rewritten(rewrite, start + kept + end);
    }
    // Nothing of what was typed or pasted may stay: the field keeps its text.
    if (!inserted.isEmpty() && kept.isEmpty())
        return std::nullopt;
    const QString raw = start + kept + end;
    qsizetype trimmedAhead = 0;
    // A rewrite that shortened the text is taken to have trimmed leading blanks, moving the caret
    // back by them: Fit with TrimUpper, "" to "  ab" gives "AB" and caret 4-2=2.
    if (result.size() < raw.size())
        while (trimmedAhead < raw.size() && raw.at(trimmedAhead).unicode() <= 32)
            ++trimmedAhead;
    caret = int(qBound(qsizetype(0), head + kept.size() - trimmedAhead, result.size()));
    return result;
}
