// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/widgets/StatusController.h"

#include "common/widgets/BusyCursor.h"
#include "status/core/StatusScan.h"
#include "status/widgets/ClassicStatusDialog.h"
#include "status/widgets/ExtendedStatusDialog.h"

namespace {
// show alone does nothing for a dialog that is already open but buried under other windows; raise
// brings it to the front on every scan.
void present(StatusDialog& dialog)
{
    dialog.show();
    dialog.raise();
}
} // namespace

StatusController::StatusController(Session& session, ScanListener& listener, QWidget* mainWindow)
    : m_session(session), m_listener(listener), m_mainWindow(mainWindow)
{}

StatusController::~StatusController() = default;

void StatusController::onStatusPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    scan(StatusScan::isClassicRequest(button, modifiers) ? StatusView::Classic : StatusView::Extended);
}

void StatusController::scan(StatusView requested)
{
    std::optional<StatusView> view;
    {
        // The inner block destroys the busy cursor before a dialog is shown, so only the scan
        // itself runs under it.
        const BusyCursor busy;
        // Both models are handed to the scan; the view it returns picks the dialog, and that
        // dialog then renders its own model's fields.
        view = StatusScan(m_session, m_listener).run(requested, m_classic, m_extended);
    }
    // An empty optional matches neither view, so a scan that yields no view shows no dialog.
    if (view == StatusView::Classic)
        showClassic();
    else if (view == StatusView::Extended)
        showExtended();
}

void StatusController::showClassic()
{
    // A child of the main window, so it goes with it, yet a window of its own and never modal.
    if (!m_dlgClassic)
        m_dlgClassic = new ClassicStatusDialog(m_mainWindow);
    m_dlgClassic->render(m_classic.fields());
    present(*m_dlgClassic);
}

void StatusController::showExtended()
{
    if (!m_dlgExtended)
        m_dlgExtended = new ExtendedStatusDialog(m_mainWindow);
    m_dlgExtended->render(m_extended.fields());
    present(*m_dlgExtended);
}

ClassicStatusDialog* StatusController::classicDialog() const
{
    // Null until a scan first shows this view.
    return m_dlgClassic.data();
}

ExtendedStatusDialog* StatusController::extendedDialog() const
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
