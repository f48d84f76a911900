// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/SheetExport.h"

#include "sheet/output/SheetCsv.h"
#include "sheet/output/SheetFile.h"
#include "sheet/output/SheetHtml.h"
#include "sheet/output/SheetPdf.h"

#include <QFileInfo>

// Writes a sheet in the format named by its path's suffix. formatOf reads the suffix, and save
// builds the bytes with the PDF, HTML or CSV writer, then hands them to SheetFile::write. A path
// with any other suffix is refused before anything is laid out.
std::optional<SheetExport::Format> SheetExport::formatOf(const QString& path)
{
    // The suffix is the text after the last dot, lowercased, so "Sheet.PDF" counts as pdf and a
    // name without a dot has no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Format::Html;
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

QString SheetExport::formatName(Format format)
{
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("pdf");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Csv:
        return QStringLiteral("csv");
    }
    return {};
}

bool SheetExport::save(const SheetDocument& sheet, const QString& path, QString* error,
                       QPageSize::PageSizeId paper)
{
    const std::optional<Format> format = formatOf(path);
    if (!format) {
        if (error)
            *error = tr("%1: a sheet is written as .pdf, .html or .csv").arg(path);
        return false;
    }
    QByteArray bytes;
    switch (*format) {
    case Format::Pdf:
        bytes = SheetPdf::write(sheet, paper);
        // Empty bytes mean SheetPdf could not paint the pages; the error is returned here so no
        // empty file is written.
        if (bytes.isEmpty()) {
            if (error)
                *error = tr("%1: the pages could not be laid out").arg(path);
            return false;
        }
        break;
    case Format::Html:
        bytes = SheetHtml::write(sheet).toUtf8();
        break;
    case Format::Csv:
        bytes = SheetCsv::write(sheet);
        break;
    }
    return SheetFile::write(path, bytes, error);
}
