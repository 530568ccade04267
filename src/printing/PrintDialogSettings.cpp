/*
 * Turns the print dialog's choices into what printing needs: page name, tab and list index become
 * a kind code and the name of a settings section. Entry texts, titles and codes come from the
 * kinds table, while layouts, label options and envelope values come from the settings, mostly
 * with built-in defaults. readListLayout has to run before readUserColumns, which takes the
 * section name from the layout it fills. Stored carries the values kept between uses.
 */
#include "printing/PrintDialogSettings.h"

#include "data/IniFile.h"
#include "printing/PrintKinds.h"

#include <algorithm>
#include <optional>

namespace PrintDialogSettings {

QStringList pageNames()
{
    return {Listen, Kalender, Etiketten, Umschlaege, Karten};
}

namespace {

using PrintKinds::Kind;

std::optional<PrintKinds::Page> pageOf(const QString &name)
{
    // The position is cast to PrintKinds::Page, so a changed order in pageNames would send names
    // to the wrong page. Upper and lower case must match; an unknown name gives no page.
    const qsizetype at = pageNames().indexOf(name);
    if (at < 0)
        return std::nullopt;
    return PrintKinds::Page(at);
}

// The kind of the standard entry at index of the page's list.
const Kind *standardEntry(const QString &page, int index)
{
    // Null stands for an unknown page, a negative index and an index past the last entry; callers
    // take it as the end of the list or as no title.
    const auto p = pageOf(page);
    if (!p || index < 0)
        return nullptr;
    for (const Kind &k : PrintKinds::all())
        if (k.page == *p && !k.userTab && k.entry == index)
            return &k;
    return nullptr;
}

QString titleOf(const Kind *kind)
{
    return kind && kind->title ? QString::fromUtf8(kind->title) : QString();
}

} // namespace

QStringList standardEntries(const QString &page)
{
    QStringList entries;
    // Entries must be numbered from 0 without gaps: with 0, 1 and 3 in the table the list stops
    // after 1.
    for (int i = 0; const Kind *k = standardEntry(page, i); ++i)
        entries.append(QString::fromUtf8(k->entryText));
    return entries;
}

QStringList userListEntries(const IniFile &ini)
{
    QStringList entries;
    // A blank Bezeichnung ends the list, so UsrListen3 stays out when UsrListen2 has no name. This
    // keeps the position in the result equal to the section's number.
    for (int n = 0;; ++n) {
        const QString name = ini.readString(QStringLiteral("UsrListen") + QString::number(n),
                                            QStringLiteral("Bezeichnung"));
        if (name.isEmpty())
            break;
        entries.append(name);
    }
    return entries;
}

int kindCode(const QString &page, bool userTab, int index)
{
    const auto p = pageOf(page);
    if (!p)
        return -1;
    const auto kinds = PrintKinds::all();
    // A page without user layouts has one tab.
    userTab = userTab && std::any_of(kinds.begin(), kinds.end(), [&](const Kind &k) {
                  return k.page == *p && k.userTab;
              });
    const Kind *fallback = nullptr;
    // The first matching row in table order wins, so an AnyEntry row hides exact entries that
    // follow it on the same page and tab. Without a match the row marked pageDefault gives the
    // code, the last one if several are marked.
    for (const Kind &k : kinds) {
        if (k.page != *p || k.userTab != userTab)
            continue;
        if (k.entry == index || (k.entry == PrintKinds::AnyEntry && index >= 0))
            return k.code;
        if (k.pageDefault)
            fallback = &k;
    }
    return fallback ? fallback->code : -1;
}

QString layoutSection(bool userTab, const QString &page, int index)
{
    // User tab, Listen and 2 give UsrListen2, the section whose name userListEntries returns at
    // position 2.
    return (userTab ? QStringLiteral("Usr") : QStringLiteral("Std")) + page
           + QString::number(index < 0 ? 0 : index);
}

QString standardListTitle(int index)
{
    return titleOf(standardEntry(Listen, index));
}

QString calendarTitle(int index)
{
    return titleOf(standardEntry(Kalender, index));
}

ListLayout readListLayout(const IniFile &ini, const QString &section, int index,
                          QString *title)
{
    ListLayout l;
    l.section = section;
    // title may be null; the key is then not read.
    if (title)
        *title = ini.readString(section, QStringLiteral("Title"), standardListTitle(index));
    l.left = ini.readInteger(section, QStringLiteral("Left"), 10);
    l.top = ini.readInteger(section, QStringLiteral("Top"), 10);
    l.right = ini.readInteger(section, QStringLiteral("Right"), 0);
    l.bottom = ini.readInteger(section, QStringLiteral("Bottom"), 10);
    l.paper = ini.readString(section, QStringLiteral("PaperSize"), QStringLiteral("DIN A4"));
    l.orientation = ini.readString(section, QStringLiteral("Orientation"), QStringLiteral("Hoch"));
    l.indexOnPage = ini.readBool(section, QStringLiteral("IndexOnPage"), true);
    l.indexRight = ini.readBool(section, QStringLiteral("IndexRight"), true);
    l.indexNewPage = ini.readBool(section, QStringLiteral("IndexNewPage"), false);
    l.horizontalLines = ini.readBool(section, QStringLiteral("PrintHorzLine"), false);
    l.verticalLines = ini.readBool(section, QStringLiteral("PrintVertLine"), false);
    l.fontName = ini.readString(section, QStringLiteral("FontName"), QStringLiteral("Arial"));
    l.fontSize = ini.readInteger(section, QStringLiteral("FontSize"), 40);
    return l;
}

void readUserColumns(const IniFile &ini, ListLayout &l)
{
    const QString fallback = QStringLiteral("Name@Vorname@Telefon1");
    // Empty parts are dropped: "Name@@Telefon1" gives two fields. Each list is split on its own,
    // so their lengths can differ.
    l.fields = ini.readString(l.section, QStringLiteral("Fields"), fallback)
                   .split(u'@', Qt::SkipEmptyParts);
    l.fieldNames = ini.readString(l.section, QStringLiteral("FieldNames"), fallback)
                       .split(u'@', Qt::SkipEmptyParts);
    // Cleared because the widths are appended; a second read into the same layout would otherwise
    // keep the old ones in front. An item that is no number counts as 0.
    l.fieldWidths.clear();
    const QString widths =
        ini.readString(l.section, QStringLiteral("Fieldwidth"), QStringLiteral("50@50@20"));
    for (const QString &item : widths.split(u'@', Qt::SkipEmptyParts))
        l.fieldWidths.append(item.toInt());
}

LabelOptions readLabelOptions(const IniFile &ini)
{
    const QString s = Etiketten;
    LabelOptions o;
    o.printSender = ini.readBool(s, QStringLiteral("PrintSender"), false);
    o.printZusatz = ini.readBool(s, QStringLiteral("PrintZusatz"), true);
    o.printState = ini.readBool(s, QStringLiteral("PrintState"), false);
    o.emptyLineBeforeTown = ini.readBool(s, QStringLiteral("PrintEmptyLine"), false);
    o.senderText = ini.readString(s, QStringLiteral("UserAdress"),
                                  QStringLiteral("Bitte hier Absender eingeben..."));
    return o;
}

bool readListZusatz(const IniFile &ini)
{
    return ini.readBool(Listen, QStringLiteral("PrintZusatz"), false);
}

void Stored::read(const IniFile &ini)
{
    const QString d = QStringLiteral("Drucken");
    activePage = ini.readString(d, QStringLiteral("ActivePage"), Listen);
    // A stored name that is no page would find no kind, so Listen takes its place.
    if (!pageNames().contains(activePage))
        activePage = Listen;
    activePrinter = ini.readString(d, QStringLiteral("ActivePrinter"));

    const QString e = Etiketten;
    memory = ini.readBool(e, QStringLiteral("Memory"), false);
    lastType = ini.readInteger(e, QStringLiteral("LastType"), 0);
    printOneLabelStd = ini.readBool(e, QStringLiteral("PrintOneLabelStd"), false);
    labelDefaults.leftCorrection = ini.readInteger(e, QStringLiteral("etLeftOfs"), 0);
    labelDefaults.topCorrection = ini.readInteger(e, QStringLiteral("etTopOfs"), 0);
    labelDefaults.rows = ini.readInteger(e, QStringLiteral("UserZeilen"), 6);
    labelDefaults.columns = ini.readInteger(e, QStringLiteral("UserSpalten"), 3);
    labelDefaults.width = ini.readInteger(e, QStringLiteral("UserBreite"), 70);
    labelDefaults.height = ini.readInteger(e, QStringLiteral("UserHoehe"), 35);

    const QString u = Umschlaege;
    envelope.senderLines = ini.readString(u, QStringLiteral("Absender"));
    envelope.extraLines = ini.readString(u, QStringLiteral("Zusaetze"));
    // Keys and fields differ in name: RecieverLeft holds receiverRight, RecieverTop holds
    // receiverBottom. write uses the same spelling, and a key changed in only one of the two would
    // lose the stored value.
    envelope.receiverRight = ini.readInteger(u, QStringLiteral("RecieverLeft"), 65);
    envelope.receiverBottom = ini.readInteger(u, QStringLiteral("RecieverTop"), 45);
    envelope.senderLeft = ini.readInteger(u, QStringLiteral("SenderLeft"), 15);
    envelope.senderTop = ini.readInteger(u, QStringLiteral("SenderTop"), 15);
    envelope.printSender = ini.readBool(u, QStringLiteral("EnvelopePrintSender"), true);
    envelope.fontHeight = ini.readInteger(u, QStringLiteral("FontSize"), 45);
}

void Stored::write(IniFile &ini) const
{
    // lastType, printOneLabelStd, the label geometry and the envelope's font height are read but
    // not written here.
    const QString d = QStringLiteral("Drucken");
    ini.writeString(d, QStringLiteral("ActivePage"), activePage);
    ini.writeString(d, QStringLiteral("ActivePrinter"), activePrinter);
    ini.writeBool(Etiketten, QStringLiteral("Memory"), memory);

    const QString u = Umschlaege;
    ini.writeString(u, QStringLiteral("Absender"), envelope.senderLines);
    ini.writeString(u, QStringLiteral("Zusaetze"), envelope.extraLines);
    ini.writeInteger(u, QStringLiteral("RecieverLeft"), envelope.receiverRight);
    ini.writeInteger(u, QStringLiteral("RecieverTop"), envelope.receiverBottom);
    ini.writeInteger(u, QStringLiteral("SenderLeft"), envelope.senderLeft);
    ini.writeInteger(u, QStringLiteral("SenderTop"), envelope.senderTop);
    ini.writeBool(u, QStringLiteral("EnvelopePrintSender"), envelope.printSender);
}

int nextTabStop(int x, int stop)
{
    // A stop of 0 would divide by zero, so x comes back unchanged. A position on a stop moves on
    // to the next: with stop 50, 49 gives 50 and 50 gives 100.
    if (stop <= 0)
        return x;
    return (x / stop + 1) * stop;
}

} // namespace PrintDialogSettings
