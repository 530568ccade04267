/*
 * Builds the explanation label and the separator group for the wizards and translates between the
 * chosen radio button and its character. The controls are created with Qt parents, which own them;
 * the struct merely keeps pointers and must not be used after its group is destroyed.
 */
#include "exchange/WizardTools.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace WizardTools {

QLabel *explanation(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

SeparatorChoice::SeparatorChoice(QWidget *parent, const QString &caption)
{
    group = named(new QGroupBox(caption, parent), "gbTrennung");
    // The shared parent makes the three buttons exclusive, so checking one unchecks the others.
    optKommas = named(new QRadioButton(QStringLiteral("Kommata"), group), "optKommas");
    optSemikolons = named(new QRadioButton(QStringLiteral("Semikola"), group), "optSemikolons");
    optTabulatoren = named(new QRadioButton(QStringLiteral("Tabulatoren"), group), "optTabulatoren");
    optSemikolons->setChecked(true);
    auto *column = new QVBoxLayout(group);
    column->addWidget(optKommas);
    column->addWidget(optSemikolons);
    column->addWidget(optTabulatoren);
}

QChar SeparatorChoice::separator() const
{
    if (optKommas->isChecked())
        return u',';
    if (optTabulatoren->isChecked())
        return u'\t';
    // Semicolon is also the answer when no button is checked.
    return u';';
}

void SeparatorChoice::setSeparator(QChar separator)
{
    if (separator == u',')
        optKommas->setChecked(true);
    else if (separator == u';')
        optSemikolons->setChecked(true);
    else if (separator == u'\t')
        optTabulatoren->setChecked(true);
}

} // namespace WizardTools
