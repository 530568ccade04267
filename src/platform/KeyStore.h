#pragma once

#include <QString>

// The stand-in of the registry: one INI file in the Windows directory whose
// sections are key paths ("HKEY_LOCAL_MACHINE\Software\..."), holding the
// string values of each key. Key paths compare without regard to case.
class KeyStore {
public:
    // "registry.ini" in the Windows directory stand-in.
    static QString defaultPath();

    explicit KeyStore(const QString &path = defaultPath());

    QString path() const { return m_path; }

    QString readString(const QString &key, const QString &name,
                       const QString &def = QString()) const;
    bool keyExists(const QString &key) const;
    // Creates the key when missing. false when the file cannot be written.
    bool writeString(const QString &key, const QString &name, const QString &value);
    // Removes the key with all keys below it; true when the file holds none
    // of them afterwards.
    bool deleteTree(const QString &key);

private:
    QString m_path;
};
