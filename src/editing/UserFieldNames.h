#pragma once

#include <QString>
#include <QStringList>

// The names the user gives the eight user fields. They are labels only: the
// fields keep their names Feld1 … Feld8 everywhere else.
namespace UserFieldNames {

inline constexpr int kCount = 8;

// "Zusaetze"/"Fields" when the key is missing.
QString defaultText();

// Name n (1 … 8) of the names as read; "" when the text had fewer.
QString name(const QStringList &names, int n);

// The text to store: every name followed by "#".
QString joined(const QStringList &names);

// The names of a stored text, split at "#" as the program start reads it
// (a name holding "#" becomes two).
QStringList fromText(const QString &text);

// Where the names are stored.
QString section();
QString key();

// The eight names, "" where the list is shorter.
QStringList eight(const QStringList &names);

// Entry n of the names dialog: "Feld" + n + ": " + name.
QString listEntry(int n, const QString &name);

// Label of user field n in the main window and in the edit dialog (where the
// number is the access key).
QString mainLabel(const QString &name);
QString editLabel(int n, const QString &name);

} // namespace UserFieldNames
