// SPDX-License-Identifier: GPL-3.0-or-later
// The translation unit that builds the tests' precompiled headers; it holds nothing of its own.
