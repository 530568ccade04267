#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

// Small helpers the forms share.

// A dialog's push button, named for its control. Only the button made the
// default answers Enter, not whichever button had the focus last.
QPushButton *FormButton(QWidget *parent, const char *name, const QString &text);

// The font option of the boxes: 9 point instead of 8, bold or regular.
void ApplyBoxFont(const QList<QWidget *> &boxes, bool larger, bool bold);
