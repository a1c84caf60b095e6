#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rules of the window that need no toolkit: the application title, the error
// box's text and the menus' automatic mnemonics. Texts are UTF-8.
namespace hexquill::form {

// The application's title from its executable's file name (no directory):
// the part before the first ".", its first character as it stands and every
// other one lower-cased: "HEXQUILL.EXE" gives "Hexquill", "hexquill" stays
// "hexquill". Letters of ASCII, Latin-1 and basic Cyrillic change case.
std::string titleFromFileName(std::string_view fileName);

// The error box's text: the message, with "." appended when it is not empty
// and its last character's code is above that of "." (46), so a message
// ending in a letter or digit gets a full stop and one ending in "." or a
// blank does not.
std::string withFullStop(std::string_view message);

// What the error box shows for an error that escaped a handler.
struct ErrorBox {
    std::string caption; // the application's title
    std::string text;

    bool operator==(const ErrorBox&) const = default;
};
// executablePath may name the directory too, with "/" or "\\" between the
// names: only the file name gives the title.
ErrorBox errorBoxFor(std::string_view message, std::string_view executablePath);

// The last name of path, after its last "/" or "\\".
std::string_view fileNameOf(std::string_view path);

// Gives every caption of one menu level its mnemonic ("&" before the chosen
// character). A caption that already has one ("&Exit") keeps it, and its
// character is taken for all its siblings. Every other caption gets the first
// of its characters among the digits and the letters A to Z, case ignored,
// that no sibling has taken yet, going through the captions in order; a
// caption with no such character stays as it is. "&&" stands for a literal
// ampersand and is no mnemonic.
std::vector<std::string> withAutomaticMnemonics(const std::vector<std::string>& captions);

// The upper-cased character that follows the mnemonic marker of caption, or
// '\0' when the caption has none.
char mnemonicOf(std::string_view caption);

} // namespace hexquill::form
