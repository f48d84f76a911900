// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "status/core/StatusField.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;

// A status view: fixed captions and read-only text fields that only a scan writes. Positions are
// given in twips, the unit the views were laid out in, and drawn at 15 twips per pixel.
class StatusDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kFieldWidth = 855;
    static constexpr int kSystemFieldWidth = 1455;
    static constexpr int kFieldHeight = 285;
    static constexpr int kRowPitch = 360;

    // Writes each field's text into the control of the same name.
    void render(const std::vector<StatusField>& fields);
    // The text field of that control name, e.g. "txtKXstatus(5)"; null when there is none.
    QLineEdit* field(const QString& name) const;

    static int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

protected:
    StatusDialog(const QString& objectName, int widthTwips, int heightTwips, QWidget* parent);

    // A caption at (left, top); with a width, aligned within it (headers centred over a column).
    QLabel* addLabel(const QString& text, int left, int top, int width = 0,
                     Qt::Alignment align = Qt::AlignLeft, int height = kFieldHeight);
    QLineEdit* addField(const QString& name, const QString& caption, int left, int top,
                        int width = kFieldWidth);
    // "System Status", "Protocol Version", "System Version" and their fields.
    void addSystemBlock();
    // "<prefix>0" .. "<prefix>count-1", one per table row.
    void addRowLabels(const QString& prefix, int count, int left, int firstTop);

private:
    QHash<QString, QLineEdit*> m_fields;
};
