/*
 * Checks that runGuarded runs a handler, catches whatever escapes it and reports it through
 * desktopCalls().messageBox. SetUp swaps that entry for recordBox so no real box opens, and each
 * box is logged in shownBoxes for the checks.
 */
#include "win32/handler_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "form/form_handlers.h"
#include "form/window_rules.h"
#include "win32/desktop_calls.h"
#include "win32/wide_text.h"

namespace {

using namespace hexquill::win32;

// The arguments of one message box call, kept so the owner, text, caption and flags can each be
// checked.
struct ShownBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};
std::vector<ShownBox> shownBoxes;

int WINAPI recordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    shownBoxes.push_back({owner, text, caption, type});
    // Answers as if the user pressed OK, so runGuarded carries on as it would after a real box.
    return IDOK;
}

class HandlerGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        shownBoxes.clear();
        // Installed before any test body runs, so every error box in this suite lands in
        // shownBoxes.
        desktopCalls().messageBox = recordBox;
    }
    // Puts the real function back so later suites in the same binary show real boxes again.
    void TearDown() override { desktopCalls().messageBox = &MessageBoxW; }
};

TEST_F(HandlerGuardTest, AnEscapingErrorShowsOneErrorBoxAndGoesNoFurther)
{
    // Any non-null value serves, since the recorder only stores the handle and the test compares
    // it.
    const auto owner = reinterpret_cast<HWND>(0x1234);
    bool ranToEnd = false;
    runGuarded(owner, [&] {
        throw hexquill::form::PaneInsertionError();
        ranToEnd = true;
    });
    EXPECT_FALSE(ranToEnd);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].owner, owner);
    EXPECT_EQ(shownBoxes[0].text, L"RichEdit line insertion error.");
    EXPECT_EQ(shownBoxes[0].caption, L"win32_window_tests");
    EXPECT_EQ(shownBoxes[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
}

TEST_F(HandlerGuardTest, TheBoxTakesTheMessageWithTheFullStopRule)
{
    runGuarded(nullptr, [] { throw std::runtime_error("Disk full."); });
    // A message without a final full stop gets one, so "42" becomes "42.", while "Disk full."
    // stays as it is.
    runGuarded(nullptr, [] { throw std::runtime_error("42"); });
    // A thrown value that is no std::exception carries no message, so the fixed text is shown.
    runGuarded(nullptr, [] { throw 7; });
    ASSERT_EQ(shownBoxes.size(), 3u);
    EXPECT_EQ(shownBoxes[0].text, L"Disk full.");
    EXPECT_EQ(shownBoxes[1].text, L"42.");
    EXPECT_EQ(shownBoxes[2].text, L"Unknown error.");
}

TEST_F(HandlerGuardTest, ASilentAbortAndAHandlerThatEndsWellShowNothing)
{
    runGuarded(nullptr, [] { throw SilentAbort(); });
    int calls = 0;
    runGuarded(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shownBoxes.empty());
}

TEST(ExecutablePathTest, EndsInTheFileName)
{
    const std::string path = executablePath();
    EXPECT_NE(path.find_first_of("\\/"), std::string::npos);
    // The test binary's own file name, taken after the last separator of the full path.
    EXPECT_EQ(hexquill::form::fileNameOf(path), "win32_window_tests.exe");
}

} // namespace
