/*
 * Captures the texts a ReportDocument page paints. PageTexts paints one page onto a TextPage. Its
 * TextRecorder engine does nothing for state changes, pixmaps, paths or polygons. It appends each
 * text item's string in the order drawTextItem receives it.
 */
#pragma once

#include "reportrender/ReportDocument.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

namespace bidreview::reportrender::test {

// The texts a page paints, in the order painted: what a reader of the printed page gets.
class TextRecorder final : public QPaintEngine
{
  public:
    // All features are declared so QPainter calls this engine directly instead of emulating
    // features it lacks.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextPage final : public QPaintDevice
{
  public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

  private:
    // mutable because paintEngine() is const yet has to hand out a non-const engine.
    mutable TextRecorder m_engine;
};

inline QStringList PageTexts(const ReportDocument& document, int page)
{
    TextPage device;
    QPainter painter(&device);
    document.paintPage(painter, page);
    // Painting is ended before the recorded texts are copied out.
    painter.end();
    return device.texts();
}

} // namespace bidreview::reportrender::test
