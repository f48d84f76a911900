// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/SheetPdf.h"

#include "backup/core/SystemSnapshot.h"
#include "sheet/output/SheetHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The PDF's own resolution: fine enough for hairlines, coarse enough to keep coordinates small.
constexpr int kResolution = 600;
// Lays a sheet out for paged output. paint renders the sheet's HTML into a QTextDocument whose
// page height is the page minus the head and foot bands. It then draws each page's slice of that
// document between a running head and a footer. write runs paint on a PDF writer into an in-memory
// buffer.
constexpr qreal kBodyPoints = 8.5;
constexpr qreal kBandPoints = 7.5;

qreal points(const QPaintDevice& device, qreal pt)
{
    // Points to device units: at 600 dpi, 0.5 pt is about 4.2 units.
    return pt * device.logicalDpiY() / 72.0;
}

} // namespace

QMarginsF SheetPdf::margins()
{
    // Millimetres in the order left, top, right, bottom.
    return {14, 12, 14, 10};
}

bool SheetPdf::paint(const SheetDocument& sheet, QPagedPaintDevice& device)
{
    QTextDocument doc;
    // The layout measures fonts at the device's resolution, so page breaks match what gets drawn.
    doc.documentLayout()->setPaintDevice(&device);
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(kBodyPoints);
    doc.setDefaultFont(body);
    doc.setDocumentMargin(0);
    doc.setHtml(SheetHtml::write(sheet));

    QFont band = body;
    band.setPointSizeF(kBandPoints);
    const qreal lineHeight = QFontMetricsF(band, &device).height();
    // The head band is 2.2 lines of band text and the foot band 2 lines; whatever height is left
    // is the body each page shows.
    const qreal head = lineHeight * 2.2;
    const qreal foot = lineHeight * 2.0;
    const QSizeF page(device.width(), device.height());
    const QSizeF bodySize(page.width(), page.height() - head - foot);
    // On a page too short for both bands, nothing is painted and paint fails.
    if (bodySize.height() <= 0)
        return false;
    doc.setPageSize(bodySize);
    const int pages = doc.pageCount();

    QPainter p;
    if (!p.begin(&device))
        return false;
    const QColor quiet(0x6e, 0x6e, 0x73);
    const QPen rule(QColor(0x9a, 0xa5, 0xb1), points(device, 0.5));
    for (int i = 0; i < pages; ++i) {
        // The device is already on its first page, so a new page is requested only from the second
        // page on; a refusal ends painting with false.
        if (i > 0 && !device.newPage())
            return false;
        p.setFont(band);
        p.setPen(quiet);
        p.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(band, &device).elidedText(sheet.runningHead, Qt::ElideMiddle, page.width()));
        p.setPen(rule);
        p.drawLine(QPointF(0, lineHeight * 1.4), QPointF(page.width(), lineHeight * 1.4));

        p.save();
        // Shifting up by i body heights and clipping to that slice draws page i's part of the
        // document under the head: with a body of 6000 units, i = 1 shows document y 6000 to
        // 12000.
        p.translate(0, head - i * bodySize.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * bodySize.height(), bodySize.width(), bodySize.height());
        p.setClipRect(context.clip);
        doc.documentLayout()->draw(&p, context);
        p.restore();

        const QRectF footer(0, page.height() - lineHeight, page.width(), lineHeight);
        p.setPen(rule);
        p.drawLine(QPointF(0, footer.top() - lineHeight * 0.4),
                   QPointF(page.width(), footer.top() - lineHeight * 0.4));
        p.setPen(quiet);
        p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, sheet.madeBy);
        p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, tr("Page %1 of %2").arg(i + 1).arg(pages));
    }
    return p.end();
}

QByteArray SheetPdf::write(const SheetDocument& sheet, QPageSize::PageSizeId paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageSize(QPageSize(paper));
        writer.setPageMargins(margins(), QPageLayout::Millimeter);
        writer.setTitle(sheet.runningHead);
        writer.setCreator(SystemSnapshot::currentTool());
        if (!paint(sheet, writer))
            return {};
    }
    return buffer.data();
}
