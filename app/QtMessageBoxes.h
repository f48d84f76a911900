// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/MessageBoxes.h"

class QWidget;

// Modal QMessageBox titled "KorvelConfig", with the requested icon and buttons.
class QtMessageBoxes final : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    BoxAnswer show(const QString& text, BoxIcon icon, BoxButtons buttons, const QString& detail) override;

private:
    QWidget* m_parent;
};
