/*
 * Builds the German help text that the command line prints, either whole or for one command. Each
 * private function returns one section that ends in a line break, and the two public helpText
 * overloads join these sections with a further line break, which leaves a blank line between them.
 * Nearly everything is fixed text; only the list of printout kinds is built at run time, from
 * kindNames(). Defaults, option names and exit codes are therefore stated here a second time and
 * have to be changed together with the code that decides them.
 */
#include "cli/Arguments.h"
#include "cli/KindNames.h"

namespace Cli {

namespace {

QString exportHelp()
{
    // Continuation lines of the usage are indented by 18 columns, the length of "vld20 exportieren
    // ", so that the options stand below each other. Renaming the command means shifting them.
    return QStringLiteral(
        "vld20 exportieren --format vcard|vcard3|text [--kategorie NAME | --auswahl NAME]\n"
        "                  [--profil SCHEMA.EPF] --ausgabe DATEI\n"
        "  Schreibt alle Adressen, die einer Kategorie oder die einer gespeicherten\n"
        "  Auswahl in eine Datei: als vCard 4.0 (vcard) oder 3.0 (vcard3, für ältere\n"
        "  Telefone) oder als Textdatei mit Trennzeichen (text). Ein Exportschema\n"
        "  (.EPF, aus dem Export-Assistenten) legt Felder, Spaltennamen, Trennzeichen\n"
        "  und Zeichensatz fest; ohne Schema werden alle Felder mit \";\" getrennt\n"
        "  geschrieben. Ohne --ausgabe gilt der Dateiname des Schemas.\n");
}

QString importHelp()
{
    // The indent is again 18 columns, as "importieren" is as long as "exportieren". Quotes inside
    // the text need their backslash.
    return QStringLiteral(
        "vld20 importieren [--format vcard|text] [--trennzeichen \";\"|\",\"|tab]\n"
        "                  [--kategorie NAME] DATEI\n"
        "  Nimmt die Adressen einer vCard-Datei oder einer Textdatei mit Trennzeichen\n"
        "  in die Datendatei auf. Ohne --format entscheidet die Endung \".vcf\" oder\n"
        "  eine erste Zeile \"BEGIN:VCARD\". In einer Textdatei nennt die erste Zeile\n"
        "  die Felder (Name, Vorname, Strasse, PLZ, Ort, ...); Trennzeichen ist \";\",\n"
        "  wenn nichts anderes angegeben ist. Adressen ohne Kategorie erhalten die\n"
        "  von --kategorie; neue Kategorien kommen in die Kategorienliste.\n"
        "  Läuft Velunda mit dieser Datendatei, wird nichts geändert: bitte Velunda\n"
        "  zuerst beenden.\n");
}

QString printHelp()
{
    // The names come from the table that kindCode() searches, so a kind added there appears in the
    // help without a change here, in table order.
    QStringList kinds;
    for (const KindName &k : kindNames())
        kinds << QLatin1String(k.name);
    // The fixed part ends in "Arten: " and the joined names follow on the same line, as in "Arten:
    // etiketten, umschlaege, karteikarte-a4". "Sonst das erste" matches pick() in the print
    // request, which takes index 0 when no name is given.
    return QStringLiteral(
               "vld20 drucken --art ART [--kategorie NAME | --auswahl NAME]\n"
               "              [--etikettenformat NAME] [--zeile N] [--spalte N]\n"
               "              [--layout NAME] --ausgabe DATEI.pdf\n"
               "  Druckt die Adressen in eine PDF-Datei, mit den Einstellungen des\n"
               "  Druckdialogs. Etiketten: das Etikettenformat nach seiner Bezeichnung\n"
               "  (sonst das erste), die Startposition auf dem ersten Bogen mit --zeile\n"
               "  und --spalte (sonst oben links). Benutzerliste: das Benutzer-Layout nach\n"
               "  seiner Bezeichnung (sonst das erste).\n"
               "  Arten: ")
        + kinds.join(QStringLiteral(", ")) + QStringLiteral("\n");
}

QString syncHelp()
{
    // Sync is the one command written as an option, with an English spelling beside the German
    // one, so its usage line has no further arguments.
    return QStringLiteral(
        "vld20 --abgleichen (englisch: --sync)\n"
        "  Gleicht die Adressen mit dem CardDAV-Server ab, der in den Optionen\n"
        "  eingestellt ist (Seite \"Abgleich\"): Änderungen kommen in beide\n"
        "  Richtungen. Das Kennwort kommt aus dem Schlüsselbund des Desktops,\n"
        "  sonst wird es auf der Standardeingabe gelesen. Läuft Velunda mit dieser\n"
        "  Datendatei, wird nichts geändert: bitte Velunda zuerst beenden.\n");
}

QString commonHelp()
{
    // Kept apart from the commands because both overloads append it: the folder option and the
    // exit codes 0 to 3 apply to all of them. Descriptions start at column 29, after the longest
    // option, "--datenverzeichnis ORDNER" with its margins.
    return QStringLiteral(
        "Gemeinsame Optionen:\n"
        "  --datenverzeichnis ORDNER  die Datendatei VLD20.HDB in diesem Ordner statt\n"
        "                             der in den Optionen eingestellten\n"
        "  --help, -h                 diese Hilfe\n"
        "\n"
        "Rückgabewerte: 0 erfolgreich, 1 Fehler beim Lesen oder Schreiben, 2 falscher\n"
        "Aufruf (Befehl, Option, Format, Art oder Name unbekannt), 3 die Datendatei\n"
        "ist von einem laufenden Velunda belegt. Meldungen stehen auf der\n"
        "Standardfehlerausgabe.\n");
}

} // namespace

QString helpText()
{
    // The closing remark begins with a line break of its own, since commonHelp() ends its last
    // line but adds no blank one.
    return QStringLiteral("Velunda ohne Fenster: Adressen exportieren, importieren und drucken.\n\n"
                          "Aufruf:\n")
           + exportHelp() + u'\n' + importHelp() + u'\n' + printHelp() + u'\n' + syncHelp() + u'\n'
           + commonHelp() + QStringLiteral("\nOhne Befehl (oder mit /K:Kategorie, /F:Auswahl) öffnet vld20 "
                            "das Fenster.\n");
}

QString helpText(Request::Command command)
{
    // There is no default label, so a compiler can warn when a new command has no case. A single
    // command's help leaves out the heading and the closing remark about the window.
    switch (command) {
    case Request::Command::Export: return exportHelp() + u'\n' + commonHelp();
    case Request::Command::Import: return importHelp() + u'\n' + commonHelp();
    case Request::Command::Print: return printHelp() + u'\n' + commonHelp();
    case Request::Command::Sync: return syncHelp() + u'\n' + commonHelp();
    case Request::Command::Help: break;
    }
    // Reached for Help, which belongs to no single command, and for a value without a case.
    return helpText();
}

} // namespace Cli
