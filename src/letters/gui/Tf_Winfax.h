/*
 * Declares a dialog in which the user picks an export layout and a file name, both read back by
 * the caller after it is accepted.
 */
#pragma once

#include "letters/FaxRules.h"

#include <QDialog>

class HelpViewer;
class QLineEdit;
class QRadioButton;

// "Importdatei für Winfax-Telefonbuch erstellen...": the layout and the file.
class Tf_Winfax : public QDialog {
    Q_OBJECT
public:
    Tf_Winfax(HelpViewer &help, const QString &fileName, const QString &version,
              QWidget *parent = nullptr);

    QString fileName() const;
    FaxRules::Layout layout() const;

private:
    QRadioButton *cbWinfax3, *cbWinfax8;
    QLineEdit *txtWinfax;
};
