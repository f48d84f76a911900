// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/core/SheetDocument.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

// A sheet laid out for print from its HTML: every page with a running head, and the page number
// and the maker at its foot. The same painting serves a PDF file and the print dialog's printer.
class SheetPdf {
    Q_DECLARE_TR_FUNCTIONS(SheetPdf)

public:
    // Paints every page onto a printer or PDF writer set up by the caller (paper, margins); false
    // when the device will not take the pages.
    static bool paint(const SheetDocument& sheet, QPagedPaintDevice& device);
    // The whole PDF file, on the given paper; empty when it could not be made.
    static QByteArray write(const SheetDocument& sheet, QPageSize::PageSizeId paper);
    // The page margins, the same on screen-less PDF and on paper.
    static QMarginsF margins();
};
