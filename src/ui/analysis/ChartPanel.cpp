/*
 * Wraps one chart view and a right-aligned "导出图片" button. setChart swaps the new chart in and
 * deletes the previous one, so the panel owns whatever it shows. exportPicture asks for a path
 * through ChooseExportFile. savePicture then renders picture() to PNG in memory and writes the
 * bytes atomically. RunGuarded reports any failure, and the export notice appears only after a
 * successful write.
 */
#include "analysis/ChartPanel.h"
#include "shell/ExportNotice.h"
#include "shell/GuardedAction.h"
#include "shell/SaveFileChoice.h"

#include "core/AtomicFile.h"
#include "core/EngineError.h"
#include "core/Prompter.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

ChartPanel::ChartPanel(const QString& name, const QString& fileName, core::Prompter& prompter,
                       QWidget* parent)
    : QWidget(parent), m_prompter(prompter), m_fileName(fileName)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumHeight(220);
    layout->addWidget(m_view, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_export = new QPushButton(u"导出图片"_s, this);
    m_export->setObjectName(u"btnExportPicture"_s);
    buttons->addWidget(m_export);
    layout->addLayout(buttons);
    connect(m_export, &QPushButton::clicked, this, &ChartPanel::exportPicture);
}

void ChartPanel::setChart(QChart* chart)
{
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    // The old chart is deleted only after the view has taken the new one, so the view never points
    // at a freed chart. On the first call old is null, and deleting it does nothing.
    delete old;
}

QChart* ChartPanel::chart() const
{
    return m_view->chart();
}

QImage ChartPanel::picture() const
{
    // Sharp when printed or put on a slide: at least kPictureWidth logical pixels, at twice the density.
    const QSize shown = m_view->viewport()->size().expandedTo(QSize(1, 1));
    // For example, a 400×300 viewport gives scale 2, a logical size of 800×600 and an image of
    // 1600×1200 pixels. A viewport 1000 wide keeps scale 1. The expandedTo above keeps the width
    // from being zero in this division.
    const double scale = std::max(1.0, double(kPictureWidth) / shown.width());
    const QSize logical(qRound(shown.width() * scale), qRound(shown.height() * scale));
    QImage image(logical * kPictureDensity, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPictureDensity);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The viewport's rectangle is drawn scaled into the whole logical area, so the picture keeps
    // the on-screen layout at the larger size.
    m_view->render(&painter, QRectF(QPointF(0, 0), QSizeF(logical)), m_view->viewport()->rect());
    return image;
}

bool ChartPanel::savePicture(const QString& path) const
{
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // Encoding happens in memory first, so a failed encode returns false before any file is
    // touched.
    if (!picture().save(&encoded, "PNG"))
        return false;
    core::WriteFileAtomically(path, encoded.data());
    return true;
}

void ChartPanel::exportPicture()
{
    const QString path =
        ChooseExportFile(m_prompter, u"导出图片"_s, u"PNG图片(*.png)|*.png"_s, m_fileName, u"png"_s);
    if (path.isEmpty())
        return;
    const bool written = RunGuarded(m_prompter, [&] {
        // A false result becomes an EngineError, so RunGuarded shows the message and returns
        // false, and no notice follows.
        if (!savePicture(path))
            throw core::EngineError(u"无法写入图片文件：%1"_s.arg(path));
    });
    if (written)
        ShowExportNotice(this, path);
}

} // namespace bidreview::ui
