// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A spinner bound to a text field: each step reads the field, moves by one within the range and
// writes the new value back. The field may hold any text; the spinner never rejects it.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit& buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const;

public slots:
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

signals:
    // The spinner wrote a new value into its field.
    void changed(int value);

private:
    void step(int delta);

    QLineEdit& m_buddy;
    int m_min;
    int m_max;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};
