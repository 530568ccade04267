#pragma once

#include "data/ProgramSettings.h"

#include <QObject>

class IniFile;

// The settings that several parts of the program read, held once for the
// run. Whoever changes them sets them here; every reader hears changed()
// and sees the new values at once.
class SharedSettings : public QObject {
    Q_OBJECT
public:
    explicit SharedSettings(QObject *parent = nullptr);

    const ProgramSettings &values() const { return m_values; }
    // Takes the new values and tells every reader.
    void set(const ProgramSettings &values);
    // The values read from the settings file, and told.
    void read(const IniFile &ini);

signals:
    void changed();

private:
    ProgramSettings m_values;
};
