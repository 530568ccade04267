#pragma once

#include "printing/PrintJob.h"

#include <QString>
#include <QStringList>

class IniFile;

// The rules of the print dialog that need no window: pages and their list
// entries, kind codes, layout sections and titles, and the settings the
// dialog reads and writes.
namespace PrintDialogSettings {

// The dialog's pages, named as their kind buttons without the "sb"; listed
// in the order of PrintKinds::Page.
inline const QString Listen = QStringLiteral("Listen");
inline const QString Kalender = QStringLiteral("Kalender");
inline const QString Etiketten = QStringLiteral("Etiketten");
inline const QString Umschlaege = QStringLiteral("Umschlaege");
inline const QString Karten = QStringLiteral("Karten");
QStringList pageNames();

// The entries of the page's layout list (labels in their list form is the
// caller's business: these are the stored texts).
QStringList standardEntries(const QString &page);
// "Bezeichnung" of "UsrListen0", "UsrListen1", … up to the first missing.
QStringList userListEntries(const IniFile &ini);

// The kind code of an entry as the kinds table places it; -1 when the page
// and index give none.
int kindCode(const QString &page, bool userTab, int index);
// "Std"/"Usr" + page + index, "0" for no entry.
QString layoutSection(bool userTab, const QString &page, int index);

// The built-in name of a standard list; empty beyond the five.
QString standardListTitle(int index);
// "Velunda" and the calendar's name; empty beyond the four.
QString calendarTitle(int index);
// The list layout's values; title defaults to the built-in name of index.
ListLayout readListLayout(const IniFile &ini, const QString &section, int index,
                          QString *title);

// The columns of a user layout into l, from the section l names, as the
// user list prints them.
void readUserColumns(const IniFile &ini, ListLayout &l);

// The label options and the list Zusatz option from the settings.
LabelOptions readLabelOptions(const IniFile &ini);
bool readListZusatz(const IniFile &ini);

// What the dialog keeps in the settings file between uses.
struct Stored {
    QString activePage = Listen;
    QString activePrinter;
    bool memory = false;
    int lastType = 0;
    bool printOneLabelStd = false;
    LabelGeometry labelDefaults;
    EnvelopeValues envelope;

    void read(const IniFile &ini);
    // Everything the dialog writes on OK ("LastType" only from the labels
    // page, so the caller sets it there).
    void write(IniFile &ini) const;
};

// The tab stop after pixel position x; stops every `stop` pixels from 0.
int nextTabStop(int x, int stop);

} // namespace PrintDialogSettings
