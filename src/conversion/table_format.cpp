#include "conversion/table_format.h"

#include "conversion/utf8_text.h"

namespace hexquill {

std::string cppTableHead(std::string_view tableName, std::int64_t byteCount)
{
    std::string head(" BYTE ");
    head += tableName;
    head += '[';
    appendDecimal(head, byteCount);
    head += "] = {";
    return head;
}

std::string closeCppTable(std::string_view lastElement) { return replaceAll(lastElement, ",", "}"); }

} // namespace hexquill
