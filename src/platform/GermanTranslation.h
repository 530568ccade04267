#pragma once

class QCoreApplication;

// Loads Qt's German texts (standard buttons "Ja", "Nein", "Abbrechen") into
// the application. False when the translation is not installed.
bool installGermanTranslation(QCoreApplication &app);
