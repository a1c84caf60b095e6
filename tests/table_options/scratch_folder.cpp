#include "tests/table_options/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

ScratchFolder::ScratchFolder()
{
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("hexquill-options-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
