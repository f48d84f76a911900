// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/widgets/StatusDialog.h"

#include "status/core/StatusTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {
constexpr int kLabelLeft = 240;
constexpr int kSystemFieldLeft = 1560;
} // namespace

StatusDialog::StatusDialog(const QString& objectName, int widthTwips, int heightTwips, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(tr("KorvelConfig - Korvel Status"));
    setModal(false);
    setFixedSize(px(widthTwips), px(heightTwips));
    // The layout was drawn for a small, narrow dialog font; a wider one would not fit the fields.
    QFont small = font();
    small.setPointSize(8);
    small.setStretch(QFont::SemiCondensed);
    setFont(small);
}

QLabel* StatusDialog::addLabel(const QString& text, int left, int top, int width, Qt::Alignment align,
                               int height)
{
    auto* label = new QLabel(text, this);
    label->setAccessibleName(text.trimmed());
    const int textWidth = label->fontMetrics().horizontalAdvance(text) + 2;
    int x = px(left);
    int w = width > 0 ? px(width) : textWidth;
    if (w < textWidth && (align & Qt::AlignHCenter)) {
        // Keep a centred caption centred over its column even when it is wider than the column.
        x -= (textWidth - w) / 2;
        w = textWidth;
    }
    label->setGeometry(x, px(top), std::max(w, textWidth), px(height));
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLineEdit* StatusDialog::addField(const QString& name, const QString& caption, int left, int top, int width)
{
    auto* edit = new QLineEdit(tr("Unknown"), this);
    edit->setObjectName(name);
    edit->setAccessibleName(caption);
    // Typing here would change nothing in the system, so the fields only show.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus); // selectable for copying, but no field is focused on opening
    edit->setGeometry(px(left), px(top), px(width), px(kFieldHeight));
    edit->setTextMargins(0, 0, 0, 0);
    m_fields.insert(name, edit);
    return edit;
}

void StatusDialog::addSystemBlock()
{
    const struct {
        const char* caption;
        const char* field;
        int top;
    } rows[] = {{QT_TR_NOOP("System Status"), "txtSystem", 240},
                {QT_TR_NOOP("Protocol Version"), "txtProtVer", 600},
                {QT_TR_NOOP("System Version"), "txtSysVer", 960}};
    for (const auto& row : rows) {
        addLabel(tr(row.caption), kLabelLeft, row.top);
        addField(QLatin1String(row.field), tr(row.caption), kSystemFieldLeft, row.top, kSystemFieldWidth);
    }
}

void StatusDialog::addRowLabels(const QString& prefix, int count, int left, int firstTop)
{
    for (int i = 0; i < count; ++i)
        addLabel(prefix + QString::number(i), left, firstTop + i * kRowPitch);
}

void StatusDialog::render(const std::vector<StatusField>& fields)
{
    for (const StatusField& f : fields) {
        if (QLineEdit* edit = m_fields.value(f.name)) {
            edit->setText(StatusTexts::shown(f.text));
            edit->setCursorPosition(0);
        }
    }
}

QLineEdit* StatusDialog::field(const QString& name) const
{
    return m_fields.value(name);
}
