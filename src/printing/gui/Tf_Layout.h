#pragma once

#include "printing/ListLayoutSettings.h"

#include <QDialog>

class AppServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The editor of one list layout ("Layout festlegen"): the page values of a
// standard phone list, or all of a user layout with its font and columns.
class Tf_Layout : public QDialog {
    Q_OBJECT
public:
    Tf_Layout(AppServices &services, QWidget *parent = nullptr);

    // Which pages show; the standard lists have only "Seite", without paper
    // and lines. entry: the list entry the panel names.
    void setStandard(const QString &section, const ListLayoutSettings::Values &values,
                     const QString &entry);
    void setUser(const QString &section, const ListLayoutSettings::Values &values,
                 const QString &entry);
    // A new user layout: all pages, the values of a new layout.
    void setNew(const QString &section, const QString &title);

    ListLayoutSettings::Values values() const;
    ListLayoutSettings::Columns columns() const;
    QString section() const { return m_section; }

    QLabel *pnTop;
    QTabWidget *PageControl;
    QWidget *tsAllgemein;
    QWidget *tsSeite;
    QWidget *tsSchrift;
    QWidget *tsFelder;
    QLineEdit *edDescr;
    QCheckBox *cbIndexInText;
    QCheckBox *cbIndexRight;
    QCheckBox *cbIndexNewPage;
    QCheckBox *cbHorzLine;
    QCheckBox *cbVertLine;
    QLineEdit *edTitle;
    QComboBox *cbPaperSize;
    QComboBox *cbOrientation;
    QLineEdit *edLeft;
    QLineEdit *edRight;
    QLineEdit *edTop;
    QLineEdit *edBottom;
    QComboBox *cbFont;
    QSpinBox *seFontSize;
    QLabel *pnSample;
    QTableWidget *sgFields;
    QComboBox *cbFields;
    QPushButton *bnAdd;
    QPushButton *bnRemove;
    QPushButton *bnOk;
    QPushButton *bnCancel;
    QPushButton *bnHelp;

    void bnAddClick();
    void bnRemoveClick();
    void bnOkClick();

private:
    void createControls();
    void showValues(const ListLayoutSettings::Values &values);
    void showPages(bool user);
    void loadColumns(const ListLayoutSettings::Columns &columns);
    void updateSample();

    AppServices &m_services;
    QString m_section;
    bool m_user = false;
};
