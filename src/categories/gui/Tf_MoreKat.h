#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class Dialogs;
class QListWidget;

// Assigns one or more categories to the address being edited.
class Tf_MoreKat : public QDialog {
    Q_OBJECT
public:
    explicit Tf_MoreKat(Dialogs &dialogs, QWidget *parent = nullptr);

    // Fills clbKat with the entries and ticks those the text names.
    void setCategories(const QStringList &entries, const QString &categoryText);
    // After OK the ticked entries in list order joined by " + "; otherwise
    // the text given to setCategories.
    QString categoryText() const;

    void bnOkClick();

private:
    QStringList ticked() const;

    Dialogs &m_dialogs;
    QListWidget *clbKat = nullptr;
    QString m_original;
};
