// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Marks a control whose value was just read from a module, and puts it back to normal.
namespace ValueColour {
void markRead(QWidget& control);
void reset(QWidget& control);
bool isMarked(const QWidget& control);
} // namespace ValueColour
