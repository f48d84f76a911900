// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/SheetCsv.h"

namespace SheetCsv {

// Turns the sheet's records into CSV. write puts the record header, then each record, on its own
// line through field, which quotes a field only when it holds a comma, a quote or a line break.
QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Quotes are doubled before the field is wrapped, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray write(const SheetDocument& sheet)
{
    QString out;
    const auto line = [&out](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            out += field(fields[i]);
        }
        out += QLatin1Char('\n');
    };
    line(sheet.recordHeader);
    for (const QStringList& record : sheet.records)
        line(record);
    // Lines end in a bare newline, and the whole text is encoded as UTF-8.
    return out.toUtf8();
}

} // namespace SheetCsv
