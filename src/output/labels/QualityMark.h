#pragma once

#include <QImage>

// The quality-certification mark of the new label: a greyscale picture of 337 by 600
// pixels, drawn by the program (a seal with a tick and the words "СТАНДАРТ КАЧЕСТВА"
// reading upwards, like the label's texts).
const QImage& QualityMark();
