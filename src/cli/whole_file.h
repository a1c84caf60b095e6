#pragma once

#include <string>

#include "cli/platform.h"

namespace hexquill {

// A named file written whole or not at all. The bytes go to a new file in
// the same folder, which takes the name only once all of them are written
// and on the storage device; until then, and whenever writing fails, the
// name keeps what it held, and the new file is removed. A name that is a
// device or a FIFO is written where it is, as it goes. Throws WriteError
// with the system's reason.
class WholeFile {
public:
    explicit WholeFile(const std::string& name);
    // Without commit(), the name is left as it was.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    platform::Handle handle() const { return handle_; }
    // Puts all that was written in place of what the name held.
    void commit();

private:
    void closeHandle() noexcept;

    std::string target_;
    std::string fresh_; // empty when the name is written in place
    platform::Handle handle_;
    bool open_ = true;
    bool committed_ = false;
};

// Writes exactly bytes to the named file as WholeFile does.
void writeWholeFile(const std::string& name, std::string_view bytes);

} // namespace hexquill
