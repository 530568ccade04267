/*
 * A modal wizard dialog with five pages, declared for the installing mode of Setup. Tf_Setup
 * builds it at the end of its own constructor, once the script has been read, and runs it when its
 * timer fires. The dialog reaches the script, the environment and the step tree through the
 * reference to that window.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class Tf_Setup;

// The installation wizard: welcome, information, licence, folder, copying.
class Tf_Aktion : public QDialog {
    Q_OBJECT
public:
    enum Page { Welcome, Info, BGB, Path, CopyInfo };

    // Called while Tf_Setup's constructor is still running: main.script(), info() and more() are
    // ready by then, but main.wizard() is still null.
    explicit Tf_Aktion(Tf_Setup &main);

    Page page() const;
    // The licence conditions shown on the page "BGB": "Lizenz.txt" of the
    // distribution folder.
    static QString licenceText(const QString &sourceDirectory);

    void bnInstalClick();
    void bnBackClick();
    void bnDirClick();
    void bnjaClick();
    void bnNeinClick();
    void bnEndClick();
    void bnInfoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makePage(const QString &band, const QString &name);
    void setPage(Page page, const QString &node);
    void showLicenceQuestion(bool shown);
    void install();

    // A reference, so the window must outlive the dialog; it does, as Tf_Setup owns the wizard
    // through a unique_ptr.
    Tf_Setup &m_main;
    bool m_licenceAccepted = false;
    QStackedWidget *nb1 = nullptr;
    QLabel *lbWelcome = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *edPathName = nullptr;
    QCheckBox *cbMakePath = nullptr;
    QLabel *pnFrom = nullptr;
    QLabel *pnTo = nullptr;
    QProgressBar *Gauge1 = nullptr;
    QPushButton *bnInstal = nullptr;
    QPushButton *bnBack = nullptr;
    QPushButton *bnEnd = nullptr;
    QWidget *pnLicence = nullptr;
    QPushButton *bnja = nullptr;
    QPushButton *bnNein = nullptr;
};
