#pragma once

#include <QIcon>
#include <QString>

// The main window's pictures, by their index: the actions' pictures and those of the
// order list's picture columns.
namespace ImageList {

enum Picture
{
    RedCross = 0,
    OpenFolder = 1,
    Floppy = 3,
    CircularArrow = 4,
    BluePlus = 5,
    WindowWithList = 7,
    Spreadsheet = 8,
    DocumentStack = 9,
    Binoculars = 10,
    UrgentBook = 11,
    BrownFolder = 12,
    YellowNote = 13,
    RedMinus = 14,
    DocumentPage = 15,
};

QIcon picture(int index);
// The urgency column: "1" urgent, "0" not urgent, "2".."12", "14", "15" other pictures.
QIcon expressPicture(const QString& value);
// The delivery column: "0" without delivery.
QIcon deliveryPicture(const QString& value);

} // namespace ImageList
