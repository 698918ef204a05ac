#pragma once

#include <QFont>
#include <QString>

// The templates name Windows fonts. Where a machine lacks them, free fonts of the same
// metrics from the system take their names (Liberation Serif for Times New Roman, Wine's
// Tahoma for Tahoma, DejaVu Sans as the last resort), so labels keep their layout on every
// machine. Safe to call often: the work is done once.
void EnsureLabelFonts();

// The face a label text is laid out and drawn in, one face for both. A bold text gets a
// true bold: where the family's bold face is the regular drawing on wider advances (Wine's
// Tahoma Bold is), a bold face of about the same widths stands in (DejaVu Sans Condensed
// Bold for Tahoma Bold), so that the text is bold, evenly spaced and breaks where it would.
QFont LabelFace(const QString& family, double pointSize, bool bold);
