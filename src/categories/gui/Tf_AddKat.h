#pragma once

#include <QDialog>
#include <QString>

class AddressBook;
class Dialogs;
class HelpViewer;
class QComboBox;
class SettingsFile;

// The import's category step: the category that the imported addresses
// get. It cannot be cancelled; after it closes category() holds the choice.
class Tf_AddKat : public QDialog {
    Q_OBJECT
public:
    Tf_AddKat(Dialogs &dialogs, HelpViewer &help, QWidget *parent = nullptr);

    // The category list comes from there; nullptr for none.
    void setSettingsFile(SettingsFile *settings);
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

    Dialogs &m_dialogs;
    HelpViewer &m_help;
    QComboBox *cboKat = nullptr;
    SettingsFile *m_settingsFile = nullptr;
    AddressBook *m_book = nullptr;
    QString m_category;
};
