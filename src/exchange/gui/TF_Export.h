#pragma once

#include "exchange/ExportAssignment.h"
#include "data/Progress.h"
#include "exchange/gui/WizardTools.h"

#include <QDialog>

#include <memory>

class AddressView;
class AppServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The export wizard: file and separator, fields and column names (with
// presets and profile files), start. Writes the name list as shown. As
// vCard (4.0, or 3.0 for older phones) it writes the listed addresses, or
// the marked ones among them, with every field, from the file step
// straight to the start.
class TF_Export : public QDialog {
    Q_OBJECT
public:
    TF_Export(AppServices &services, const AddressView &list, QWidget *parent = nullptr);
    ~TF_Export() override;

    void setProgress(const ProgressSink &progress) { m_progress = progress; }

    int step() const { return m_step; }
    const ExportAssignment &assignment() const { return m_assignment; }
    // 0 delimited text, 1 vCard 4.0, 2 vCard 3.0: the entries of cbDateiformat.
    int fileFormat() const;

    void bnWeiterClick();
    void bnBackClick();
    void bnOkClick();
    void bnSaveClick();
    void bnSearchClick();
    void cb1Change();
    void sgAssignMouseUp(int row, int column);

private:
    QWidget *presetPage();
    QWidget *assignmentPage();
    QWidget *startPage();
    void showStep();
    void fillGrid();
    void rowMoved(int fromVisual, int toVisual);
    void formatChanged();
    void startVCard();

    AppServices &m_services;
    const AddressView &m_list;
    ProgressSink m_progress;
    ExportAssignment m_assignment;
    int m_step = 0;
    bool m_restoringHeader = false;

    QLineEdit *txtDateiName = nullptr;
    WizardTools::WizardFrame m_frame;
    std::unique_ptr<WizardTools::SeparatorChoice> m_separator;
    QCheckBox *cbAnsiToAscii = nullptr;
    QComboBox *cbDateiformat = nullptr;
    QComboBox *cb1 = nullptr;
    QTableWidget *sgAssign = nullptr;
    QPushButton *bnOk = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *bnSearch = nullptr;
};
