#pragma once

#include <array>
#include <string_view>

// Dump text and the exact text each table leaves in the output pane, shared by
// the engine and the command-line tests so that the two cannot drift apart.
struct ConversionCase {
    std::string_view name;
    std::string_view input;
    std::string_view asmTable;
    std::string_view cppTable;
    std::string_view delphiTable;
    std::string_view vbTable;
};

inline void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

inline constexpr std::array kConversionCases = {
    ConversionCase{"empty_input", "", "", "", "", ""},
    ConversionCase{"single_blank", " \n", "", "", "", ""},
    ConversionCase{"blanks_and_empty_lines", "   \n\n\n", "", "", "", ""},
    ConversionCase{"one_byte",
                   "00401000  55                       U\n",
                   "db 055h\n",
                   " BYTE table[1] = {0x55}",
                   "table[1] := $55;\n",
                   "table(1) = &H55\n"},
    // Three dump lines normalised to 558BEC83C4F0B800, a single blank and 6A00.
    ConversionCase{"worked_example",
                   "00401000  55 8B EC 83 C4 F0 B8 00  U.......\n"
                   " \n"
                   "00401008  6A 00                    j.\n",
                   "db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h\n"
                   "db 06Ah,000h\n",
                   " BYTE table[10] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,0x6A,0x00}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\ntable[4] := $83;\n"
                   "table[5] := $C4;\ntable[6] := $F0;\ntable[7] := $B8;\ntable[8] := $00;\n"
                   "table[9] := $6A;\ntable[10] := $00;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\ntable(4) = &H83\n"
                   "table(5) = &HC4\ntable(6) = &HF0\ntable(7) = &HB8\ntable(8) = &H00\n"
                   "table(9) = &H6A\ntable(10) = &H00\n"},
    // Numbering runs on over lines; lines without bytes between them leave no trace.
    ConversionCase{"numbering_over_lines",
                   "00401000  01 02 03 04 05 06 07 08  ........\n"
                   "\n"
                   "0040\n"
                   "00401008  09 0A 0B 0C 0D 0E 0F 10  ........\n",
                   "db 001h,002h,003h,004h,005h,006h,007h,008h\n"
                   "db 009h,00Ah,00Bh,00Ch,00Dh,00Eh,00Fh,010h\n",
                   " BYTE table[16] = {0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,"
                   "0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,0x10}",
                   "table[1] := $01;\ntable[2] := $02;\ntable[3] := $03;\ntable[4] := $04;\n"
                   "table[5] := $05;\ntable[6] := $06;\ntable[7] := $07;\ntable[8] := $08;\n"
                   "table[9] := $09;\ntable[10] := $0A;\ntable[11] := $0B;\ntable[12] := $0C;\n"
                   "table[13] := $0D;\ntable[14] := $0E;\ntable[15] := $0F;\ntable[16] := $10;\n",
                   "table(1) = &H01\ntable(2) = &H02\ntable(3) = &H03\ntable(4) = &H04\n"
                   "table(5) = &H05\ntable(6) = &H06\ntable(7) = &H07\ntable(8) = &H08\n"
                   "table(9) = &H09\ntable(10) = &H0A\ntable(11) = &H0B\ntable(12) = &H0C\n"
                   "table(13) = &H0D\ntable(14) = &H0E\ntable(15) = &H0F\ntable(16) = &H10\n"},
    // The ASCII column follows the third byte after two blanks: "j." is taken
    // as a pair and the lone "O" is dropped.
    ConversionCase{"ascii_column_after_three_bytes",
                   "00401000  6A 00 E8  j.O\n",
                   "db 06Ah,000h,0E8h,0j.h\n",
                   " BYTE table[4] = {0x6A,0x00,0xE8,0xj.}",
                   "table[1] := $6A;\ntable[2] := $00;\ntable[3] := $E8;\ntable[4] := $j.;\n",
                   "table(1) = &H6A\ntable(2) = &H00\ntable(3) = &HE8\ntable(4) = &Hj.\n"},
    ConversionCase{"more_than_eight_bytes",
                   "00401000  01 02 03 04 05 06 07 08 09 0A\n",
                   "db 001h,002h,003h,004h,005h,006h,007h,008h\n",
                   " BYTE table[8] = {0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08}",
                   "table[1] := $01;\ntable[2] := $02;\ntable[3] := $03;\ntable[4] := $04;\n"
                   "table[5] := $05;\ntable[6] := $06;\ntable[7] := $07;\ntable[8] := $08;\n",
                   "table(1) = &H01\ntable(2) = &H02\ntable(3) = &H03\ntable(4) = &H04\n"
                   "table(5) = &H05\ntable(6) = &H06\ntable(7) = &H07\ntable(8) = &H08\n"},
    // An odd digit count drops the last digit; a lone digit gives nothing; a
    // line of exactly eleven characters is cut to its last one.
    ConversionCase{"odd_digit_counts",
                   "00401000  55 8B E\n"
                   "00401008  5\n",
                   "db 055h,08Bh\n",
                   " BYTE table[2] = {0x55,0x8B}",
                   "table[1] := $55;\ntable[2] := $8B;\n",
                   "table(1) = &H55\ntable(2) = &H8B\n"},
    ConversionCase{"lowercase_kept",
                   "00401000  8b ec\n",
                   "db 08bh,0ech\n",
                   " BYTE table[2] = {0x8b,0xec}",
                   "table[1] := $8b;\ntable[2] := $ec;\n",
                   "table(1) = &H8b\ntable(2) = &Hec\n"},
    // A column header is cut like any line: "Hex dump" gives He, xd, um.
    ConversionCase{"non_hex_text",
                   "Address   Hex dump                 ASCII\n",
                   "db 0Heh,0xdh,0umh\n",
                   " BYTE table[3] = {0xHe,0xxd,0xum}",
                   "table[1] := $He;\ntable[2] := $xd;\ntable[3] := $um;\n",
                   "table(1) = &HHe\ntable(2) = &Hxd\ntable(3) = &Hum\n"},
    ConversionCase{"crlf_line_ends_and_no_final_line_end",
                   "00401000  55 8B\r\n00401008  EC",
                   "db 055h,08Bh\ndb 0ECh\n",
                   " BYTE table[3] = {0x55,0x8B,0xEC}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\n"},
    // LF, CR LF and a lone CR each end a line.
    ConversionCase{"lone_cr_between_dump_lines",
                   "00401000  55 8B\r00401008  EC\n",
                   "db 055h,08Bh\ndb 0ECh\n",
                   " BYTE table[3] = {0x55,0x8B,0xEC}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\n"},
    // CR CR LF is a lone CR, then CR LF: an empty line between, which leaves
    // no trace; a CR as the very last byte ends the last line ("8" is not
    // paired with it).
    ConversionCase{"mixed_line_ends",
                   "00401000  55\r\n00401001  8B\n00401002  EC\r\r\n00401003  83\r00401004  C4 F0 8\r",
                   "db 055h\ndb 08Bh\ndb 0ECh\ndb 083h\ndb 0C4h,0F0h\n",
                   " BYTE table[6] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\ntable[4] := $83;\n"
                   "table[5] := $C4;\ntable[6] := $F0;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\ntable(4) = &H83\n"
                   "table(5) = &HC4\ntable(6) = &HF0\n"},
    // Full dump lines, as the vector check finds them, with CR LF line ends.
    ConversionCase{"full_lines_with_crlf",
                   "00401000  55 8B EC 83 C4 F0 B8 00  U.......\r\n"
                   "00401008  6A 00 E8 4F 02 00 00 A3  j..O....\r\n",
                   "db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h\n"
                   "db 06Ah,000h,0E8h,04Fh,002h,000h,000h,0A3h\n",
                   " BYTE table[16] = {0x55,0x8B,0xEC,0x83,0xC4,0xF0,0xB8,0x00,"
                   "0x6A,0x00,0xE8,0x4F,0x02,0x00,0x00,0xA3}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $EC;\ntable[4] := $83;\n"
                   "table[5] := $C4;\ntable[6] := $F0;\ntable[7] := $B8;\ntable[8] := $00;\n"
                   "table[9] := $6A;\ntable[10] := $00;\ntable[11] := $E8;\ntable[12] := $4F;\n"
                   "table[13] := $02;\ntable[14] := $00;\ntable[15] := $00;\ntable[16] := $A3;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &HEC\ntable(4) = &H83\n"
                   "table(5) = &HC4\ntable(6) = &HF0\ntable(7) = &HB8\ntable(8) = &H00\n"
                   "table(9) = &H6A\ntable(10) = &H00\ntable(11) = &HE8\ntable(12) = &H4F\n"
                   "table(13) = &H02\ntable(14) = &H00\ntable(15) = &H00\ntable(16) = &HA3\n"},
    // Only blanks are removed; a tab in the byte columns stays and is paired.
    ConversionCase{"tab_kept",
                   "00401000  55\t8B\n",
                   "db 055h,0\t8h\n",
                   " BYTE table[2] = {0x55,0x\t8}",
                   "table[1] := $55;\ntable[2] := $\t8;\n",
                   "table(1) = &H55\ntable(2) = &H\t8\n"},
    // Every comma of the last element becomes the closing brace.
    ConversionCase{"comma_in_last_pair",
                   "00401000  55 ,A\n",
                   "db 055h,0,Ah\n",
                   " BYTE table[2] = {0x55,0x}A}",
                   "table[1] := $55;\ntable[2] := $,A;\n",
                   "table(1) = &H55\ntable(2) = &H,A\n"},
    // Positions count characters, the walk's length test counts bytes: "é5"
    // is one pair, and after "éé" the walk takes an empty pair past the end.
    ConversionCase{"multibyte_characters",
                   "00401000  \xC3\xA9" "5 8B\n"
                   "00401008  \xC3\xA9\xC3\xA9\n",
                   "db 0\xC3\xA9" "5h,08Bh\n"
                   "db 0\xC3\xA9\xC3\xA9h,0h\n",
                   " BYTE table[4] = {0x\xC3\xA9" "5,0x8B,0x\xC3\xA9\xC3\xA9,0x}",
                   "table[1] := $\xC3\xA9" "5;\ntable[2] := $8B;\ntable[3] := $\xC3\xA9\xC3\xA9;\ntable[4] := $;\n",
                   "table(1) = &H\xC3\xA9" "5\ntable(2) = &H8B\ntable(3) = &H\xC3\xA9\xC3\xA9\ntable(4) = &H\n"},
    // The no-break space U+00A0 is a character like any other, not a blank:
    // the byte columns 6A, U+00A0, 00, j. make seven characters (eight bytes),
    // so the walk takes 6A, U+00A0 0, 0j and the lone last character.
    ConversionCase{"no_break_space_in_byte_columns",
                   "00401008  6A\xC2\xA0" "00  j.\n",
                   "db 06Ah,0\xC2\xA0" "0h,00jh,0.h\n",
                   " BYTE table[4] = {0x6A,0x\xC2\xA0" "0,0x0j,0x.}",
                   "table[1] := $6A;\ntable[2] := $\xC2\xA0" "0;\ntable[3] := $0j;\ntable[4] := $.;\n",
                   "table(1) = &H6A\ntable(2) = &H\xC2\xA0" "0\ntable(3) = &H0j\ntable(4) = &H.\n"},
    // The Unicode line separator U+2028 is text, not a line end: "558B",
    // U+2028, "EC" is one line of seven characters (nine bytes).
    ConversionCase{"line_separator_inside_a_line",
                   "00401000  55 8B\xE2\x80\xA8" "EC\n",
                   "db 055h,08Bh,0\xE2\x80\xA8" "Eh,0Ch\n",
                   " BYTE table[4] = {0x55,0x8B,0x\xE2\x80\xA8" "E,0xC}",
                   "table[1] := $55;\ntable[2] := $8B;\ntable[3] := $\xE2\x80\xA8" "E;\ntable[4] := $C;\n",
                   "table(1) = &H55\ntable(2) = &H8B\ntable(3) = &H\xE2\x80\xA8" "E\ntable(4) = &HC\n"},
    // So is the paragraph separator U+2029: "55", U+2029, "8B" are five
    // characters (seven bytes), paired as 55, U+2029 8 and B.
    ConversionCase{"paragraph_separator_inside_a_line",
                   "00401000  55\xE2\x80\xA9" "8B\n",
                   "db 055h,0\xE2\x80\xA9" "8h,0Bh\n",
                   " BYTE table[3] = {0x55,0x\xE2\x80\xA9" "8,0xB}",
                   "table[1] := $55;\ntable[2] := $\xE2\x80\xA9" "8;\ntable[3] := $B;\n",
                   "table(1) = &H55\ntable(2) = &H\xE2\x80\xA9" "8\ntable(3) = &HB\n"},
    // Bytes that are not UTF-8 count as one character each and pass through.
    ConversionCase{"invalid_utf8_passes_through",
                   "00401000  \xFF\xFE 8B \x80\n",
                   "db 0\xFF\xFEh,08Bh\n",
                   " BYTE table[2] = {0x\xFF\xFE,0x8B}",
                   "table[1] := $\xFF\xFE;\ntable[2] := $8B;\n",
                   "table(1) = &H\xFF\xFE\ntable(2) = &H8B\n"},
};
