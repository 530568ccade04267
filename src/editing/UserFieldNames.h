#pragma once

#include <QString>
#include <QStringList>

// The names the user gives the eight user fields. They are labels only: the
// fields keep their names Feld1 … Feld8 everywhere else.
namespace UserFieldNames {

// "Zusaetze"/"Fields" when the key is missing.
QString defaultText();

// Name n (1 … 8) of the names as read; "" when the text had fewer.
QString name(const QStringList &names, int n);

// The text to store: every name followed by "#".
QString joined(const QStringList &names);

// Label of user field n in the main window and in the edit dialog (where the
// number is the access key).
QString mainLabel(const QString &name);
QString editLabel(int n, const QString &name);

} // namespace UserFieldNames
