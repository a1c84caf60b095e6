#include "identifiers.h"
#include "language_writers.h"
#include "list_values.h"
#include "list_writer.h"

namespace hexquill {

// Dim data As Byte() = {
//     &H55, &H8B, &HEC
// }
// VB.NET continues a line after '{' and ',' and before '}' by itself.
std::unique_ptr<ByteReceiver> makeVbNetWriter(const WriterOptions& options, ByteSink& out)
{
    ListLayout layout;
    fillEntries(layout, [&](std::uint8_t value) { return byteValue(value, options, "&H") + ", "; });
    layout.head = "Dim " + options.name + " As Byte() = {\n    ";
    layout.lineBreak = "\n    ";
    layout.lineCut = 1;
    layout.tail = "\n}\n";
    layout.tailCut = 2;
    layout.perLine = options.perLine.value_or(16);
    layout.empty = "Dim " + options.name + " As Byte() = {}\n";
    return std::make_unique<ListWriter>(std::move(layout), out);
}

std::optional<std::string> checkVbNetOptions(const WriterOptions& options)
{
    static const std::initializer_list<std::string_view> reserved = {
        "AddHandler", "AddressOf", "Alias", "And", "AndAlso", "As", "Boolean", "ByRef", "Byte", "ByVal",
        "Call", "Case", "Catch", "CBool", "CByte", "CChar", "CDate", "CDbl", "CDec", "Char", "CInt", "Class",
        "CLng", "CObj", "Const", "Continue", "CSByte", "CShort", "CSng", "CStr", "CType", "CUInt", "CULng",
        "CUShort", "Date", "Decimal", "Declare", "Default", "Delegate", "Dim", "DirectCast", "Do", "Double",
        "Each", "Else", "ElseIf", "End", "EndIf", "Enum", "Erase", "Error", "Event", "Exit", "False",
        "Finally", "For", "Friend", "Function", "Get", "GetType", "GetXMLNamespace", "Global", "GoSub",
        "GoTo", "Handles", "If", "Implements", "Imports", "In", "Inherits", "Integer", "Interface", "Is",
        "IsNot", "Let", "Lib", "Like", "Long", "Loop", "Me", "Mod", "Module", "MustInherit", "MustOverride",
        "MyBase", "MyClass", "Namespace", "Narrowing", "New", "Next", "Not", "Nothing", "NotInheritable",
        "NotOverridable", "Object", "Of", "On", "Operator", "Option", "Optional", "Or", "OrElse",
        "Overloads", "Overridable", "Overrides", "ParamArray", "Partial", "Private", "Property",
        "Protected", "Public", "RaiseEvent", "ReadOnly", "ReDim", "REM", "RemoveHandler", "Resume",
        "Return", "SByte", "Select", "Set", "Shadows", "Shared", "Short", "Single", "Static", "Step", "Stop",
        "String", "Structure", "Sub", "SyncLock", "Then", "Throw", "To", "True", "Try", "TryCast", "TypeOf",
        "UInteger", "ULong", "UShort", "Using", "Variant", "Wend", "When", "While", "Widening", "With",
        "WithEvents", "WriteOnly", "Xor"};
    return checkListOptions(options, {"VB.NET", reserved, WordCase::Insensitive});
}

} // namespace hexquill
