#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class AddressBook;
class Dialogs;
class HelpViewer;
class QListWidget;
class QPushButton;
class SettingsFile;

// Editor of one item list of the settings file: the category list and the
// user's other lists. The caller sets it up, shows it with exec() and after
// OK (which has written the section) takes entries().
class Tfrm_Katverw : public QDialog {
    Q_OBJECT
public:
    using RenameCheck = std::function<bool(const QString &oldText, const QString &newText)>; // false = stop

    Tfrm_Katverw(Dialogs &dialogs, HelpViewer &help, QWidget *parent = nullptr);

    void setCaption(const QString &caption); // "OHNE TITEL" when never set
    // Where OK writes the section; nullptr for none.
    void setSettingsFile(SettingsFile *settings);
    void setSection(const QString &section);
    void setEntries(const QStringList &entries);
    void setRenameCheck(RenameCheck check);
    void setCollectButtonVisible(bool visible);
    void setAddressBook(const AddressBook *book); // source of "Aus Datei holen"

    QStringList entries() const; // list order

    // The set-up for the category list (all but the entries): its caption
    // and section, the rename in the book's addresses, the collect button.
    void setUpForCategoryList(SettingsFile *settings, AddressBook *book);

    // Button handlers, also reached by tests.
    void bnNeuClick();
    void bnEditClick();
    void bnDeleteClick();
    void bnGetKatClick();
    void bnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Inserts behind its equals in the sorted list and returns the row.
    int insertSorted(const QString &text);
    void selectRow(int row);
    void reportOmissions();

    Dialogs &m_dialogs;
    QListWidget *lbKat = nullptr;
    QPushButton *bnGetKat = nullptr;
    SettingsFile *m_settingsFile = nullptr;
    QString m_section;
    RenameCheck m_renameCheck;
    const AddressBook *m_book = nullptr;
    bool m_shownOnce = false;
};
