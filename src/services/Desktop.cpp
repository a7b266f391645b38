#include "services/Desktop.h"

namespace tesk {

namespace {
DesktopPort* g_desktop = nullptr;
int g_busyDepth = 0;
} // namespace

DesktopPort* SetDesktopPort(DesktopPort* port)
{
    DesktopPort* previous = g_desktop;
    g_desktop = port;
    return previous;
}

void SetWaitCursor(bool busy)
{
    if (!busy)
        g_busyDepth = 0;
    if (g_desktop)
        g_desktop->setWaitCursor(busy);
}

WaitCursor::WaitCursor()
{
    if (g_busyDepth++ == 0 && g_desktop)
        g_desktop->setWaitCursor(true);
}

WaitCursor::~WaitCursor()
{
    if (g_busyDepth > 0 && --g_busyDepth == 0 && g_desktop)
        g_desktop->setWaitCursor(false);
}

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    return g_desktop && g_desktop->startProgram(program, arguments);
}

bool OpenDocument(const std::string& pathOrUrl) { return g_desktop && g_desktop->openDocument(pathOrUrl); }

} // namespace tesk
