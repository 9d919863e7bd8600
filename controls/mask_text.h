#pragma once

// Edit masks as window designs write them ("000-0000;0;_"): the picture, then whether the
// text holds the literal characters, then the blank character.

#include <QString>

// `text` laid into the mask's picture: "0" and "9" take a digit, "#" a digit or sign, "L" and
// "l" a letter, "A" and "a" a letter or digit, "C" and "c" any character; a character that
// does not fit shows as the blank character. Other picture characters are copied (and skipped
// in a text that holds them); "\" copies the next one; ">", "<" and "<>" change the case of
// what follows; "!" is ignored.
QString FormatMaskText(const QString& mask, const QString& text);
