#include "status/widgets/StatusController.h"

StatusController::StatusController(Session& session, ScanListener& listener, QWidget* mainWindow)
    : m_session(session), m_listener(listener), m_mainWindow(mainWindow)
{
}

StatusController::~StatusController() = default;

void StatusController::cmdStatus_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers)
{
}

void StatusController::closeDialogs()
{
}
