/*
 * Holds the menus, menu commands, context menu entries and toolbar buttons as constant tables,
 * along with the rule that enables them. The rows are tied together by text names: a command names
 * its menu and perhaps a parent command, and popup and toolbar rows name the command they stand
 * for. The tables are read through the four span functions, findItem() gets from a name to its
 * command, and enabled() turns a rule and a State into yes or no. The names are plain strings, so
 * the compiler does not notice a misspelt one.
 */
#include "mainwin/Commands.h"

namespace Commands {

// Depends on nothing but its arguments, so it has to be asked again whenever the State changes.
// For a State with just records set, Always and Records give true and the other four rules give
// false.
bool enabled(Rule rule, const State &s)
{
    // There is no default label, so a compiler with switch warnings on can point out a new Rule
    // that has no case.
    switch (rule) {
    case Rule::Always: return true;
    // Entries and records are tested apart: mnuExport needs entries, mnuSpeichern needs records.
    // With records but no entries, saving is enabled and exporting is not.
    case Rule::Entries: return s.entries;
    case Rule::Records: return s.records;
    // Either flag is enough. With entries false and live true, mnuAuswahl is enabled while
    // mnuTempAuswahl, which has Entries, is not.
    case Rule::Selection: return s.entries || s.live;
    // mnuSortierung and mnuTOnline hang on this flag alone, whatever entries and records say.
    case Rule::Live: return s.live;
    // Just mnuRueckgaengig uses this rule; it follows the undo flag even when the list has no
    // entries.
    case Rule::Undo: return s.undo;
    }
    // Reached for a value outside the enumerators; such a command stays disabled.
    return false;
}

namespace {

using R = Rule;

// The first name is the key: each row of kItems starts with one of these, so renaming a menu means
// renaming it there too. "&" marks the key letter; the six captions use D, A, M, x, u and H, so a
// new menu needs another letter. Markierung1 alone has a condition, Records, while its commands
// all have Always, so the condition stands on the menu row and nowhere in its commands.
const Menu kMenus[] = {
    {"MNU_Datei", "&Datei", 100, 0, R::Always},
    {"MNU_Adresse", "&Adresse", 200, 200, R::Always},
    {"Markierung1", "&Markierung", 300, 810, R::Records},
    {"mnu_Extras", "E&xtras", 400, 0, R::Always},
    {"Kommunikation1", "Komm&unikation", 0, 0, R::Always},
    {"mnu_Hilfe", "&Hilfe", 500, 0, R::Always},
};

// The last flag says whether the feature behind a command exists yet.
const MenuItem kItems[] = {
    {"MNU_Datei", "mnuImport", "&Importieren von...", "", 101, 110,
     "Übernimmt Adressen aus einer Textdatei.", R::Always, true},
    {"MNU_Datei", "mnuExport", "&Exportieren nach...", "", 102, 120,
     "Schreibt Adressen in eine Textdatei.", R::Entries, true},
    {"MNU_Datei", "mnuAbgleich", "Adressen a&bgleichen", "", 108, 0,
     "Gleicht die Adressen mit dem Adressbuch auf dem CardDAV-Server ab.", R::Always, true},
    {"MNU_Datei", "mnuAbgleichEinrichten", "Abgleich einric&hten...", "", 109, 0,
     "Stellt den CardDAV-Server, den Benutzer und das Kennwort für den Abgleich ein.", R::Always, true},
    {"MNU_Datei", "mnuDrucken", "&Drucken...", "Ctrl+P", 103, 130,
     "Druckt Etiketten, Umschläge, Listen und Kalender.", R::Entries, true, SeparatorBefore},
    {"MNU_Datei", "mnuDruckeAktuelle", "Drucke &aktuelle Adresse", "", 104, 800,
     "Druckt (sofort) nur die gerade aktuell gewählte Adresse.", R::Entries, true},
    {"MNU_Datei", "mnu_Repair", "Daten sichern oder wiederherstellen...", "", 105, 2000,
     "Sichert Ihre Adressen oder holt eine Sicherung zurück.", R::Always, true, SeparatorBefore},
    {"MNU_Datei", "mnuSpeichern", "&Speichern", "Ctrl+S", 106, 140,
     "Speichert Ihre Adressen auf Festplatte.", R::Records, true, SeparatorBefore},
    {"MNU_Datei", "mnuBeenden", "&Beenden", "", 107, 0,
     "Beendet das Programm.", R::Always, true, SeparatorBefore},

    {"MNU_Adresse", "mnuNeu", "&Neu...", "F4", 201, 200,
     "Legt eine neue Adresse an.", R::Always, true},
    {"MNU_Adresse", "mnuBearbeiten", "&Bearbeiten...", "F2", 202, 200,
     "Bearbeitet die aktuelle Adresse.", R::Entries, true},
    {"MNU_Adresse", "mnuLoeschen", "&Löschen", "", 203, 200,
     "Löscht die aktuelle oder die markierten Adressen.", R::Entries, true},
    {"MNU_Adresse", "mnuRueckgaengig", "&Rückgängig Löschen", "", 204, 200,
     "Holt die zuletzt gelöschten Adressen zurück.", R::Undo, true},
    {"MNU_Adresse", "mnuDuplizieren", "&Duplizieren", "Ctrl+Shift+D", 205, 200,
     "Legt eine neue Adresse als Kopie der aktuellen an.", R::Entries, true, SeparatorBefore},
    {"MNU_Adresse", "mnuKopieren", "In &Zwischenablage kopieren", "", 206, 200,
     "Kopiert eine Adresse (im Briefkopfformat) in die Zwischenablage.", R::Entries, true},
    {"MNU_Adresse", "mnuUebernahme", "Übernahme aus Zwischenablage...", "", 207, 500,
     "Übernimmt eine Adresse aus einem Telefonbuch-Programm.", R::Always, true, Submenu},
    {"MNU_Adresse", "mnuDInfo", "&D-Info", "", 220, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain, "mnuUebernahme"},
    {"MNU_Adresse", "mnuDTInfo", "DT-&Info", "", 222, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain, "mnuUebernahme"},
    {"MNU_Adresse", "mnuKlicktel", "&Klicktel", "", 0, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain, "mnuUebernahme"},
    {"MNU_Adresse", "mnuTeleInfo", "&Tele-Info", "", 221, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain, "mnuUebernahme"},
    {"MNU_Adresse", "mnuTelefonbuch", "Das Telefon&buch für Deutschland (Herbst 99)", "", 0, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain,
     "mnuUebernahme"},
    {"MNU_Adresse", "mnuSchweiz", "Telefonbuch-CD (&Schweiz)", "", 223, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Plain,
     "mnuUebernahme"},
    {"MNU_Adresse", "mnuTelekom", "Tele&kom-Format", "", 224, 500,
     "Übernahme von zuvor in Zwischenablage kopierte Adresse", R::Always, true, Hidden, "mnuUebernahme"},
    {"MNU_Adresse", "mnuWinword", "In &Winword einfügen...", "Ctrl+W", 208, 240,
     "Fügt die aktuelle Adresse in das offene Textdokument ein.", R::Entries, true, SeparatorBefore},
    {"MNU_Adresse", "mnuSuchen", "&Suchen oder ersetzen...", "Ctrl+F", 209, 990,
     "Sucht Adressen und ersetzt Text in ihren Feldern.", R::Entries, true, SeparatorBefore},
    {"MNU_Adresse", "mnuAuswahl", "&Auswahl anzeigen...", "F7", 210, 910,
     "Zeigt die Adressen einer gespeicherten Auswahl.", R::Selection, true, SeparatorBefore},
    {"MNU_Adresse", "mnuTempAuswahl", "&Temporäre Auswahl anzeigen...", "F8", 211, 910,
     "Zeigt die Adressen einer Auswahl, die nicht gespeichert wird.", R::Entries, true},
    {"MNU_Adresse", "mnuAlleAnzeigen", "Alle a&nzeigen", "F9", 212, 0,
     "Alle Adressen anzeigen.", R::Entries, true},
    {"MNU_Adresse", "mnuKategorien", "&Kategorien...", "", 213, 310,
     "Bearbeitet die Liste der Kategorien.", R::Always, true, SeparatorBefore},
    {"MNU_Adresse", "mnuSortierung", "Sortierung &ändern...", "", 214, 0,
     "Legt fest, nach welchem Feld die Namensliste sortiert wird.", R::Live, true},

    {"Markierung1", "mnuMarkiere", "&Markiere aktuelle Adresse", "F5", 301, 810,
     "Markiert die aktuelle Adresse.", R::Always, true},
    {"Markierung1", "mnuDemarkiere", "&Demarkiere aktuelle Adresse", "F6", 308, 810,
     "Hebt die Markierung der aktuellen Adresse auf.", R::Always, true},
    {"Markierung1", "mnuAlleMarkieren", "&Alle Adressen markieren", "Ctrl+A", 302, 810,
     "Markiert alle Adressen der Liste.", R::Always, true, SeparatorBefore},
    {"Markierung1", "mnuAufheben", "Auf&heben für alle Adressen", "Ctrl+H", 303, 810,
     "Hebt die Markierung aller Adressen der Liste auf.", R::Always, true},
    {"Markierung1", "mnuUmkehren", "&Umkehren für alle Adressen", "Ctrl+U", 304, 810,
     "Kehrt die Markierung aller Adressen der Liste um.", R::Always, true},
    {"Markierung1", "mnuZeigeMarkierte", "&Zeige Markierte oder Alle Adressen", "Ctrl+M", 305, 810,
     "Zeigt nur die markierten oder wieder alle Adressen.", R::Always, true, SeparatorBefore},
    {"Markierung1", "mnuMarkSpeichern", "&Speichern...", "", 306, 810,
     "Speichert die Markierungen in einer Datei.", R::Always, true, SeparatorBefore},
    {"Markierung1", "mnuMarkWiederherstellen", "&Wiederherstellen...", "", 307, 810,
     "Holt gespeicherte Markierungen zurück.", R::Always, true},

    {"mnu_Extras", "mnuCDStarten", "&CD-Adressensammlung starten", "Ctrl+C", 402, 900,
     "Startet das Telefonbuch-Programm und übernimmt Adressen daraus.", R::Always, true},
    {"mnu_Extras", "mnuGeburtstage", "Anstehende Geburtstage...", "", 450, 3335,
     "Zeigt die anstehenden Geburtstage und Erinnerungen.", R::Always, true, SeparatorBefore},
    {"mnu_Extras", "mnuFeldnamen", "&Feldnamen ändern...", "", 408, 3336,
     "Gibt den Zusatzfeldern eigene Namen.", R::Always, true},
    {"mnu_Extras", "mnuTastatur", "&Tastaturbelegung...", "", 409, 0,
     "Legt die Tastenkürzel der Menübefehle fest.", R::Always, true, SeparatorBefore},
    {"mnu_Extras", "Smbolleisten1", "&Symbolleiste...", "", 0, 3338,
     "Legt fest, welche Schalter die Symbolleiste zeigt.", R::Always, true},
    {"mnu_Extras", "mnuOptionen", "&Optionen...", "", 410, 0,
     "Stellt das Programm ein.", R::Always, true},

    {"Kommunikation1", "mnuWaehlen", "Telefonnummer &wählen...", "Ctrl+T", 401, 920,
     "Wählt eine Telefonnummer der aktuellen Adresse.", R::Entries, true},
    {"Kommunikation1", "mnuInternet", "&Internetverbindung herstellen...", "", 407, 0,
     "Öffnet die Internetseite der aktuellen Adresse.", R::Records, true, SeparatorBefore},
    {"Kommunikation1", "mnuNeuerBrief", "Neuer &Brief", "", 600, 3339,
     "Schreibt einen Brief an die aktuelle Adresse nach einer Vorlage.", R::Records, true, SeparatorBefore},
    {"Kommunikation1", "mnuSerienbrief", "Neuer &Serienbrief...", "", 601, 3339,
     "Schreibt einen Serienbrief an die Adressen der Liste.", R::Records, true},
    {"Kommunikation1", "mnuSerienbriefManager", "Serienbrief-Manager anzeigen", "", 603, 3340,
     "Zeigt die Serienbrief-Werkzeuge des Textprogramms.", R::Records, true},
    {"Kommunikation1", "mnuEMail", "E-&Mail erstellen...", "Ctrl+E", 406, 0,
     "Schreibt eine E-Mail an die aktuelle Adresse.", R::Entries, true, SeparatorBefore},
    {"Kommunikation1", "mnuVerteiler", "E-Mail - &Verteiler erstellen...", "", 403, 0,
     "Erstellt eine E-Mail an alle Adressen der Liste.", R::Entries, true},
    {"Kommunikation1", "mnuTOnline", "E-Mail Adreßbuch von &T-Online aktualisieren...", "", 404, 0,
     "Schreibt die E-Mail-Adressen in das Adreßbuch von T-Online.", R::Live, true},
    {"Kommunikation1", "mnuFaxImport", "Fax-Importdatei für Win&fax-Telefonbuch erstellen...", "",
     405, 950, "Schreibt die Faxnummern in eine Datei für das Fax-Telefonbuch.", R::Entries,
     true, SeparatorBefore},
    {"Kommunikation1", "mnuFaxSenden", "Fax-Dokument mit Winword && Winfax senden", "", 412, 0,
     "Sendet das offene Textdokument als Fax.", R::Records, true},

    {"mnu_Hilfe", "mnuInhalt", "&Inhalt", "", 501, 10,
     "Zeigt den Inhalt der Hilfe.", R::Always, true},
    {"mnu_Hilfe", "mnuSchluesselwort", "&Suche über Schlüsselwort", "", 502, 0,
     "Sucht in der Hilfe nach einem Stichwort.", R::Always, true},
    {"mnu_Hilfe", "mnuHilfeBenutzen", "Hilfe &benutzen", "", 503, 0,
     "Erklärt, wie Sie die Hilfe benutzen.", R::Always, true},
    {"mnu_Hilfe", "mnuTips", "Tips && Tricks anzeigen...", "", 507, 0,
     "Zeigt Tips und Tricks zum Programm.", R::Always, false, SeparatorBefore},
    {"mnu_Hilfe", "mnuService", "Ser&vice && Software", "", 504, 600,
     "Zeigt, wo Sie Hilfe und weitere Programme finden.", R::Always, true, SeparatorBefore},
    {"mnu_Hilfe", "mnuInfo", "Inf&o", "", 506, 0,
     "Zeigt die Version des Programms.", R::Always, true, SeparatorBefore},
};

// The third column must be the name of a row in kItems. These rows carry no rule or shortcut of
// their own; both are to be had from the command, so popSuchen leads to mnuSuchen with Entries and
// Ctrl+F. The caption is separate and may differ from the menu's: popKopieren reads "Adresse in
// Zwischenablage kopieren", mnuKopieren "In Zwischenablage kopieren". A new caption in kItems
// therefore does not show up here.
const PopupItem kPopup[] = {
    {"popNeu", "&Neu...", "mnuNeu"},
    {"popBearbeiten", "&Bearbeiten...", "mnuBearbeiten"},
    {"popLoeschen", "&Löschen", "mnuLoeschen"},
    {"popKopieren", "Adresse in Zwischenablage kopieren", "mnuKopieren"},
    {"popSuchen", "&Suchen", "mnuSuchen"},
    {"popAuswahl", "&Auswahl anzeigen...", "mnuAuswahl"},
    {"popTempAuswahl", "&Temporäre Auswahl anzeigen...", "mnuTempAuswahl"},
    {"popAlleAnzeigen", "Alle a&nzeigen", "mnuAlleAnzeigen"},
    {"popSortierung", "Sortierung &ändern...", "mnuSortierung"},
};

// The fourth column names the command in kItems, but the rule is the button's own and is not taken
// from there. bnSave has Entries where mnuSpeichern has Records, and bnSerBrief has Always where
// mnuSerienbrief has Records, so a rule changed in kItems leaves the button as it was. Each tip
// starts with a blank and ends in "|"; a new row should keep that form.
const ToolButton kButtons[] = {
    {"bnSave", "Speichern", " Adressen speichern |", "mnuSpeichern", R::Entries, true},
    {"bnPrint", "Drucken", " Adressen drucken (rechte MTaste: Nur markierte)|", "mnuDrucken",
     R::Entries, true},
    {"bnAdd", "Neu", " Neue Adresse |", "mnuNeu", R::Always, true},
    {"bnMin", "Löschen", " Adresse löschen |", "mnuLoeschen", R::Entries, true},
    {"bnEdit", "Bearbeiten", " Adresse bearbeiten |", "mnuBearbeiten", R::Entries, true},
    {"bnDial", "Wählen", " Telefonnummer wählen |", "mnuWaehlen", R::Entries, true},
    {"bnInternet", "Internet", " Internetverbindung herstellen |", "mnuInternet", R::Entries,
     true},
    {"bnMail", "E-Mail", " Neue Mail erstellen |", "mnuEMail", R::Entries, true},
    {"bnWord", "Winword", " Adresse in Word einfügen |", "mnuWinword", R::Entries, true},
    {"bnSelect", "Anzeigen", " Nur markierte Adressen anzeigen |", "mnuZeigeMarkierte",
     R::Records, true},
    {"bnCDAdress", "CD-Adr.", " CD-Adressensammlung |", "mnuCDStarten", R::Always, true},
    {"bnFind", "Suchen", " Adresse suchen |", "mnuSuchen", R::Entries, true},
    {"bnClipCopy", "Zw.-Ablg.", " In Zwischenablage kopieren |", "mnuKopieren", R::Entries,
     true},
    {"bnFilter", "Filter", " Auswahl anzeigen |", "mnuAuswahl", R::Entries, true},
    {"bnNewLetter", "Brief", " Neuer Brief (Winword-Vorlage) |", "mnuNeuerBrief", R::Entries,
     true},
    {"bnFax", "Fax", " Winword-Dokument über Winfax senden |", "mnuFaxSenden", R::Entries,
     true},
    {"bnSerBrief", "Ser.-Brief", " Neuer Serienbrief |", "mnuSerienbrief", R::Always, true},
};

} // namespace

// The arrays live as long as the program, so the spans and pointers into them stay valid, and each
// span's length follows the number of rows.
std::span<const Menu> menus() { return kMenus; }
// mnuUebernahme has the flag Submenu, and the seven rows after it name it as parent in their last
// column. Hidden rows such as mnuTelekom are in the span too, so a reader must look at the flags.
// mnuTips is the one row whose feature flag is false. "&&" in a caption stands for a visible
// ampersand. Each non-empty shortcut occurs once, so a new one must be free. mnuNeuerBrief carries
// 3339, the help context Tf_Vorlage shows, and mnuFaxImport 950, that of Tf_Winfax; these belong
// together when one changes.
std::span<const MenuItem> menuItems() { return kItems; }
std::span<const PopupItem> popupItems() { return kPopup; }
std::span<const ToolButton> toolButtons() { return kButtons; }

// Searches kItems alone, so the name of a menu, popup entry or button, such as "popNeu", gives
// nullptr and the caller has to test for it. The comparison is exact: "mnuNeu" is found, "mnuneu"
// is not. Hidden rows and submenu entries are found like the others. The result points into the
// constant table, so it must not be deleted.
const MenuItem *findItem(const QString &name)
{
    // With a name entered twice the first row would win and the second could not be reached, so
    // names must stay unique.
    for (const MenuItem &item : kItems)
        if (name == QLatin1String(item.name))
            return &item;
    return nullptr;
}

} // namespace Commands
