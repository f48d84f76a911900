// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/widgets/ExtendedStatusDialog.h"

#include <QFrame>

namespace {
// px(11985) = 799 pixels wide, nearly twice the classic view, at the same height.
constexpr int kWidth = 11985;
constexpr int kHeight = 6480;
// Vertical extent of both separator lines in twips; px turns it into y 40 down to y 416.
constexpr int kLineTop = 600;
constexpr int kLineBottom = 6240;
} // namespace

ExtendedStatusDialog::ExtendedStatusDialog(QWidget* parent)
    : StatusDialog(QStringLiteral("dlgKorvelStatus60"), kWidth, kHeight, parent)
{
    addSystemBlock();

    // Track modules, middle: the primary unit and, for a KX60, its second unit on one row.
    addLabel(tr("Module"), 3360, 240);
    addLabel(tr("Type"), 4080, 240, kFieldWidth, Qt::AlignHCenter);
    // The header runs from 5115 to the version field's right edge, 6120 + 855 = 6975, so it is
    // centred over both the status and version columns; the second unit's header likewise ends at
    // 8160 + 855 = 9015.
    addLabel(tr("Status - primary - Version"), 5115, 240, 6120 + kFieldWidth - 5115, Qt::AlignHCenter);
    addLabel(tr("Status - second - Version"), 7100, 240, 8160 + kFieldWidth - 7100, Qt::AlignHCenter);
    addRowLabels(QStringLiteral("KX#"), 16, 3360, 600);
    for (int a = 0; a < 16; ++a) {
        const int top = 600 + a * kRowPitch;
        const QString row = QStringLiteral("KX#%1 ").arg(a);
        addField(QStringLiteral("txtKXtype(%1)").arg(a), row + QStringLiteral("Type"), 4080, top);
        addField(QStringLiteral("txtKXstatus(%1)").arg(a), row + QStringLiteral("Status"), 5160, top);
        addField(QStringLiteral("txtKXversion(%1)").arg(a), row + QStringLiteral("Version"), 6120, top);
        // Index a + 16 names the second unit's fields, so txtKXstatus(0..15) hold the primary
        // units and txtKXstatus(16..31) the second units; render finds both sets through these
        // names.
        addField(QStringLiteral("txtKXstatus(%1)").arg(a + 16), row + QStringLiteral("second unit Status"),
                 7200, top);
        addField(QStringLiteral("txtKXversion(%1)").arg(a + 16), row + QStringLiteral("second unit Version"),
                 8160, top);
    }
    // Line1 at 5040 sits 120 twips left of the primary status fields at 5160, and Line2 sits the
    // same distance before the second unit's fields at 7200.
    addSeparator(QStringLiteral("Line1"), 5040);
    addSeparator(QStringLiteral("Line2"), 7080);

    // Peripheral units, lower left.
    addLabel(tr("Module"), 240, 3120);
    addLabel(tr("Status"), 960, 3120, kFieldWidth, Qt::AlignHCenter);
    addLabel(tr("Version"), 1920, 3120, kFieldWidth, Qt::AlignHCenter);
    addRowLabels(QStringLiteral("GX#"), 8, 240, 3480);
    for (int g = 0; g < 8; ++g) {
        const int top = 3480 + g * kRowPitch;
        const QString row = QStringLiteral("GX#%1 ").arg(g);
        addField(QStringLiteral("txtGXstatus(%1)").arg(g), row + QStringLiteral("Status"), 960, top);
        addField(QStringLiteral("txtGXver(%1)").arg(g), row + QStringLiteral("Version"), 1920, top);
    }

    // YQ modules, right.
    addLabel(tr("Module"), 9240, 240);
    // With no width these headers are left-aligned and only as wide as their text.
    addLabel(tr("Status"), 10080, 240);
    addLabel(tr("Version"), 11040, 240);
    addRowLabels(QStringLiteral("YQ#"), 16, 9240, 600);
    for (int y = 0; y < 16; ++y) {
        const int top = 600 + y * kRowPitch;
        const QString row = QStringLiteral("YQ#%1 ").arg(y);
        // The version column ends at 10920 + 855 = 11775 twips, inside the 11985-wide dialog.
        addField(QStringLiteral("txtYQstatus(%1)").arg(y), row + QStringLiteral("Status"), 9960, top);
        addField(QStringLiteral("txtYQver(%1)").arg(y), row + QStringLiteral("Version"), 10920, top);
    }
}

void ExtendedStatusDialog::addSeparator(const QString& name, int left)
{
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // A 3-pixel frame centred on px(left): for Line1, px(5040) = 336 gives x 335 to 337, starting
    // at y 40 and running px(5640) = 376 pixels down.
    line->setGeometry(px(left) - 1, px(kLineTop), 3, px(kLineBottom - kLineTop));
}
