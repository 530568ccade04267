/*
 * Stores the new values first and emits changed() afterwards, even when nothing differs.
 */
#include "platform/SharedSettings.h"

SharedSettings::SharedSettings(QObject *parent)
    : QObject(parent)
{
}

void SharedSettings::set(const ProgramSettings &values)
{
    m_values = values;
    emit changed();
}

void SharedSettings::read(const IniFile &ini)
{
    m_values.read(ini);
    emit changed();
}
