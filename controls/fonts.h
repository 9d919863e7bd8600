#pragma once

// Fonts that window designs name after Windows fonts (Tahoma, the MS fonts) which Linux lacks:
// they fall back to the installed Japanese font (IPA Gothic for the proportional and fixed
// gothic faces, IPA Mincho for the mincho faces).

#include <QFont>
#include <QString>

class QLabel;

// The family to use for a font name of a window design; names that exist here come back as
// they are.
QString FontFamilyFor(const QString& designFamily);

// A font of a window design: its family mapped by FontFamilyFor, the size in points.
QFont DesignFont(const QString& designFamily, double pointSize);

// The font every control starts with: the Japanese UI font at the application's point size.
QFont UIFont();

// Gives a heading label the largest font, not above the one of its parent, at which each line of
// its text fits the label's width: a caption is made smaller rather than cut or broken inside a
// word. The windows call it whenever they give the label its width.
void FitLabelFont(QLabel& label);

// Registers the fallbacks as font substitutions, so a font set by name anywhere finds the
// Japanese font too. Runs once; the controls call it when they are first created.
void InstallFontSubstitutes();
