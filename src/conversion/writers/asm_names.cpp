#include "asm_names.h"

namespace hexquill {

const std::initializer_list<std::string_view> kX86RegisterNames = {
    "al", "ah", "ax", "eax", "rax", "bl", "bh", "bx", "ebx", "rbx", "cl", "ch", "cx", "ecx", "rcx", "dl",
    "dh", "dx", "edx", "rdx", "si", "esi", "rsi", "sil", "di", "edi", "rdi", "dil", "bp", "ebp", "rbp",
    "bpl", "sp", "esp", "rsp", "spl", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "r8d", "r9d",
    "r10d", "r11d", "r12d", "r13d", "r14d", "r15d", "r8w", "r9w", "r10w", "r11w", "r12w", "r13w", "r14w",
    "r15w", "r8b", "r9b", "r10b", "r11b", "r12b", "r13b", "r14b", "r15b", "cs", "ds", "es", "fs", "gs",
    "ss", "ip", "eip", "rip", "db", "dw", "dd", "dq", "dt", "resb", "resw", "resd", "resq", "equ",
    "byte", "word", "dword", "qword", "times"};

} // namespace hexquill
