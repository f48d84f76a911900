// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widgets/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Every control a tab makes carries its view name and speaks its caption.
class tst_Controls : public QObject {
    Q_OBJECT
private slots:
    void namedAndAnnounced();
};

// Each factory sets the widget's parent, sets its objectName to the first argument and sets its
// accessible name to the caption. The loop checks all three widget kinds alike.
void tst_Controls::namedAndAnnounced()
{
    QWidget parent;
    QPushButton* b = Controls::button(QStringLiteral("cmdTIME"), QStringLiteral("Set Default Time"), &parent);
    QCheckBox* c = Controls::checkBox(QStringLiteral("chkZBperm"), QStringLiteral("Permanent"), &parent);
    QLabel* l = Controls::label(QStringLiteral("lblGX"), QStringLiteral("Module"), &parent);
    const QList<QWidget*> made{b, c, l};
    const QStringList names{QStringLiteral("cmdTIME"), QStringLiteral("chkZBperm"), QStringLiteral("lblGX")};
    const QStringList captions{QStringLiteral("Set Default Time"), QStringLiteral("Permanent"),
                               QStringLiteral("Module")};
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(made[i]->parent(), &parent);
        QCOMPARE(made[i]->objectName(), names[i]);
        QCOMPARE(made[i]->accessibleName(), captions[i]);
    }
    // The visible text is checked through each concrete type, since QWidget itself has no text().
    QCOMPARE(b->text(), captions[0]);
    QCOMPARE(c->text(), captions[1]);
    QCOMPARE(l->text(), captions[2]);
}

QTEST_MAIN(tst_Controls)
#include "tst_Controls.moc"
