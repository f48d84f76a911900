#include "controller/widgets/ControllerTab.h"

#include <QGroupBox>
#include <QLabel>

ControllerTab::ControllerTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_lblZBtype = new QLabel(QStringLiteral("Unknown"), this);
    m_lblZBtype->setObjectName(QStringLiteral("lblZBtype"));
    m_lblZBtype->hide();
    m_frameTest = new QGroupBox(QStringLiteral("Test"), this);
    m_frameTest->setObjectName(QStringLiteral("Frame_Test"));
    m_frameTest->hide();
}

void ControllerTab::ShowZbPanels(bool, bool, bool)
{
}

void ControllerTab::showZbType(const QString& caption)
{
    m_lblZBtype->setText(caption);
    m_lblZBtype->show();
}

void ControllerTab::showTestFrame()
{
    m_frameTest->show();
}
