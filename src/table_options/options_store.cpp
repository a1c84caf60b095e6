#include "table_options/options_store.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "cli/io_error.h"
#include "cli/whole_file.h"
#include "table_options/dump_files.h"
#include "table_options/ini_text.h"

namespace hexquill::options {

namespace {

constexpr std::string_view kSection = "table";

} // namespace

TableOptions optionsFromSettings(std::string_view text)
{
    const std::vector<IniEntry> entries = readIni(text);
    OptionTexts texts = textsOf(TableOptions{});
    for (std::size_t i = 0; i < kOptionFieldCount; ++i) {
        const auto field = static_cast<OptionField>(i);
        if (std::optional<std::string> value = iniValue(entries, kSection, optionRow(field).key))
            textOf(texts, field) = std::move(*value);
    }
    return readOptionTexts(texts).options;
}

std::string settingsText(const TableOptions& options)
{
    const OptionTexts texts = textsOf(options);
    std::vector<IniEntry> entries;
    for (std::size_t i = 0; i < kOptionFieldCount; ++i) {
        const auto field = static_cast<OptionField>(i);
        entries.push_back({std::string(kSection), std::string(optionRow(field).key), textOf(texts, field)});
    }
    return writeIni(entries);
}

TableOptions loadTableOptions(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // A settings file is a few lines; anything far bigger is not ours.
    constexpr std::size_t kMostSettingsBytes = 64 * 1024;
    std::string text(kMostSettingsBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return optionsFromSettings(text);
}

void saveTableOptions(const std::filesystem::path& path, const TableOptions& options)
{
    const auto failed = [&](const std::string& why) {
        return std::runtime_error("cannot write " + shownFileName(path) + ": " + why);
    };
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            throw failed(error.message());
    }
    const std::u8string name = path.u8string();
    try {
        writeWholeFile(std::string(reinterpret_cast<const char*>(name.data()), name.size()), settingsText(options));
    } catch (const WriteError& written) {
        throw failed(written.what());
    }
}

} // namespace hexquill::options
