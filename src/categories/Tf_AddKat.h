#pragma once

#include <QDialog>
#include <QString>

class AddressBook;
class QComboBox;

// The import's category step: the category that the imported addresses
// get. It cannot be cancelled; after it closes category() holds the choice.
class Tf_AddKat : public QDialog {
    Q_OBJECT
public:
    explicit Tf_AddKat(QWidget *parent = nullptr);

    void setSettingsFile(const QString &path);
    // The addresses that a rename in the category list changes and that
    // "Aus Datei holen" reads.
    void setAddressBook(AddressBook *book);

    // The text of cboKat: a listed or a new name, or "".
    QString category() const;

    void bnOkClick();
    void bnVerwaltungClick();

public slots:
    void reject() override; // the step has no way out but OK

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillFromSettings();

    QComboBox *cboKat = nullptr;
    QString m_settingsFile;
    AddressBook *m_book = nullptr;
    QString m_category;
};
