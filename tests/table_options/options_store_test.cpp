#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "table_options/options_store.h"
#include "tests/common/option_printers.h"
#include "tests/table_options/scratch_folder.h"
#include "tests/common/test_names.h"

namespace hexquill::options {
namespace {

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

TableOptions sampleOptions()
{
    TableOptions options;
    options.reading.from = "gdb";
    options.reading.gaps = GapRule::Fill;
    options.reading.gapFill = 0x90;
    options.reading.unreadableFill = 0x00;
    options.writing.name = "shellcode";
    options.writing.perLine = 8;
    options.writing.hexCase = HexCase::Lower;
    options.reading.endian = Endian::Big;
    options.reading.joinTables = true;
    options.reading.width = 32;
    options.reading.length = 4099;
    return options;
}

TEST(SettingsText, IsTheConvertersOptionsInOneSection)
{
    EXPECT_EQ(settingsText(sampleOptions()),
              "[table]\nfrom=gdb\nname=shellcode\nper-line=8\ncase=lower\ngaps=fill=90\nunreadable=fill=00\n"
              "endian=big\nwidth=32\nlength=4099\nmax-repeat=1G\ntables=join\n");
    EXPECT_EQ(textsOf(optionsFromSettings(settingsText(sampleOptions()))), textsOf(sampleOptions()));
}

// A damaged or partial file gives what it still holds; every value that does
// not read leaves that field's default.
struct DamagedCase {
    const char* what;
    std::string_view text;
    OptionTexts expected;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedSettings : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSettings, KeepWhatReadsAndDefaultTheRest)
{
    EXPECT_EQ(textsOf(optionsFromSettings(GetParam().text)), GetParam().expected) << GetParam().what;
}

const DamagedCase kDamagedCases[] = {
    {"empty", "", {"auto", "data", "", "upper", "stop", "error", "auto", "1G"}},
    {"cut off in the middle of a line", "[table]\nfrom=xxd\nname=blob\nper-li",
     {"xxd", "blob", "", "upper", "stop", "error", "auto", "1G"}},
    {"bad values",
     "[table]\nfrom=zzz\nname=9 lives\nper-line=-1\ncase=loud\ngaps=fill=XYZ\nunreadable=fill=1x2\nendian=up\n",
     {"auto", "data", "", "upper", "stop", "error", "auto", "1G"}},
    {"good and bad mixed", "[table]\nfrom=od\nname=9 lives\nper-line=4\ncase=loud\ngaps=join\nunreadable=fill=1x2\n",
     {"od", "data", "4", "upper", "join", "error", "auto", "1G"}},
    {"keys of another section are not ours", "[window]\nfrom=xxd\n[table]\nname=blob\n",
     {"auto", "blob", "", "upper", "stop", "error", "auto", "1G"}},
    {"binary garbage", std::string_view("\x00\xFF\xFE[table\x00]\n=\n\x01=\x02\n", 16),
     {"auto", "data", "", "upper", "stop", "error", "auto", "1G"}},
    {"written on Windows with a byte order mark", "\xEF\xBB\xBF[table]\r\ncase=lower\r\n",
     {"auto", "data", "", "lower", "stop", "error", "auto", "1G"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, DamagedSettings, testing::ValuesIn(kDamagedCases), hexquill::test::CaseName());

TEST(SettingsFile, KeepsTheOptionsAcrossASaveAndALoad)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "new folder" / "hexquill" / "settings.ini";
    saveTableOptions(path, sampleOptions());
    EXPECT_EQ(textsOf(loadTableOptions(path)), textsOf(sampleOptions()));

    TableOptions changed = sampleOptions();
    changed.writing.name = "other";
    changed.writing.perLine.reset();
    saveTableOptions(path, changed);
    EXPECT_EQ(textsOf(loadTableOptions(path)), textsOf(changed));
    EXPECT_EQ(fileText(path), settingsText(changed));
    // Only the settings file is left in its folder.
    const auto entries = std::distance(std::filesystem::directory_iterator(path.parent_path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST(SettingsFile, AMissingOrUnreadableFileGivesTheDefaults)
{
    ScratchFolder folder;
    EXPECT_EQ(textsOf(loadTableOptions(folder.path() / "missing.ini")), textsOf(TableOptions{}));
    EXPECT_EQ(textsOf(loadTableOptions(folder.path())), textsOf(TableOptions{}));
    const std::filesystem::path huge = folder.path() / "huge.ini";
    writeFile(huge, "[table]\nname=blob\n" + std::string(200 * 1024, 'x'));
    EXPECT_EQ(loadTableOptions(huge).writing.name, "blob");
}

TEST(SettingsFile, AFailedSaveSaysWhichFileAndLeavesTheOldOneWhole)
{
    ScratchFolder folder;
    // A file where the settings folder should be: the folder cannot be made.
    writeFile(folder.path() / "blocked", "x");
    const std::filesystem::path blocked = folder.path() / "blocked" / "settings.ini";
    try {
        saveTableOptions(blocked, sampleOptions());
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("settings.ini"), std::string::npos) << error.what();
    }

    // The settings path is a folder: the new text cannot take its place.
    const std::filesystem::path occupied = folder.path() / "occupied";
    std::filesystem::create_directories(occupied / "inner");
    EXPECT_THROW(saveTableOptions(occupied, sampleOptions()), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inner"));
    // Nothing is left beside it.
    const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 2);
}

} // namespace
} // namespace hexquill::options
