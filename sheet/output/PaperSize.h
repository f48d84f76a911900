// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QPageSize>
#include <QProcessEnvironment>

// The paper a printed sheet is laid out for: Letter where that is the custom, A4 elsewhere.
namespace PaperSize {

QPageSize::PageSizeId forTerritory(QLocale::Territory territory);
// The locale the C library takes paper from: LC_ALL, else LC_PAPER, else LANG; the system's
// locale when none is set.
QLocale paperLocale(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
QPageSize::PageSizeId
forEnvironment(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace PaperSize
