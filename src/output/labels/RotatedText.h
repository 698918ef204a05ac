#pragma once

#include <QPointF>

class QPainter;
struct LabelText;

// Draws a label text in its box, turned by 90 degrees to read from the bottom upwards:
// wrapped at word boundaries along the box's height, aligned as the object says, clipped
// to the box (widened by a negative inset). `bandMm` is the band's top-left corner.
void DrawRotatedText(QPainter& painter, const LabelText& object, QPointF bandMm, double pxPerMm);
