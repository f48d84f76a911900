// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/ValueColour.h"

#include <QWidget>

namespace {
const char* const kMarkedProperty = "korvelValueRead";
}

namespace ValueColour {

void markRead(QWidget& control)
{
    // Pure green: the colour every tab uses for a value a module just reported.
    control.setAutoFillBackground(true);
    control.setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
    control.setProperty(kMarkedProperty, true);
}

void reset(QWidget& control)
{
    // Back to the system colours: window background for fields, button face for options.
    control.setStyleSheet(QString());
    control.setProperty(kMarkedProperty, false);
}

bool isMarked(const QWidget& control)
{
    return control.property(kMarkedProperty).toBool();
}

} // namespace ValueColour
