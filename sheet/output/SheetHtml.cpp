// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/output/SheetHtml.h"

#include "korvel/Version.h"

#include <algorithm>

namespace SheetHtml {

namespace {

// What a browser and Qt's text document both read: borders collapse, a header row repeats on
// every printed page a table runs over, a section may start a page.
const char* const kStyle = R"(
body { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif; font-size: 8.5pt; color: #1d1d1f; }
h1 { font-size: 17pt; font-weight: bold; color: #1f3a5f; margin-top: 0px; margin-bottom: 8px; }
h2 { font-size: 12pt; font-weight: bold; color: #1f3a5f; margin-top: 18px; margin-bottom: 6px; }
h2.page { page-break-before: always; margin-top: 0px; }
p { margin-top: 0px; margin-bottom: 6px; }
p.legend { color: #4a4a4f; font-size: 7.5pt; margin-top: 8px; margin-bottom: 4px; }
p.made { color: #6e6e73; font-size: 7pt; margin-top: 12px; }
table { border-collapse: collapse; margin-bottom: 12px; }
table.facts td, table.facts th { padding-left: 0px; padding-right: 16px; padding-top: 1px; padding-bottom: 1px; text-align: left; vertical-align: top; }
table.facts th { font-weight: normal; color: #4a4a4f; }
table.facts td { font-weight: bold; }
table.grid { border-width: 1px; border-style: solid; border-color: #9aa5b1; }
table.grid td, table.grid th { border-width: 1px; border-style: solid; border-color: #9aa5b1; padding-left: 4px; padding-right: 4px; padding-top: 1px; padding-bottom: 1px; vertical-align: top; }
table.grid th { background-color: #e3e9f0; font-weight: bold; text-align: left; }
table.compact { font-size: 7.5pt; }
table.grid th.caption { background-color: #1f3a5f; color: #ffffff; font-size: 9.5pt; }
table.grid th.group { background-color: #eef2f6; text-align: center; }
td.value, table.grid th.value { text-align: right; white-space: nowrap; }
td.mark, table.grid th.mark { text-align: center; color: #b3261e; font-weight: bold; }
td.unknown { font-style: italic; color: #8a4b00; background-color: #fff4dc; }
td.marked { font-weight: bold; background-color: #fbe9e7; }
)";

// Writes a sheet as one HTML page. write emits the head with the inline style, the title, the
// facts, the legend, each section's heading, paragraphs and tables, and the maker line last.
// writeTable turns a SheetTable into a grid with its header rows in thead; column classes come
// from markColumns and valueColumns and cell classes from each cell's flags. writeFacts pairs
// short facts two to a row. Every text from the sheet goes through escaped.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// At least 1, so the caption row still spans one column when the table has no headers.
int columnCount(const SheetTable& table)
{
    return std::max<int>(1, int(table.headers.size()));
}

void writeTable(QString& out, const SheetTable& table)
{
    const int columns = columnCount(table);
    // Compact tables add a second class next to grid, which gives them the smaller font.
    out += QStringLiteral("<table class=\"%1\" width=\"100%\" cellspacing=\"0\">\n<thead>\n")
               .arg(table.compact ? QStringLiteral("grid compact") : QStringLiteral("grid"));
    // The caption spans every header column; group cells follow in their own row, each as wide as
    // its span.
    if (!table.caption.isEmpty())
        out += QStringLiteral("<tr><th class=\"caption\" colspan=\"%1\">%2</th></tr>\n")
                   .arg(columns)
                   .arg(escaped(table.caption));
    if (!table.groups.empty()) {
        out += QStringLiteral("<tr>");
        for (const SheetColumnGroup& g : table.groups)
            out +=
                QStringLiteral("<th class=\"group\" colspan=\"%1\">%2</th>").arg(g.span).arg(escaped(g.text));
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("<tr>");
    // Header cells use the same column rules as body cells; a mark column is also held to minimal
    // width with width 1%.
    for (int c = 0; c < int(table.headers.size()); ++c) {
        const bool mark = contains(table.markColumns, c);
        const QString cls = mark              ? QStringLiteral(" class=\"mark\" width=\"1%\"")
            : contains(table.valueColumns, c) ? QStringLiteral(" class=\"value\"")
                                              : QString();
        out += QStringLiteral("<th%1>%2</th>").arg(cls, escaped(table.headers[c]));
    }
    out += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    // column counts grid columns, not cells: it advances by each cell's span, so after a cell in
    // column 0 spanning 2, the next cell is checked as column 2.
    for (const auto& row : table.rows) {
        out += QStringLiteral("<tr>");
        int column = 0;
        for (const SheetCell& cell : row) {
            QStringList classes;
            // Mark wins when a column appears in both lists.
            if (contains(table.markColumns, column))
                classes << QStringLiteral("mark");
            else if (contains(table.valueColumns, column))
                classes << QStringLiteral("value");
            // A not-known cell keeps its column class and adds unknown, for example class="value
            // unknown".
            if (cell.notKnown)
                classes << QStringLiteral("unknown");
            // In a mark column the mark column's own style applies, so marked is added only in
            // other columns.
            if (cell.marked && !contains(table.markColumns, column))
                classes << QStringLiteral("marked");
            QString attributes;
            if (!classes.isEmpty())
                attributes += QStringLiteral(" class=\"%1\"").arg(classes.join(QLatin1Char(' ')));
            if (cell.span > 1)
                attributes += QStringLiteral(" colspan=\"%1\"").arg(cell.span);
            out += QStringLiteral("<td%1>%2</td>").arg(attributes, escaped(cell.text));
            column += cell.span;
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n</table>\n");
}

// Two facts to a row where they are short; a long one (a path, a note) has a row of its own.
void writeFacts(QString& out, const std::vector<std::pair<QString, QString>>& facts)
{
    // A value over 40 characters takes a whole row: the label plus one cell spanning three
    // columns, as wide as a pair of facts.
    constexpr qsizetype kShort = 40;
    out += QStringLiteral("<table class=\"facts\" cellspacing=\"0\">\n");
    QString pending;
    const auto cells = [](const std::pair<QString, QString>& fact) {
        return QStringLiteral("<th>%1</th><td>%2</td>").arg(escaped(fact.first), escaped(fact.second));
    };
    for (const auto& fact : facts) {
        // A long fact is written at once, while a pending short fact waits for the next short one,
        // so a long fact can come out before a short fact given ahead of it.
        if (fact.second.size() > kShort) {
            out += QStringLiteral("<tr><th>%1</th><td colspan=\"3\">%2</td></tr>\n")
                       .arg(escaped(fact.first), escaped(fact.second));
            continue;
        }
        // A short fact is held until a second one arrives to share its row.
        if (pending.isEmpty()) {
            pending = cells(fact);
            continue;
        }
        out += QStringLiteral("<tr>") + pending + cells(fact) + QStringLiteral("</tr>\n");
        pending.clear();
    }
    // A short fact left over at the end gets a row of its own.
    if (!pending.isEmpty())
        out += QStringLiteral("<tr>") + pending + QStringLiteral("</tr>\n");
    out += QStringLiteral("</table>\n");
}

} // namespace

QString write(const SheetDocument& sheet)
{
    QString out;
    // An empty language falls back to "en" for the lang attribute.
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\"/>\n")
               .arg(escaped(sheet.language.isEmpty() ? QStringLiteral("en") : sheet.language));
    out += QStringLiteral("<meta name=\"generator\" content=\"KorvelConfig %1\"/>\n")
               .arg(QLatin1String(Korvel::kVersion));
    // The title element holds the running head rather than the bare title, so the source shows as
    // well; kStyle goes in unescaped.
    out += QStringLiteral("<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n")
               .arg(escaped(sheet.runningHead), QLatin1String(kStyle));
    out += QStringLiteral("<h1>%1</h1>\n").arg(escaped(sheet.title));
    writeFacts(out, sheet.facts);
    if (!sheet.legend.isEmpty())
        out += QStringLiteral("<p class=\"legend\">%1</p>\n").arg(escaped(sheet.legend));
    for (const SheetSection& section : sheet.sections) {
        // A newPage section gets the page class, whose style breaks the page before the heading
        // and drops its top margin.
        out += QStringLiteral("<h2%1>%2</h2>\n")
                   .arg(section.newPage ? QStringLiteral(" class=\"page\"") : QString(),
                        escaped(section.heading));
        for (const QString& paragraph : section.paragraphs)
            out += QStringLiteral("<p>%1</p>\n").arg(escaped(paragraph));
        for (const SheetTable& table : section.tables)
            writeTable(out, table);
    }
    // An empty maker line writes no paragraph.
    if (!sheet.madeBy.isEmpty())
        out += QStringLiteral("<p class=\"made\">%1</p>\n").arg(escaped(sheet.madeBy));
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

} // namespace SheetHtml
