#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class AddressView;
class Dialogs;
class HelpViewer;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TAdresse;

// "In Zwischenablage kopieren...": the current or the marked addresses as
// text laid out by one of the three copy patterns.
class Tf_Ablage : public QDialog {
    Q_OBJECT
public:
    Tf_Ablage(const AddressView &list, const QString &programDirectory, Dialogs &dialogs,
              HelpViewer &help, QWidget *parent = nullptr);

    QComboBox *cbSchema;
    QPlainTextEdit *memMuster;
    QToolButton *bnSpeichern;
    QPushButton *bnVorschau;
    QPlainTextEdit *memErgebnis;
    QCheckBox *chkMarkiert;
    QPushButton *bnOk;
    QPushButton *bnAbbrechen;
    QPushButton *bnHilfe;

    void cbSchemaChange();
    void bnSpeichernClick();
    void bnVorschauClick();
    void bnOkClick();

    // The addresses the result is built from, in name-list order.
    std::vector<const TAdresse *> chosenAddresses() const;

private:
    QStringList patternLines() const;

    const AddressView &m_list;
    QString m_programDirectory;
    Dialogs &m_dialogs;
};
