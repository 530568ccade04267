#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which printout a job is. The values are stored nowhere but are the codes
// the print dialog, the preview and the renderers agree on; 4 is unused.
// PrintKinds says what each one prints.
namespace PrintKind {
inline constexpr int PhoneListA4 = 0;
inline constexpr int PhoneListA5 = 1;
inline constexpr int AddressListA4 = 2;
inline constexpr int AddressListA5 = 3;
inline constexpr int Organiser2 = 5;
inline constexpr int Organiser1 = 6;
inline constexpr int BirthdayList = 7;
inline constexpr int PocketShort = 8;
inline constexpr int PocketLong = 9;
inline constexpr int Labels = 10;
inline constexpr int UserList = 11;
inline constexpr int IndexCardA4 = 12;
inline constexpr int IndexCardA5 = 13;
inline constexpr int Envelope = 14;
} // namespace PrintKind

// Which addresses a job prints.
enum class PrintScope { Current = 0, Marked = 1, All = 2 };

// One label sheet as taken from a label format (mm, fonts in points).
struct LabelGeometry {
    int columns = 3;
    int rows = 6;
    int width = 70;
    int height = 35;
    int leftCorrection = 0;
    int topCorrection = 0;
    QString senderFont;
    int senderSize = 7;
    QString addressFont;
    int addressSize = 9;
};

struct LabelOptions {
    bool printSender = false;
    bool printZusatz = true;
    bool printState = false;
    bool emptyLineBeforeTown = false;
    QString senderText;
};

// The page settings of a list layout (margins in mm).
struct ListLayout {
    QString section;
    int left = 10;
    int top = 10;
    int right = 0;
    int bottom = 10;
    QString paper = QStringLiteral("DIN A4");
    QString orientation = QStringLiteral("Hoch");
    bool indexOnPage = true;
    bool indexRight = true;
    bool indexNewPage = false;
    bool horizontalLines = false;
    bool verticalLines = false;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 40;
    // User lists: the columns, read by the preview.
    QStringList fields;
    QStringList fieldNames;
    QList<int> fieldWidths;
};

struct EnvelopeValues {
    QString senderLines;       // joined by "#"
    QString extraLines;        // joined by "#"
    int senderLeft = 15;       // mm from the left
    int senderTop = 15;        // mm from the top
    int receiverRight = 65;    // mm from the right
    int receiverBottom = 45;   // mm from the bottom
    bool printSender = true;
    int fontHeight = 45;       // 0.1 mm
};

// The last job of the print dialog. One lives for the program's run; each
// OK of the dialog overwrites it.
struct TPrintJob {
    int kind = PrintKind::PhoneListA4;
    PrintScope scope = PrintScope::All;
    int copies = 1;               // scope Current: how often
    QString title;
    int startColumn = 1;
    int startRow = 1;
    int listIndex = -1;           // entry of the dialog's layout list
    QStringList labelList;        // every entry of the layout list at OK
    LabelGeometry label;
    LabelOptions labelOptions;
    bool listZusatz = false;
    QStringList printFields;      // calendars: further fields of each entry
    ListLayout layout;
    EnvelopeValues envelope;
    QString paper = QStringLiteral("DIN A4");  // set by the preview's page setup
};
