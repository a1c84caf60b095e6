#include <windows.h>
#include <objbase.h>

#include "win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The help page's pictures are decoded by WIC, a COM component.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = 0;
    {
        TForm1 form(instance, {});
        form.show(showCommand);
        exitCode = runMessageLoop(form);
    }
    TableStr.clear();
    TableStr.shrink_to_fit();
    CoUninitialize();
    return exitCode;
}
