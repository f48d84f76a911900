// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/core/SheetDocument.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QString>
#include <optional>

// A sheet into the file a name asks for: PDF, HTML or CSV by its ending.
class SheetExport {
    Q_DECLARE_TR_FUNCTIONS(SheetExport)

public:
    enum class Format { Pdf, Html, Csv };

    // By the name's ending, in any case: .pdf, .html or .htm, .csv; none for any other.
    static std::optional<Format> formatOf(const QString& path);
    // "pdf", "html", "csv": as a program names the format.
    static QString formatName(Format format);

    // Lays the sheet out in the format and writes the file whole; false with the file and the
    // reason in `error`. PDF pages are of the given paper.
    static bool save(const SheetDocument& sheet, const QString& path, QString* error,
                     QPageSize::PageSizeId paper = QPageSize::A4);
};
