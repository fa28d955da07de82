#pragma once
// Where a rendered page carries ink: tests look for the dark pixels of the
// characters printed inside a region given in millimetres.
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <climits>
#include <cmath>

// The bounding box, in mm, of the dark pixels inside the region; empty
// (null) when the region is blank.
inline QRectF InkBox(const QImage& image, const QRectF& regionMm, double dotsPerMm, int threshold = 110)
{
    const int x0 = std::max(0, int(std::floor(regionMm.left() * dotsPerMm)));
    const int y0 = std::max(0, int(std::floor(regionMm.top() * dotsPerMm)));
    const int x1 = std::min(image.width() - 1, int(std::ceil(regionMm.right() * dotsPerMm)) - 1);
    const int y1 = std::min(image.height() - 1, int(std::ceil(regionMm.bottom() * dotsPerMm)) - 1);
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (qGray(image.pixel(x, y)) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRectF(left / dotsPerMm, top / dotsPerMm, (right - left + 1) / dotsPerMm, (bottom - top + 1) / dotsPerMm);
}

inline bool HasInk(const QImage& image, const QRectF& regionMm, double dotsPerMm)
{
    return !InkBox(image, regionMm, dotsPerMm).isNull();
}

// True when the ink box lies inside the frame (with a tolerance in mm).
inline bool Within(const QRectF& ink, const QRectF& frame, double tolerance = 0.15)
{
    return !ink.isNull() && frame.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(ink);
}
