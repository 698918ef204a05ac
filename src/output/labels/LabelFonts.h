#pragma once

// The templates name Windows fonts. Where a machine lacks them, free fonts of the same
// metrics from the system take their names (Liberation Serif for Times New Roman, Wine's
// Tahoma for Tahoma, DejaVu Sans as the last resort), so labels keep their layout on every
// machine. Safe to call often: the work is done once.
void EnsureLabelFonts();
