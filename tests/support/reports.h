#pragma once
// Looks into reports where the tests need to and the program does not.
#include "core/platform/report/memotext.h"
#include "core/platform/report/report.h"

#include <QFontMetricsF>
#include <QString>
#include <variant>

// The picture of that name on any page or in any band; nullptr when absent.
inline ReportPicture* FindPicture(Report& report, const QString& name)
{
    ReportObject* o = report.FindObject(name);
    return o ? std::get_if<ReportPicture>(o) : nullptr;
}

// Width of a text in a memo's font, mm.
inline double TextWidth(const ReportFont& font, const QString& text)
{
    return QFontMetricsF(MemoFont(font)).horizontalAdvance(text) / kTextUnitsPerMm;
}
