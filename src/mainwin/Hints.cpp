/*
 * Splits hints at the first bar only: "Save|Saves a|b" gives "Save" and "Saves a|b", and a hint
 * without a bar serves whole as both parts.
 */
#include "mainwin/Hints.h"

#include <QAction>
#include <QWidget>

QString shortHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(shortHint(hint).trimmed());
    widget->setStatusTip(longHint(hint));
}

void setHint(QAction *action, const QString &hint)
{
    action->setStatusTip(hint);
}
