#include "conversion/writers/assembler_list.h"

#include "conversion/writers/list_values.h"
#include "conversion/writers/list_writer.h"

namespace hexquill {

std::unique_ptr<ByteReceiver> makeAssemblerList(const AssemblerList& form, const WriterOptions& options,
                                                ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout,
                [&](std::uint8_t value) { return byteValue(value, options, form.prefix, form.suffix) + ", "; });
    layout.head = form.label + "\n    " + std::string(form.directive);
    layout.lineBreak = "\n    " + std::string(form.directive);
    layout.lineCut = 2;
    layout.tail = "\n" + form.length;
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = form.label + "\n" + form.length;
    return std::make_unique<ListWriter>(std::move(layout), out);
}

} // namespace hexquill
