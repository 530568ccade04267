#pragma once

#include <QString>

class QAction;
class QWidget;

// A hint is "short|long": the short part is the tooltip, the long part shows
// in the status bar. Without "|" both are the whole text.
QString shortHint(const QString &hint);
QString longHint(const QString &hint);
void setHint(QWidget *widget, const QString &hint);
// Menu items show their whole hint in the status bar.
void setHint(QAction *action, const QString &hint);
