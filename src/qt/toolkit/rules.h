#pragma once

#include <QString>
#include <QStringList>

// Rules of the toolkit that need no widgets: the application title, the error
// box's full stop and the menus' automatic mnemonics.
namespace hexquill::toolkit {

// The application's title from its executable's file name (no directory):
// the part before the first ".", its first character as it stands and every
// other one lower-cased: "HEXQUILL.EXE" gives "Hexquill", "hexquill" stays
// "hexquill".
QString titleFromFileName(const QString& fileName);

// The error box's text: the message, with "." appended when it is not empty
// and its last character's code is above that of "." (46), so a message
// ending in a letter or digit gets a full stop and one ending in "." or a
// blank does not.
QString withFullStop(const QString& message);

// Gives every caption of one menu level its mnemonic ("&" before the chosen
// character). A caption that already has one ("&Exit") keeps it, and its
// character is taken for all its siblings. Every other caption gets the first
// of its characters among the digits and the letters A to Z, case ignored,
// that no sibling has taken yet, going through the captions in order; a
// caption with no such character stays as it is. "&&" stands for a literal
// ampersand and is no mnemonic.
QStringList withAutomaticMnemonics(const QStringList& captions);

// The character that follows the mnemonic marker of caption, upper-cased, or
// a null QChar when the caption has none.
QChar mnemonicOf(const QString& caption);

} // namespace hexquill::toolkit
