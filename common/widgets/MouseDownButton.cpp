// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/MouseDownButton.h"

#include <QMouseEvent>

void MouseDownButton::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the button still looks pressed and can click.
    QPushButton::mousePressEvent(event);
    emit mouseDown(event->button(), event->modifiers());
}
