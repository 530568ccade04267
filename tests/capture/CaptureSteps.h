#pragma once

#include "editing/gui/TfrmAdrWork.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The boxes of the edit dialog that hold text, as "box=value"; empty ones
// are left out, so a stray value shows up as a difference.
inline QStringList filledBoxes(TfrmAdrWork &dlg)
{
    QStringList out;
    for (QWidget *w : dlg.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!name.startsWith(QLatin1String("txt")) && !name.startsWith(QLatin1String("cbo")))
            continue;
        QString value;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !qobject_cast<QComboBox *>(w->parent()))
            value = e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            value = c->currentText();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            value = p->toPlainText().replace(u'\n', u'~');
        if (!value.isEmpty())
            out << name + u'=' + value;
    }
    out.sort();
    return out;
}
