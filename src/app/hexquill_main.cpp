/*
 * Starts the windowed program: builds the application while a window-system guard is in scope,
 * with a reporter that writes the reason to standard error, then sets the window error box,
 * creates the main form and runs the event loop.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "qt/toolkit/application.h"
#include "qt/toolkit/window_system_guard.h"
#include "qt/window/error_box.h"
#include "qt/window/main.h"

namespace {

void reportNoWindowSystem(const std::string& reason)
{
    std::fprintf(stderr, "hexquill: %s; hexquill-convert converts without a display\n", reason.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // Held in an optional so that it is built inside the guard's scope and still lives after the
    // guard is gone.
    std::optional<hexquill::toolkit::Application> application;
    {
        const hexquill::toolkit::WindowSystemGuard guard(reportNoWindowSystem);
        application.emplace(argc, argv);
    }
    hexquill::qt::useWindowErrorBox();
    application->createForm(Form1);
    return application->run();
}
