// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/widgets/SheetDialogs.h"

class QWidget;

// The desktop's dialogs for a sheet: a list of choices, and Qt's print dialog, which also saves PDF.
class QtSheetDialogs final : public SheetDialogs {
public:
    explicit QtSheetDialogs(QWidget* parent) : m_parent(parent) {}

    int chooseSource(const QString& title, const QStringList& choices, int preselected) override;
    Printed print(const QString& title, QPageSize::PageSizeId paper,
                  const std::function<bool(QPagedPaintDevice&)>& paint) override;

private:
    QWidget* m_parent;
};
