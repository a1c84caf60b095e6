#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

// The window's pictures are decoded by WIC, a COM component, so the tests run
// in a single-threaded apartment as the program does.
int wmain(int argc, wchar_t** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
