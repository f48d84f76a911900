// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/widgets/SheetCommands.h"

#include "backup/widgets/BackupCommands.h"
#include "common/FileDialogs.h"
#include "common/MessageBoxes.h"
#include "sheet/core/ComparisonSheet.h"
#include "sheet/core/SheetTexts.h"
#include "sheet/core/SystemSheet.h"
#include "sheet/output/PaperSize.h"
#include "sheet/output/SheetExport.h"
#include "sheet/output/SheetPdf.h"
#include "sheet/widgets/SheetDialogs.h"

#include <QDateTime>
#include <QFileInfo>

// Turns the print and export commands into a sheet. It keeps the latest backup and comparison that
// BackupCommands signals and offers them alongside a backup file and a fresh reading. It builds a
// SystemSheet or ComparisonSheet from the user's choice and sends that sheet to the printer or to
// SheetExport. LastBackup and LastComparison hold their snapshots by value, so a sheet can be made
// later without reading the system again.
struct SheetCommands::LastBackup {
    SystemSnapshot snapshot;
    QString path;
};

// The sources become the sheet's source lines, the titles come from BackupOutput's sides, and the
// names only label the choice.
struct SheetCommands::LastComparison {
    SystemSnapshot first;
    SystemSnapshot second;
    QString firstSource;
    QString secondSource;
    QString firstTitle;
    QString secondTitle;
    QString firstName; // for the question: a file's name, or the system
    QString secondName;
};

SheetCommands::SheetCommands(BackupCommands& backup, MessageBoxes& boxes, FileDialogs& files,
                             SheetDialogs& dialogs, QObject* parent)
    : QObject(parent), m_backup(backup), m_boxes(boxes), m_files(&files), m_dialogs(&dialogs)
{
    // Each new signal replaces the stored result, so only the latest backup and the latest
    // comparison are kept.
    connect(&backup, &BackupCommands::backupMade, this, &SheetCommands::keepBackup);
    connect(&backup, &BackupCommands::comparisonMade, this, &SheetCommands::keepComparison);
}

SheetCommands::~SheetCommands() = default;

void SheetCommands::keepBackup(const SystemSnapshot& snapshot, const QString& path)
{
    m_lastBackup = std::make_unique<LastBackup>(LastBackup{snapshot, path});
}

void SheetCommands::keepComparison(const SystemSnapshot& first, const SystemSnapshot& second,
                                   const BackupOutput::ComparisonSides& sides)
{
    // The live side was read through the port open now; a file side is named by its path.
    const auto source = [this](const QString& place) {
        return place == QLatin1String("live") ? portText() : place;
    };
    // The choice shows a file side by its file name alone, while the sheet's source keeps the
    // whole path.
    const auto name = [this](const QString& place) {
        return place == QLatin1String("live") ? portText() : QFileInfo(place).fileName();
    };
    m_lastComparison = std::make_unique<LastComparison>(
        LastComparison{first, second, source(sides.firstPlace), source(sides.secondPlace), sides.first,
                       sides.second, name(sides.firstPlace), name(sides.secondPlace)});
}

QString SheetCommands::portText() const
{
    // Without a port callback, or with an empty port, the text is "the system". keepComparison
    // calls this when it stores a comparison, so the comparison keeps the port of that moment.
    const QString port = m_portSource ? m_portSource() : QString();
    return port.isEmpty() ? tr("the system") : tr("the system on port %1").arg(port);
}

std::vector<SheetCommands::Source> SheetCommands::sources() const
{
    std::vector<Source> out;
    // Stored results come first, so index 0 is the kept backup if there is one, else the kept
    // comparison, else a backup file.
    if (m_lastBackup)
        out.push_back(Source::LastBackup);
    if (m_lastComparison)
        out.push_back(Source::LastComparison);
    out.push_back(Source::BackupFile);
    out.push_back(Source::FreshReading);
    return out;
}

