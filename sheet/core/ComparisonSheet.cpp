// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/core/ComparisonSheet.h"

#include "backup/core/BackupParameters.h"
#include "backup/core/ModuleNames.h"
#include "common/Language.h"
#include "sheet/core/SheetTexts.h"

#include <functional>

namespace {

// Maps the family to the fixed key the records carry, the same in every language; a value outside
// the three cases gives an empty key.
QString familyKey(ModuleFamily family)
{
    switch (family) {
    case ModuleFamily::Track:
        return QStringLiteral("track");
    case ModuleFamily::Gx20:
        return QStringLiteral("gx20");
    case ModuleFamily::Yq:
        return QStringLiteral("yq");
    }
    return {};
}

// The controller as the sides table shows it: "not known" when no type was read, the model's name
// where ModuleNames has one, else the number, so type 7 with no model reads "type 7".
QString controllerText(std::optional<int> type)
{
    if (!type)
        return SheetTexts::notKnown();
    const QString model = ModuleNames::controllerModel(*type);
    return model.isEmpty() ? ComparisonSheet::tr("type %1").arg(*type) : model;
}

// A cell of a difference as the sheet shows it; a value that never arrived is not known.
SheetCell cell(const QString& text)
{
    // The sentinel texts of SnapshotComparison are checked first: "missing" becomes an unknown
    // cell, so the writers show it as not known, and "absent" stays a plain cell. Any other text
    // goes through BackupParameters::shown.
    if (text == SnapshotComparison::kMissing)
        return SheetCell::unknown(ComparisonSheet::tr("missing"));
    if (text == SnapshotComparison::kAbsent)
        return SheetCell::plain(ComparisonSheet::tr("absent"));
    return SheetCell::plain(BackupParameters::shown(text));
}

// An absent number becomes an empty field rather than "0", so a record can tell no number from
// zero.
QString number(const std::optional<int>& n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

// Fixed and untranslated. Its twelve names must stay in the order of the fields pushed for each
// row in make, or programs that read the records get shifted columns.
QStringList ComparisonSheet::recordHeader()
{
    return {QStringLiteral("kind"),   QStringLiteral("family"),    QStringLiteral("address"),
            QStringLiteral("unit"),   QStringLiteral("module"),    QStringLiteral("set"),
            QStringLiteral("key"),    QStringLiteral("parameter"), QStringLiteral("first"),
            QStringLiteral("second"), QStringLiteral("firstText"), QStringLiteral("secondText")};
}

SheetDocument ComparisonSheet::make(const Side& first, const Side& second)
{
    // Compares the two snapshots here, then lays out the result as the overload below does.
    return make(SnapshotComparison(first.snapshot, second.snapshot), first, second);
}

SheetDocument ComparisonSheet::make(const SnapshotComparison& comparison, const Side& first,
                                    const Side& second)
{
    SheetDocument doc;
    doc.language = Language::current();
    doc.title = tr("Comparison sheet");
    doc.runningHead = tr("%1: %2 and %3").arg(doc.title, first.source, second.source);
    // The count in the title block is the number of comparison rows, which is also the number of
    // records the loop below adds.
    const int n = int(comparison.rows().size());
    doc.facts = {
        {first.title, first.source}, {second.title, second.source}, {tr("Differences"), QString::number(n)}};
    doc.legend = tr("Each row is a difference between the two sides, with both values and their meaning. "
                    "\"%1\" marks a value that one side could not read; \"%2\" a module that one side "
                    "does not have.")
                     .arg(tr("missing"), tr("absent"));
    doc.madeBy = tr("Made %1 by %2")
                     .arg(SheetTexts::moment(QDateTime::currentDateTime()), SystemSnapshot::currentTool());

    SheetTable sides;
    sides.headers << QString() << first.title << second.title;
    // Each fact is a label and one function applied to both snapshots, so both columns are worked
    // out the same way and a new fact needs one entry.
    for (const auto& [label, of] :
         std::initializer_list<std::pair<QString, std::function<QString(const SystemSnapshot&)>>>{
             {tr("Read"), [](const SystemSnapshot& s) { return SheetTexts::moment(s.created); }},
             {tr("Read by"), [](const SystemSnapshot& s) { return s.tool; }},
             {tr("Controller"), [](const SystemSnapshot& s) { return controllerText(s.controller.type); }},
             {tr("Protocol version"),
              [](const SystemSnapshot& s) { return SheetTexts::version(s.controller.protocolVersion); }},
             {tr("System version"),
              [](const SystemSnapshot& s) { return SheetTexts::version(s.controller.systemVersion); }},
             {tr("Modules found"),
              [](const SystemSnapshot& s) { return QString::number(s.modules().size()); }},
         }) {
        sides.rows.push_back({SheetCell::plain(label), SheetCell::plain(of(first.snapshot)),
                              SheetCell::plain(of(second.snapshot))});
    }
    doc.sections.push_back({tr("The two sides"), {}, {std::move(sides)}, false});

    SheetSection differences{tr("Differences"), {}, {}, false};
    // A matching comparison gets a sentence instead of an empty table, and it adds no records.
    if (comparison.matches()) {
        differences.paragraphs << tr("None: the two sides match.");
    } else {
        SheetTable table;
        table.headers = SnapshotComparison::headers(first.title, second.title);
        // Columns 3 and 4 hold the two sides' values; the record below takes them as firstText and
        // secondText.
        table.valueColumns = {3, 4};
        for (const SnapshotComparison::Row& row : comparison.rows()) {
            const QStringList cells = SnapshotComparison::cells(row);
            std::vector<SheetCell> shown;
            // The first three cells are labels and only go through BackupParameters::shown. From
            // index 3 on, cell() turns the sentinel texts into "missing" or "absent".
            for (qsizetype i = 0; i < cells.size(); ++i)
                shown.push_back(i < 3 ? SheetCell::plain(BackupParameters::shown(cells[i])) : cell(cells[i]));
            table.rows.push_back(std::move(shown));
            // One record for each row, in recordHeader order. The module and value parts are blank
            // when the row has none. The module, parameter and value texts are read back from the
            // table row, so the record and the table agree.
            doc.records.push_back(
                {SnapshotComparison::kindName(row.kind),
                 row.module ? familyKey(row.module->family) : QString(),
                 row.module ? QString::number(row.module->address) : QString(),
                 row.module ? QString::number(row.module->unit) : QString(), table.rows.back()[0].text,
                 row.value ? BackupParameters::setKey(row.value->set) : QString(),
                 row.value ? BackupParameters::key(*row.value) : QString(), table.rows.back()[2].text,
                 number(row.firstNumber), number(row.secondNumber), table.rows.back()[3].text,
                 table.rows.back()[4].text});
        }
        differences.tables.push_back(std::move(table));
    }
    doc.sections.push_back(std::move(differences));
    // Set whether or not any record was added, so even a matching comparison exports its header.
    doc.recordHeader = recordHeader();
    return doc;
}
