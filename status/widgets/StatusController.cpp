#include "status/widgets/StatusController.h"

#include "common/widgets/BusyCursor.h"
#include "status/core/StatusScan.h"
#include "status/widgets/dlgKorvelStatus.h"
#include "status/widgets/dlgKorvelStatus60.h"

namespace {
void present(StatusDialog& dialog)
{
    dialog.show();
    dialog.raise();
}
} // namespace

StatusController::StatusController(Session& session, ScanListener& listener, QWidget* mainWindow)
    : m_session(session), m_listener(listener), m_mainWindow(mainWindow)
{
}

StatusController::~StatusController() = default;

void StatusController::cmdStatus_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    std::optional<StatusView> view;
    {
        const BusyCursor busy;
        view = StatusScan(m_session, m_listener)
                   .run(StatusScan::isClassicRequest(button, modifiers), m_classic, m_extended);
    }
    if (view == StatusView::Classic)
        showClassic();
    else if (view == StatusView::Extended)
        showExtended();
}

void StatusController::showClassic()
{
    // A child of the main window, so it goes with it, yet a window of its own and never modal.
    if (!m_dlgClassic)
        m_dlgClassic = new dlgKorvelStatus(m_mainWindow);
    m_dlgClassic->render(m_classic.fields());
    present(*m_dlgClassic);
}

void StatusController::showExtended()
{
    if (!m_dlgExtended)
        m_dlgExtended = new dlgKorvelStatus60(m_mainWindow);
    m_dlgExtended->render(m_extended.fields());
    present(*m_dlgExtended);
}

dlgKorvelStatus* StatusController::classicDialog() const
{
    return m_dlgClassic.data();
}

dlgKorvelStatus60* StatusController::extendedDialog() const
{
    return m_dlgExtended.data();
}

void StatusController::closeDialogs()
{
    if (m_dlgExtended)
        m_dlgExtended->close();
    if (m_dlgClassic)
        m_dlgClassic->close();
}
