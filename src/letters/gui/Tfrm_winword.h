#pragma once

#include "letters/LetterRules.h"

#include <QDate>
#include <QDialog>
#include <QTimer>

#include <functional>

class AppServices;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "In Winword Einfügen": the current address's parts for this letter, a
// subject and a reference. The lists are read when the dialog is made.
class Tfrm_winword : public QDialog {
    Q_OBJECT
public:
    Tfrm_winword(AppServices &services, QWidget *parent = nullptr);

    // Fills the boxes from the address (each time the dialog is shown).
    void setAddress(const TAdresse &address);
    LetterParts parts() const;
    LetterRules::InsertOptions options() const;
    void setOptions(const LetterRules::InsertOptions &options);

    // Today for the date placeholders; tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    void bnBetreffClick();
    void bnBezugClick();
    void wBoxChange();
    void TimerTimer();

private:
    void editList(QComboBox *box, const QString &section, const QString &caption);

    AppServices &m_services;
    TAdresse m_address;
    QLineEdit *wAnredeKopf, *wTitel, *wVorname, *wName, *wName2, *wZusatz, *wStrasse;
    QLineEdit *wLand, *wPlz, *wOrt, *wStaat, *wAnredeText, *wAnmerkung1, *wAnmerkung2;
    QComboBox *wBetreff, *wBezug;
    QCheckBox *ckOtherFields, *ckCursor;
    QTimer m_timer;
};
