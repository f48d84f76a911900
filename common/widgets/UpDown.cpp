// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/UpDown.h"

#include "common/NumberField.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QLineEdit& buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // Holding an arrow keeps emitting clicked, so the value keeps stepping.
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    m_up->setAccessibleName(tr("Up"));
    m_down->setAccessibleName(tr("Down"));
    for (QToolButton* b : {m_up, m_down}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(16);
        // The arrows never take focus, so typing stays in the line edit.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

int UpDown::value() const
{
    // The field is read as every number field is: "12.5" rounds to 12, and text without a leading
    // number reads 0 before clamping.
    const auto v = NumberField::roundHalfEven(NumberField::read(m_buddy.text()));
    // When rounding fails (an infinite or huge number), the value goes to the maximum for a
    // positive reading, otherwise to the minimum.
    const qint64 raw = v.value_or(NumberField::read(m_buddy.text()) > 0 ? m_max : m_min);
    return int(std::clamp<qint64>(raw, m_min, m_max));
}

void UpDown::step(int delta)
{
    // The step is clamped again: with maximum 10 and "10" in the field, +1 gives 10 and so changes
    // nothing.
    const int next = std::clamp(value() + delta, m_min, m_max);
    const QString text = QString::number(next);
    // A step against a limit leaves the value as it is, so nothing has changed.
    if (text == m_buddy.text())
        return;
    // A text such as "7.6" is replaced by the stepped whole number ("9" after +1), and only then
    // is changed emitted.
    m_buddy.setText(text);
    emit changed(next);
}
