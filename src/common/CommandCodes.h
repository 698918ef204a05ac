#pragma once

#include <QList>
#include <QString>

// The command barcodes: fixed EAN-13 numbers beginning with 8 that stand for buttons. This
// is the one list of them; the scanner's handlers, the item editor and the printed sheet of
// codes read it.

// The composition list in "Обработка".
namespace MainCommand {
inline const QString SetStatus = QStringLiteral("8000000000064");
inline const QString Back = QStringLiteral("8000000000125");
inline const QString Save = QStringLiteral("8000000000101");
} // namespace MainCommand

// The item editor.
namespace EditorCommand {
// The four service types, in the order of the editor's choice.
inline const QString Services[] = {QStringLiteral("8000000000019"), QStringLiteral("8000000000026"),
                                   QStringLiteral("8000000000033"),
                                   QStringLiteral("8000000000040")};
inline const QString Chip = QStringLiteral("8000000000057");
inline const QString Box = QStringLiteral("8000000000071");
inline const QString Rejected = QStringLiteral("8000000000156");
inline const QString Returned = QStringLiteral("8000000000163");
inline const QString Ok = QStringLiteral("8000000000101");
inline const QString Cancel = QStringLiteral("8000000000118");
} // namespace EditorCommand

// One command barcode and what scanning it does.
struct CommandCode
{
    QString code;
    QString meaning;
};

// The command barcodes of one window.
struct CommandCodeGroup
{
    QString title;
    QList<CommandCode> codes;
};

// Every command barcode the program answers, with its meaning: the main window's and the
// item editor's.
const QList<CommandCodeGroup>& CommandCodeGroups();
