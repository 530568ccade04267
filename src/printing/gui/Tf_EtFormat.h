#pragma once

#include <QDialog>

class Dialogs;
class HelpViewer;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The white panel that shows a sample sender and address in the chosen
// fonts.
class LabelSamplePanel : public QWidget {
    Q_OBJECT
public:
    explicit LabelSamplePanel(QWidget *parent = nullptr);
    void setFonts(const QString &sender, int senderSize, const QString &address,
                  int addressSize);
    QFont senderFont() const { return m_sender; }
    QFont addressFont() const { return m_address; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_sender;
    QFont m_address;
};

// Editor of one label format.
class Tf_EtFormat : public QDialog {
    Q_OBJECT
public:
    Tf_EtFormat(Dialogs &dialogs, HelpViewer &help, QWidget *parent = nullptr);

    // Empty for a new format: the first fonts, sizes 7 and 9, corrections 0.
    void setNew();
    // Fields 1 to 7 and the fonts of a stored format.
    void setFormat(const QString &format);
    // The format text with the given start position.
    QString format(int startRow, int startColumn) const;

    QLineEdit *txtBeschreibung;
    QLineEdit *txtBreite;
    QLineEdit *txtHoehe;
    QLineEdit *txtSpalten;
    QLineEdit *txtZeilen;
    QLineEdit *txtLinks;
    QLineEdit *txtOben;
    QComboBox *cboAbsender;
    QSpinBox *seAbsender;
    QComboBox *cboAdressat;
    QSpinBox *seAdressat;
    LabelSamplePanel *pnSample;
    QPushButton *bnOk;
    QPushButton *bnCancel;
    QPushButton *bnHelp;

private:
    Dialogs &m_dialogs;

    void bnOkClick();
    void updateSample();
    static void selectFont(QComboBox *box, const QString &name);
};
