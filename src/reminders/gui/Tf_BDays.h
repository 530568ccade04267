#pragma once

#include "reminders/BirthdayList.h"

#include <QDate>
#include <QDialog>

class HelpViewer;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

// The list of coming birthdays: choose the remind-again distance of each
// person and an action for the one selected.
class Tf_BDays : public QDialog {
    Q_OBJECT
public:
    // The actions offered besides "Keine"; one not offered is shown disabled.
    struct Offered {
        bool call = false;
        bool mail = false;
        bool letter = false;
    };

    Tf_BDays(const QList<BirthdayLine> &lines, bool atStart, const QDate &today, Offered offered,
             HelpViewer &help, QWidget *parent = nullptr);

    QListWidget *lbBDays;
    QLabel *lbToday;
    QComboBox *cbAktion;
    QSpinBox *seNextRemind;
    QPushButton *bnOK;
    QPushButton *bnCancel;
    QPushButton *bnHelp;

    // The lines with the distances as the user left them.
    const QList<BirthdayLine> &lines() const { return m_lines; }
    // "Anrufen", "E-Mail schicken", "Brief schreiben", or empty for "Keine".
    QString action() const;
    // ID of the selected line, 0 when none.
    qint32 selectedId() const;

    void lbBDaysClick();
    void seNextRemindChange(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<BirthdayLine> m_lines;
    bool m_loading = false;
};
