#pragma once
#include "core/platform/formats.h"

#include <QString>
#include <QtGlobal>

// The amount of a slip in upper-case Italian words: the euros, then " E ",
// the cents and " CENTESIMI" when there are cents, "- " before a negative
// amount. The words reach up to the thousands of millions.
QString NumeroToStringa(Currency amount);
// 0 to 999 in lower-case words; the empty text for 0.
QString IntToStrFinoA999(int n);
// base multiplied by itself e times, in 32-bit arithmetic.
int IntPow(int base, quint16 e);
int IntPow10(quint16 e);
