#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QRadioButton;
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

} // namespace WizardTools
