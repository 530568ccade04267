#pragma once

#include "letters/MailMerge.h"

#include <QDialog>

class AppServices;
class QLabel;
class QListWidget;
class QWidget;

// "SB-Manager": a small window on top of the word processor that walks the
// addresses, fills the fields, inserts new ones and prints every letter.
class Tf_Serie : public QDialog {
    Q_OBJECT
public:
    Tf_Serie(AppServices &services, MailMerge &merge, QWidget *parent = nullptr);

    void bnFirstClick();
    void bnPrevClick();
    void bnNextClick();
    void bnLastClick();
    void bnPrintClick();
    void bnSizeClick();
    void bnInsertClick();
    bool compact() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void showPosition();

    AppServices &m_services;
    MailMerge &m_merge;
    QLabel *lbPosition;
    QListWidget *lbFields;
    QWidget *pnLower;
    bool m_escape = false;
};
