// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/widgets/ClassicStatusDialog.h"

#include <QLineEdit>

namespace {
// In pixels the dialog is px(6315) = 421 wide and px(6480) = 432 high, because StatusDialog rounds
// twips divided by 15 to the nearest pixel.
constexpr int kWidth = 6315;
constexpr int kHeight = 6480;
constexpr int kDipWidth = 375;
// Left edges of the four DIP fields, 480 twips apart, so each 375-wide field leaves a gap of 105
// twips before the next.
constexpr int kDipLefts[] = {1200, 1680, 2160, 2640};
} // namespace

ClassicStatusDialog::ClassicStatusDialog(QWidget* parent)
    : StatusDialog(QStringLiteral("dlgKorvelStatus"), kWidth, kHeight, parent)
{
    addSystemBlock();

    addLabel(tr("DIP status  "), 240, 2280);
    for (int i = 0; i < 4; ++i) {
        const QString number = QString::number(i + 1);
        // The number sits right above its field, so it gets the row's height only.
        addLabel(number, kDipLefts[i], 2040, kDipWidth, Qt::AlignHCenter, 2280 - 2040);
        // Object names count from 0 while captions count from 1; the empty text replaces the
        // "Unknown" that addField writes, so only the DIP fields open blank.
        addField(QStringLiteral("txtDIP(%1)").arg(i), QStringLiteral("DIP status ") + number, kDipLefts[i],
                 2280, kDipWidth)
            ->setText(QString());
    }

    // Track units, right half.
    addLabel(tr("Module"), 3360, 240);
    addLabel(tr("Status"), 4080, 240, kFieldWidth, Qt::AlignHCenter);
    addLabel(tr("Type"), 5160, 240, kFieldWidth, Qt::AlignHCenter);
    // Row labels KX#0 .. KX#15 share the tops of the fields below: 600, 960, ... up to 600 + 15 ×
    // 360 = 6000.
    addRowLabels(QStringLiteral("KX#"), 16, 3360, 600);
    for (int a = 0; a < 16; ++a) {
        const int top = 600 + a * kRowPitch;
        const QString row = QStringLiteral("KX#%1 ").arg(a);
        addField(QStringLiteral("txtKXstatus(%1)").arg(a), row + QStringLiteral("Status"), 4080, top);
        addField(QStringLiteral("txtKXtype(%1)").arg(a), row + QStringLiteral("Type"), 5160, top);
    }

    // Peripheral units, lower left.
    addLabel(tr("Module"), 240, 3120);
    addLabel(tr("Status"), 960, 3120, kFieldWidth, Qt::AlignHCenter);
    addRowLabels(QStringLiteral("GX#"), 8, 240, 3480);
    // The GX table's last row, 3480 + 7 × 360 = 6000, lines up with the last KX row.
    for (int g = 0; g < 8; ++g)
        addField(QStringLiteral("txtGXstatus(%1)").arg(g), QStringLiteral("GX#%1 Status").arg(g), 960,
                 3480 + g * kRowPitch);
}
