#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The settings that the whole program shares, read at start from the
// settings file and changed by the options dialog (held by SharedSettings).
struct ProgramSettings {
    QStringList userFieldNames;   // "Zusaetze"/"Fields", split at "#"
    QString printFields;          // "Zusaetze"/"PrintFields"
    QString dataDirectory;        // "Options"/"Datenverzeichnis", empty = program directory
    QString mailProgram;          // "Mail"/"ProgName"
    QString mailProfile;          // "Mail"/"Profil"
    QString browserProgram;       // "Internet"/"ProgName"
    bool mailOwnEditor = true;    // "Mail"/"vld-Editor"
    bool mailLogon = true;        // "Mail"/"LOGON"
    bool showTips = true;         // "Optionen"/"ShowTips"
    bool bigButtons = true;       // "SymbolBar"/"BigSize"
    bool checkComplete = true;    // "Pruefung"/"FulAdress"
    bool checkDuplicate = true;   // "Pruefung"/"Doublette"
    bool remindAtStart = false;   // "Optionen"/"Erinnerung"
    int remindDays = 10;          // "Optionen"/"Erinnerungs-Tage"

    void read(const IniFile &ini);
};
