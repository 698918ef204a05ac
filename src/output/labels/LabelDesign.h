#pragma once

#include "output/labels/LabelRow.h"
#include "output/labels/LabelTemplate.h"

#include <functional>

// A label as the program prints it: the template and the rules run before each label,
// which set the label's texts and switches from its row.
struct LabelDesign
{
    LabelTemplate layout;
    std::function<void(const LabelRow& row, LabelBand& band)> beforePrint;
};

// The older label, for pre-printed label stock (fReport).
LabelDesign OldLabelDesign();
// The newer label, which draws the whole label itself (fReportNew).
LabelDesign NewLabelDesign();
