#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Liesmich.txt" of the distribution folder, read anew each time it shows.
class Tf_info : public QDialog {
    Q_OBJECT
public:
    Tf_info(const QString &sourceDirectory, QWidget *parent);
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_sourceDir;
    QPlainTextEdit *Memo1 = nullptr;
};
