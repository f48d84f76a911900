// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QRect>
#include <array>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// One parameter frame of the track tab: its Set/Get button pair, its value field with a spinner
// and its option buttons, each option indexed by the value it stands for.
class ParameterPanel : public QGroupBox {
    Q_OBJECT
public:
    ParameterPanel(const QString& objectName, const QString& title, QWidget* parent);

    // Button `index` of the pair (0 Set, 1 Get), a child of `owner` (the frame unless given).
    QPushButton* addButton(int index, const QString& name, const QString& caption, const QRect& at,
                           QWidget* owner = nullptr);
    void addField(const QString& name, const QString& text, const QRect& at, const QString& spinnerName,
                  int minimum, int maximum);
    // An option standing for `value`, a child of `group` (the frame unless given).
    QRadioButton* addOption(int value, const QString& name, const QString& caption, const QRect& at,
                            QWidget* group = nullptr);

    QPushButton* button(int index) const { return m_buttons[std::size_t(index)]; }
    QLineEdit* field() const { return m_field; }
    UpDown* spinner() const { return m_spinner; }
    QRadioButton* option(int value) const;
    // The value of the first selected option in the order they were added; 0 when none is.
    int checkedOption() const;

    // A value a module reported: into the field, or the option that stands for it; painted green.
    void showValue(int value);
    // Back to the normal colour: the field, or every option when the panel has no field.
    void resetColour();
    bool isMarked() const;

signals:
    void clicked(int index);
    // Either button of the pair lost the focus.
    void pairLostFocus();
    // The spinner wrote a new value into the field.
    void spinnerChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QWidget*> colouredControls() const;

    std::array<QPushButton*, 2> m_buttons{};
    QLineEdit* m_field = nullptr;
    UpDown* m_spinner = nullptr;
    std::vector<std::pair<int, QRadioButton*>> m_options;
};
