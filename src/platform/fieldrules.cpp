/*
 * Applies a FieldRule: Rewritten maps each kind of rewrite to its change of text, and Admits
 * checks a user's text against the rule's length limit and its digits-only setting.
 */
#include "platform/fieldrules.h"

#include "platform/text.h"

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
    // A maxLength of 0 or less sets no limit; the length is counted in UTF-16 units.
    if (rule.maxLength > 0 && text.size() > rule.maxLength)
        return false;
    if (rule.digitsOnly)
        for (QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    return true;
}
