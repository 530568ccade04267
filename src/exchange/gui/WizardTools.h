#pragma once

#include <QList>
#include <QString>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

// What both wizards share: named controls and the separator choice.
namespace WizardTools {

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A word-wrapped explanation text.
QLabel *explanation(QWidget *parent, const char *name, const QString &text);

// The three radio buttons "Kommata", "Semikola" (chosen), "Tabulatoren" in
// a group with the caption.
struct SeparatorChoice {
    QGroupBox *group = nullptr;
    QRadioButton *optKommas = nullptr;
    QRadioButton *optSemikolons = nullptr;
    QRadioButton *optTabulatoren = nullptr;

    SeparatorChoice(QWidget *parent, const QString &caption);
    QChar separator() const;
    // Chooses the button of ",", ";" or TAB; other characters change nothing.
    void setSeparator(QChar separator);
};

// The frame of both wizards: the step heading over the pages, and below them
// "&Hilfe", the wizard's own extra button if any, "<<   &Zurück",
// "&Weiter   >>" (the default) and "&Abbrechen", which closes the dialog.
struct WizardFrame {
    QLabel *lbSteps = nullptr;
    QStackedWidget *nbPages = nullptr;
    QPushButton *bnHelp = nullptr;
    QPushButton *bnBack = nullptr;
    QPushButton *bnWeiter = nullptr;
    QPushButton *bnAbbruch = nullptr;

    void build(QDialog *dialog, const QList<QWidget *> &pages, QPushButton *extra = nullptr);
    // The page of the step with its heading; "Zurück" from the second step
    // on, "Weiter" up to the last but one.
    void showStep(int step, const char *heading);
};

// Both wizards refuse to go on without it.
QString noAssignmentText();

} // namespace WizardTools
