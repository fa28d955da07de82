#pragma once
#include "core/platform/recordscan.h"
#include "core/slips/schedabollettino.h"

#include <QString>

// A slip read in place while scanning an archive; a whole record converts to it.
using SlipView = RecordView<TSchedaBollettino>;

// The line by which every list of slips shows a slip: account, due date,
// amount, payee and payer in columns of fixed width, then the first reason
// line whole. The columns take kSlipLineHead characters; the euro sign is
// U+20AC.
inline constexpr int kSlipLineHead = 109;
QString SlipLine(const SlipView& slip);
