#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A dialog's push button, named for its control. Only the button made the
// default answers Enter, not whichever button had the focus last.
QPushButton *FormButton(QWidget *parent, const char *name, const QString &text);
