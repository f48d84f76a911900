// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;
class QWidget;

// The frame of a dialog that shows a command's result: its summary on top, the result (a table
// or a text) below, and Copy and Close at the foot. Copy calls `copy`; Close accepts the dialog.
void layOutResult(QDialog& dialog, QWidget* summary, QWidget* result, const std::function<void()>& copy);
