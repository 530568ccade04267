#pragma once

#include "options/Tips.h"

#include <QDialog>

class IniFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Tips & Tricks": one tip at a time, continuing after the one confirmed last.
class Tf_Tips : public QDialog {
    Q_OBJECT
public:
    // Reads "Tip-Nr" and "ShowTips" from the settings; "&Ok" writes them back.
    Tf_Tips(const QList<Tips::Tip> &tips, IniFile &settings, QWidget *parent = nullptr);

    QComboBox *cbTips;
    QPlainTextEdit *mTips;
    QLabel *lbTips;
    QCheckBox *chkTips;
    QPushButton *bnNext;
    QPushButton *bnPrevious;
    QPushButton *bnOk;

    int shownIndex() const { return m_shown; }

    void showTip(int index);
    void bnNextClick();
    void bnPreviousClick();
    void bnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<Tips::Tip> m_tips;
    IniFile &m_settings;
    int m_shown = -1;
};

// Opens the window modally when "TrickTip.Txt" exists, else does nothing.
// Returns whether it opened; showTips gets the switch as it was left.
bool ShowTipsDlg(const QString &programDirectory, IniFile &settings, QWidget *parent,
                 bool *showTips = nullptr);
