// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// Controls made the way every tab makes them: named as the views name them, and announced to
// screen readers by their caption.
namespace Controls {
QPushButton* button(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent);
QLabel* label(const QString& name, const QString& caption, QWidget* parent);
} // namespace Controls