QString SheetCommands::choiceText(Source source) const
{
    // The first two cases read the stored results; sources offers them only when those results are
    // set.
    switch (source) {
    case Source::LastBackup:
        return tr("The last backup: %1, made %2")
            .arg(QFileInfo(m_lastBackup->path).fileName(),
                 SheetTexts::moment(m_lastBackup->snapshot.created));
    case Source::LastComparison:
        return tr("The last comparison: %1 and %2")
            .arg(m_lastComparison->firstName, m_lastComparison->secondName);
    case Source::BackupFile:
        return tr("A backup file...");
    case Source::FreshReading:
        return tr("A fresh reading of the system");
    }
    return {};
}

std::optional<SheetDocument> SheetCommands::chooseSheet(const QString& title)
{
    // While a backup command is busy, no choice is shown and no sheet is made.
    if (m_backup.isBusy())
        return std::nullopt;
    const std::vector<Source> offered = sources();
    QStringList choices;
    for (Source s : offered)
        choices << choiceText(s);
    // What was done last is what the user most likely wants on paper.
    const int chosen = m_dialogs->chooseSource(title, choices, 0);
    // A cancelled dialog (-1) or any index outside the offered list gives no sheet.
    if (chosen < 0 || chosen >= int(offered.size()))
        return std::nullopt;
    return make(offered[std::size_t(chosen)], title);
}

std::optional<SheetDocument> SheetCommands::make(Source source, const QString& title)
{
    switch (source) {
    case Source::LastBackup:
        return SystemSheet::make(m_lastBackup->snapshot, m_lastBackup->path);
    case Source::LastComparison: {
        const LastComparison& c = *m_lastComparison;
        return ComparisonSheet::make({c.first, c.firstSource, c.firstTitle},
                                     {c.second, c.secondSource, c.secondTitle});
    }
    case Source::BackupFile: {
        const QString path = m_files->openFileName(title);
        if (path.isEmpty())
            return std::nullopt;
        // A cancelled file dialog, or a load that yields no snapshot, ends without a sheet.
        const auto snapshot = m_backup.load(path);
        if (!snapshot)
            return std::nullopt;
        return SystemSheet::make(*snapshot, path);
    }
    case Source::FreshReading: {
        const auto snapshot = m_backup.readForSheet();
        if (!snapshot)
            return std::nullopt;
        return SystemSheet::make(*snapshot, portText());
    }
    }
    return std::nullopt;
}

void SheetCommands::printSheet()
{
    const QString title = tr("Print System Sheet");
    const std::optional<SheetDocument> sheet = chooseSheet(title);
    if (!sheet)
        return;
    // The paper comes from the locale variables each time, and the lambda refers to the local
    // sheet, so print must use it before returning.
    const SheetDialogs::Printed printed =
        m_dialogs->print(sheet->runningHead, PaperSize::forEnvironment(),
                         [&sheet](QPagedPaintDevice& device) { return SheetPdf::paint(*sheet, device); });
    // A cancelled print passes silently; a message appears only when the device refuses the pages.
    if (printed == SheetDialogs::Printed::Failed)
        m_boxes.show(tr("The sheet could not be printed: the printer did not take the pages."),
                     BoxIcon::Critical);
}

void SheetCommands::exportSheet()
{
    const QString title = tr("Export System Sheet");
    const std::optional<SheetDocument> sheet = chooseSheet(title);
    if (!sheet)
        return;
    // The suggested name stamps the current date and minute as yyyyMMdd-HHmm and ends in .pdf,
    // which makes PDF the default.
    const QString name = QStringLiteral("korvel-sheet-%1.pdf")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = m_files->exportFileName(
        title, name, tr("PDF for print (*.pdf);;Web page (*.html *.htm);;Spreadsheet (*.csv)"));
    if (path.isEmpty())
        return;
    // The file dialog can return a name with another ending, so this check gives a warning instead
    // of save's critical error.
    if (!SheetExport::formatOf(path)) {
        m_boxes.show(tr("The sheet was not saved: %1 ends in neither .pdf, .html nor .csv.").arg(path),
                     BoxIcon::Warning);
        return;
    }
    QString error;
    // Layout and disk failures both come back through error, which already names the path.
    if (!SheetExport::save(*sheet, path, &error, PaperSize::forEnvironment())) {
        m_boxes.show(tr("The sheet could not be saved:\n%1").arg(error), BoxIcon::Critical);
        return;
    }
    m_boxes.show(tr("The sheet is saved in %1.").arg(path), BoxIcon::Information);
}
