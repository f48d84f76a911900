// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/widgets/ParameterPanel.h"

#include "common/widgets/UpDown.h"
#include "common/widgets/ValueColour.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A titled group box that builds one parameter panel: Set/Get buttons, a value field with its
// UpDown spinner, or option buttons, each given a name for lookup and accessibility. A button
// click comes out as clicked(index), a spinner move as spinnerChanged, and focus leaving button 0
// or 1 for another control as pairLostFocus. Reports are shown either in the field or by checking
// the matching option, and are marked through ValueColour, which resetColour and isMarked read
// back.
ParameterPanel::ParameterPanel(const QString& objectName, const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
    setAccessibleName(title);
}

QPushButton* ParameterPanel::addButton(int index, const QString& name, const QString& caption,
                                       const QRect& at, QWidget* owner)
{
    // owner places the button inside another widget, while the panel still filters its events and
    // keeps it in m_buttons.
    auto* b = new QPushButton(caption, owner ? owner : this);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setGeometry(at);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, index] { emit clicked(index); });
    // index must fall within m_buttons; only indices 0 and 1 take part in the focus check.
    m_buttons[std::size_t(index)] = b;
    return b;
}

void ParameterPanel::addField(const QString& name, const QString& text, const QRect& at,
                              const QString& spinnerName, int minimum, int maximum)
{
    m_field = new QLineEdit(text, this);
    m_field->setObjectName(name);
    m_field->setAccessibleName(title());
    m_field->setGeometry(at);
    m_spinner = new UpDown(*m_field, minimum, maximum, this);
    m_spinner->setObjectName(spinnerName);
    m_spinner->setAccessibleName(title());
    // The spinner sits one pixel to the right of the field, 16 pixels wide and as tall as the
    // field.
    m_spinner->setGeometry(at.right() + 1, at.top(), 16, at.height());
    connect(m_spinner, &UpDown::changed, this, &ParameterPanel::spinnerChanged);
}

QRadioButton* ParameterPanel::addOption(int value, const QString& name, const QString& caption,
                                        const QRect& at, QWidget* group)
{
    auto* o = new QRadioButton(caption, group ? group : this);
    o->setObjectName(name);
    o->setAccessibleName(caption);
    o->setGeometry(at);
    // Options keep their insertion order, and option() returns the first one with a given value.
    m_options.emplace_back(value, o);
    return o;
}

QRadioButton* ParameterPanel::option(int value) const
{
    for (const auto& [v, o] : m_options)
        if (v == value)
            return o;
    return nullptr;
}

int ParameterPanel::checkedOption() const
{
    for (const auto& [v, o] : m_options)
        if (o->isChecked())
            return v;
    // With nothing checked this returns 0, the same as an option whose value is 0.
    return 0;
}

std::vector<QWidget*> ParameterPanel::colouredControls() const
{
    // Panels with a field show reports there; their options only choose the parameter.
    if (m_field)
        return {m_field};
    std::vector<QWidget*> out;
    for (const auto& entry : m_options)
        out.push_back(entry.second);
    return out;
}

void ParameterPanel::showValue(int value)
{
    if (m_field) {
        m_field->setText(QString::number(value));
        ValueColour::markRead(*m_field);
    } else if (QRadioButton* o = option(value)) {
        o->setChecked(true);
        ValueColour::markRead(*o);
    }
}

void ParameterPanel::resetColour()
{
    for (QWidget* w : colouredControls())
        ValueColour::reset(*w);
}

bool ParameterPanel::isMarked() const
{
    for (QWidget* w : colouredControls())
        if (ValueColour::isMarked(*w))
            return true;
    return false;
}

bool ParameterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Focus that leaves with the whole window (another program, a message box, a menu) comes back
    // to the same button, so only a move to another control ends the green.
    if (event->type() == QEvent::FocusOut && (watched == m_buttons[0] || watched == m_buttons[1])) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit pairLostFocus();
    }
    // The event is passed on to the base filter rather than consumed here.
    return QGroupBox::eventFilter(watched, event);
}
