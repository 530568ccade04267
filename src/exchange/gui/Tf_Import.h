#pragma once

#include "exchange/ImportAssignment.h"
#include "exchange/ImportRecord.h"
#include "data/Progress.h"
#include "exchange/gui/WizardTools.h"

#include <QDialog>

#include <functional>
#include <memory>

class AddressView;
class AppServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The import wizard: file, separator, special format, column assignment,
// start. Imported addresses are appended to the book marked. A vCard file
// goes from the file step straight to the start: its cards need no
// separator and no assignment.
class Tf_Import : public QDialog {
    Q_OBJECT
public:
    Tf_Import(AppServices &services, AddressView &list, QWidget *parent = nullptr);
    ~Tf_Import() override;

    void setProgress(const ProgressSink &progress) { m_progress = progress; }
    // The category step; by default the category dialog on the book.
    void setCategoryStep(std::function<QString()> step) { m_categoryStep = std::move(step); }
    // Called after the addresses were appended, before the closing message.
    void setAfterImport(std::function<void(int count)> after) { m_afterImport = std::move(after); }

    int step() const { return m_step; }
    int importedCount() const { return m_imported; }
    const ImportAssignment &assignment() const { return m_assignment; }
    bool isVCard() const { return m_vcard; }

    void bnWeiterClick();
    void bnBackClick();
    void bnSearchClick();
    void bnHelpClick();
    void bnStartClick();
    void sbAssignClick();
    void sbFreeClick();
    void sbFreeAllClick();
    void sbAssignAllClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *fileNamePage();
    QWidget *separatorPage();
    QWidget *formatPage();
    QWidget *assignmentPage();
    QWidget *startPage();
    void showStep();
    QChar separator() const;
    ImportFormat format() const;
    // False (with the message shown) when the file cannot be read.
    bool buildAssignment();
    void showAssignment(int selectEntry);
    void startVCard();

    AppServices &m_services;
    AddressView &m_list;
    ProgressSink m_progress;
    std::function<QString()> m_categoryStep;
    std::function<void(int)> m_afterImport;
    ImportAssignment m_assignment;
    QString m_fileName;
    bool m_built = false;
    bool m_vcard = false;
    int m_step = 0;
    int m_helpContext = 111;
    int m_imported = 0;

    QLineEdit *txtDateiName = nullptr;
    QPushButton *bnSearch = nullptr;
    WizardTools::WizardFrame m_frame;
    std::unique_ptr<WizardTools::SeparatorChoice> m_separator;
    QComboBox *cbFormat = nullptr;
    QCheckBox *chkOEM_Ansi = nullptr;
    QListWidget *lbImportFields = nullptr;
    QPushButton *sbAssign = nullptr;
    QPushButton *sbFree = nullptr;
    QPushButton *sbFreeAll = nullptr;
    QPushButton *sbAssignAll = nullptr;
    QTableWidget *sgAssign = nullptr;
    QCheckBox *CbSkipFirst = nullptr;
    QTableWidget *sgData = nullptr;
    QPushButton *bnStart = nullptr;
};
