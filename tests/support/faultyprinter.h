/*
 * Stands in for a real printer so print paths can be tested without a print system. The printer
 * installs one Engine as both its paint engine and its print engine. The engine accepts and
 * discards all drawing, keeps QPrinter's settings in a property map, and answers device metrics
 * from the stored page layout at 300 dpi. The chosen Fault decides whether begin fails, the final
 * state is Error, or end returns false. The caller's int receives the page count.
 */
#pragma once
// A printer of the print system that fails as real ones do: it cannot be
// painted on (QPainter::begin fails: no device, no spool file), it ends in
// its error state after the pages (QPrinter::printerState() is Error), or
// its end fails. Or it works, and counts the pages it was given into pages.
// It takes
// the place of Qt's print engine through QPrinter::setEngines, so the
// program paints on it exactly as on a real printer.
#include <QMap>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QVariant>

class FaultyPrinter final : public QPrinter {
public:
    // None prints normally; each other value fails at one point of the job.
    enum class Fault { None, CannotBegin, EndsInError, EndFails };

    // pages is written by the engine as the job runs, so the int must outlive the printer.
    FaultyPrinter(Fault fault, const QString& name, int& pages)
        : QPrinter(QPrinter::HighResolution), engine_(fault, pages)
    {
        engine_.setProperty(QPrintEngine::PPK_PrinterName, name);
        setEngines(&engine_, &engine_);
    }
    ~FaultyPrinter() override = default;

private:
    class Engine final : public QPaintEngine, public QPrintEngine {
    public:
        // Defaults the printer reads back before any setting arrives: one copy, copies supported,
        // 300 dpi.
        Engine(Fault fault, int& pages) : QPaintEngine(QPaintEngine::AllFeatures), pages_(pages), fault_(fault)
        {
            properties_[PPK_SupportsMultipleCopies] = true;
            properties_[PPK_CopyCount] = 1;
            properties_[PPK_Resolution] = kDpi;
        }

        // The painting.
        bool begin(QPaintDevice*) override
        {
            // A failed begin leaves the page count and state untouched.
            if (fault_ == Fault::CannotBegin)
                return false;
            state_ = QPrinter::Active;
            // Starting to paint opens the first page, so a job of three pages counts 1 here plus 2
            // in newPage.
            pages_ = 1;
            return true;
        }
        bool end() override
        {
            // EndsInError still returns true from end, so only the printer state shows the
            // failure. EndFails leaves the state Idle and returns false.
            state_ = fault_ == Fault::EndsInError ? QPrinter::Error : QPrinter::Idle;
            return fault_ != Fault::EndFails;
        }
        // Drawing is discarded; only the page count and states matter to the tests.
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        void drawTextItem(const QPointF&, const QTextItem&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawRects(const QRectF*, int) override { }
        void drawLines(const QLineF*, int) override { }
        // User marks this as a custom paint engine.
        Type type() const override { return QPaintEngine::User; }

        // The printing.
        void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties_[key] = value; }
        QVariant property(PrintEnginePropertyKey key) const override { return properties_.value(key); }
        bool newPage() override
        {
            ++pages_;
            return true;
        }
        bool abort() override
        {
            state_ = QPrinter::Aborted;
            return true;
        }
        // Pixel sizes come from the stored page layout at 300 dpi, so an A4 portrait page is 2480
        // by 3508 pixels and 210 by 297 mm.
        int metric(QPaintDevice::PaintDeviceMetric metric) const override
        {
            const QRect page = properties_.value(PPK_QPageLayout).value<QPageLayout>().fullRectPixels(kDpi);
            const QSizeF mm =
                properties_.value(PPK_QPageLayout).value<QPageLayout>().fullRect(QPageLayout::Millimeter).size();
            switch (metric) {
            case QPaintDevice::PdmWidth:
                return page.width();
            case QPaintDevice::PdmHeight:
                return page.height();
            case QPaintDevice::PdmWidthMM:
                return qRound(mm.width());
            case QPaintDevice::PdmHeightMM:
                return qRound(mm.height());
            case QPaintDevice::PdmNumColors:
                return INT_MAX;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return kDpi;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            }
            return 0;
        }
        QPrinter::PrinterState printerState() const override { return state_; }

    private:
        // A reference to the caller's counter, which the engine updates directly.
        int& pages_;
        static constexpr int kDpi = 300;
        Fault fault_;
        QPrinter::PrinterState state_ = QPrinter::Idle;
        QMap<PrintEnginePropertyKey, QVariant> properties_;
    };

    Engine engine_;
};
