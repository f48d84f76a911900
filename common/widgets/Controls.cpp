// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
// One template serves all three kinds, since each takes a caption and a parent; the parent owns
// the control through Qt's object tree, the object name is how views find it, and the caption
// doubles as its accessible name.
template <class Control> Control* make(const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = new Control(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}
} // namespace

QPushButton* Controls::button(const QString& name, const QString& caption, QWidget* parent)
{
    return make<QPushButton>(name, caption, parent);
}

QCheckBox* Controls::checkBox(const QString& name, const QString& caption, QWidget* parent)
{
    return make<QCheckBox>(name, caption, parent);
}

QLabel* Controls::label(const QString& name, const QString& caption, QWidget* parent)
{
    return make<QLabel>(name, caption, parent);
}
