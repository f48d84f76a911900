#include "peripheral/widgets/PeripheralTab.h"

#include "common/widgets/ComboSelector.h"

#include <QComboBox>

PeripheralTab::PeripheralTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_cboGX = new QComboBox(this);
    m_cboGX->setObjectName(QStringLiteral("cboGX"));
    m_gxSelector = std::make_unique<ComboSelector>(*m_cboGX);
}

PeripheralTab::~PeripheralTab() = default;

const Selector& PeripheralTab::gxSelector() const
{
    return *m_gxSelector;
}

void PeripheralTab::setGxItems(const SelectorFill& fill)
{
    ComboSelector::fill(*m_cboGX, fill);
}

void PeripheralTab::UpdateGxSelection()
{
}
