#pragma once

#include "selection/QueryForm.h"

#include <QDialog>

class Dialogs;
class HelpViewer;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The query dialog: up to three conditions and a description make one query
// text. The caller reads queryText() after the dialog closed; it is empty
// when the dialog was cancelled.
class Tf_Abfrage : public QDialog {
    Q_OBJECT
public:
    Tf_Abfrage(Dialogs &dialogs, HelpViewer &help, QWidget *parent = nullptr);

    // Fills the boxes; a field or operator the boxes do not offer leaves the
    // box empty, so that row is dropped on OK.
    void setForm(const Selection::QueryForm &form);
    Selection::QueryForm form() const;
    void setDescription(const QString &description);

    QString queryText() const { return m_result; }

    void bnOKClick();
    void bnClearClick();

private:
    Dialogs &m_dialogs;
    QComboBox *cboFeld[3] = {};
    QComboBox *cboVgl[3] = {};
    QLineEdit *txtVglMit[3] = {};
    QRadioButton *Und1 = nullptr;
    QRadioButton *Oder1 = nullptr;
    QRadioButton *Und2 = nullptr;
    QRadioButton *Oder2 = nullptr;
    QButtonGroup *m_join[2] = {};
    QLineEdit *txtDescribe = nullptr;
    QString m_result;
};
