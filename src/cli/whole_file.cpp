/*
 * Writes a file through its link target, either in place for a device or FIFO, or into a fresh
 * file beside it. commit() flushes and closes that fresh file and then puts it in the target's
 * place, while the destructor removes a fresh file that was never committed.
 */
#include "cli/whole_file.h"

#include "cli/io_error.h"

namespace hexquill {

namespace {

platform::Handle openTarget(const std::string& target, std::string& fresh)
{
    if (const std::optional<platform::Handle> special = platform::openSpecialForWriting(target))
        return *special;
    return platform::createBeside(target, fresh);
}

} // namespace

// target_ and fresh_ are declared before handle_, so the link is resolved and fresh_ exists by the
// time openTarget fills it.
WholeFile::WholeFile(const std::string& name)
    : target_(platform::linkTarget(name)), handle_(openTarget(target_, fresh_))
{
}

WholeFile::~WholeFile()
{
    closeHandle();
    if (!committed_ && !fresh_.empty())
        platform::removeFile(fresh_);
}

void WholeFile::closeHandle() noexcept
{
    if (open_)
        platform::close(handle_);
    open_ = false;
}

void WholeFile::commit()
{
    // Flushing comes before the close and the replace, so the name only ever takes bytes that are
    // already on storage.
    if (!fresh_.empty())
        platform::flushToStorage(handle_);
    closeHandle();
    if (!fresh_.empty())
        platform::replaceWith(fresh_, target_);
    committed_ = true;
}

void writeWholeFile(const std::string& name, std::string_view bytes)
{
    WholeFile file(name);
    platform::writeAll(file.handle(), bytes);
    file.commit();
}

} // namespace hexquill
