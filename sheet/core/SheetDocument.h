// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// One cell of a sheet's table. A value the sheet does not know is shown as such, never as a value;
// a marked cell is one the reader should look at twice (the two sets differ).
struct SheetCell {
    QString text;
    bool notKnown = false;
    bool marked = false;
    int span = 1; // columns it covers

    static SheetCell plain(const QString& text, int span = 1) { return {text, false, false, span}; }
    static SheetCell unknown(const QString& text) { return {text, true, false, 1}; }
};

// A heading over several columns, such as "Active" over a timing and a power column.
struct SheetColumnGroup {
    QString text;
    int span = 1;
};

struct SheetTable {
    QString caption;                      // above the table; empty for none
    std::vector<SheetColumnGroup> groups; // an upper header row; empty for none
    QStringList headers;
    std::vector<std::vector<SheetCell>> rows;
    // Columns that hold numbers or values, aligned for reading down; others are left-aligned.
    std::vector<int> valueColumns;
    // Columns of difference marks, kept narrow.
    std::vector<int> markColumns;
    // Many narrow columns: a smaller type, so that a row fits the width of a page.
    bool compact = false;
};

struct SheetSection {
    QString heading;
    QStringList paragraphs; // before the tables
    std::vector<SheetTable> tables;
    bool newPage = false; // starts a page in print
};

// A system sheet as one document: what people read (a title block, then sections of tables) and
// what programs read (records of raw values and keys under a fixed header, the same in every
// language). It is made once from a snapshot or a comparison; the writers only lay it out.
struct SheetDocument {
    QString title;                                  // "System sheet", in the chosen language
    QString runningHead;                            // on every printed page: the title and what it is about
    QString language;                               // "en", "nl", "de": the document's language
    std::vector<std::pair<QString, QString>> facts; // the title block: label and text
    QString legend;                                 // what the marks and styles mean
    QString madeBy;                                 // "Made on ... by KorvelConfig 1.31"
    std::vector<SheetSection> sections;

    QStringList recordHeader;
    std::vector<QStringList> records;
};
