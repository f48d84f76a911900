// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the compiled catalogues as resources; the library has no code of its own.
namespace KorvelTranslations {
int anchor = 0;
}
