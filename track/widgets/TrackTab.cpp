#include "track/widgets/TrackTab.h"

#include "common/widgets/ComboSelector.h"

#include <QComboBox>

TrackTab::TrackTab(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_cboKX = new QComboBox(this);
    m_cboKX->setObjectName(QStringLiteral("cboKX"));
    m_kxSelector = std::make_unique<ComboSelector>(*m_cboKX);
}

TrackTab::~TrackTab() = default;

const Selector& TrackTab::kxSelector() const
{
    return *m_kxSelector;
}

void TrackTab::setKxItems(const SelectorFill& fill)
{
    ComboSelector::fill(*m_cboKX, fill);
}

void TrackTab::UpdateKxSelection()
{
}

void TrackTab::ShowKxParameterReply()
{
}
