/*
 * Fills the whole settings structure from an IniFile in one pass, each absent key taking the
 * default passed here.
 */
#include "data/ProgramSettings.h"

#include "data/IniFile.h"

void ProgramSettings::read(const IniFile &ini)
{
    const QString fields = ini.readString(
        QStringLiteral("Zusaetze"), QStringLiteral("Fields"),
        QStringLiteral("Feld1#Feld2#Feld3#Feld4#Feld5#Feld6#Feld7#Feld8"));
    // Empty pieces are kept and the count follows the stored text: "A##C" gives three names, the
    // middle one empty.
    userFieldNames = fields.split(u'#');
    printFields = ini.readString(QStringLiteral("Zusaetze"), QStringLiteral("PrintFields"), {});
    // This key is in section "Options", while the tips and reminder keys are in "Optionen"; the
    // two are separate sections.
    dataDirectory = ini.readPath(QStringLiteral("Options"), QStringLiteral("Datenverzeichnis"), {});
    mailProgram = ini.readString(QStringLiteral("Mail"), QStringLiteral("ProgName"), {});
    mailProfile = ini.readString(QStringLiteral("Mail"), QStringLiteral("Profil"),
                                 QStringLiteral("MS Exchange-Einstellungen"));
    browserProgram = ini.readString(QStringLiteral("Internet"), QStringLiteral("ProgName"), QStringLiteral("xdg-open"));
    // From here on the defaults repeat the member initialisers in the header; change both
    // together, or a structure that was never read behaves differently from one read from an empty
    // file.
    mailOwnEditor = ini.readBool(QStringLiteral("Mail"), QStringLiteral("vld-Editor"), true);
    mailLogon = ini.readBool(QStringLiteral("Mail"), QStringLiteral("LOGON"), true);
    showTips = ini.readBool(QStringLiteral("Optionen"), QStringLiteral("ShowTips"), true);
    bigButtons = ini.readBool(QStringLiteral("SymbolBar"), QStringLiteral("BigSize"), true);
    checkComplete = ini.readBool(QStringLiteral("Pruefung"), QStringLiteral("FulAdress"), true);
    checkDuplicate = ini.readBool(QStringLiteral("Pruefung"), QStringLiteral("Doublette"), true);
    remindAtStart = ini.readBool(QStringLiteral("Optionen"), QStringLiteral("Erinnerung"), false);
    remindDays = ini.readInteger(QStringLiteral("Optionen"), QStringLiteral("Erinnerungs-Tage"), 10);
}
