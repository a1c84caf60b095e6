#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "table_options/settings_place.h"
#include "tests/common/test_names.h"

namespace hexquill::options {
namespace {

// Sets or removes an environment variable for one test and puts the old
// value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
#ifdef _WIN32
        _putenv_s(name_, value ? value->c_str() : "");
#else
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};

#ifdef _WIN32

TEST(SettingsPlace, IsInTheUsersApplicationDataFolder)
{
    {
        ScopedVariable appData("APPDATA", "C:\\Users\\Kathe\\AppData\\Roaming");
        EXPECT_EQ(settingsFilePath(),
                  std::filesystem::path(L"C:\\Users\\Kathe\\AppData\\Roaming\\Hexquill\\settings.ini"));
    }
    {
        ScopedVariable appData("APPDATA", std::nullopt);
        EXPECT_EQ(settingsFilePath(), std::nullopt);
    }
    {
        ScopedVariable appData("APPDATA", "relative\\folder");
        EXPECT_EQ(settingsFilePath(), std::nullopt);
    }
}

#else

struct PlaceCase {
    std::optional<std::string> configHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "XDG_CONFIG_HOME=" << c.configHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)"); }

class SettingsPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlace, FollowsTheXdgRules)
{
    ScopedVariable configHome("XDG_CONFIG_HOME", GetParam().configHome);
    ScopedVariable home("HOME", GetParam().home);
    const std::optional<std::filesystem::path> path = settingsFilePath();
    if (GetParam().expected)
        EXPECT_EQ(path, std::filesystem::path(*GetParam().expected));
    else
        EXPECT_EQ(path, std::nullopt);
}

const PlaceCase kPlaceCases[] = {
    {"/cfg", "/home/k", "/cfg/hexquill/settings.ini"},
    {std::nullopt, "/home/k", "/home/k/.config/hexquill/settings.ini"},
    {"", "/home/k", "/home/k/.config/hexquill/settings.ini"},
    // The XDG rules: a relative path in the variable is to be ignored.
    {"cfg", "/home/k", "/home/k/.config/hexquill/settings.ini"},
    {"/cfg", std::nullopt, "/cfg/hexquill/settings.ini"},
    {std::nullopt, std::nullopt, std::nullopt},
    {std::nullopt, "", std::nullopt},
    {std::nullopt, "home", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Environments, SettingsPlace, testing::ValuesIn(kPlaceCases), [](const auto& info) {
    const auto shown = [](const std::optional<std::string>& value) { return value ? test::testName(*value) : "unset"; };
    return "config_" + shown(info.param.configHome) + "_home_" + shown(info.param.home);
});

#endif

} // namespace
} // namespace hexquill::options
