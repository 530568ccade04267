/*
 * Builds the Qt widgets wizard dialogs are made of: wrapped labels, a separator group, and a frame
 * of heading, stacked pages and button row. WizardFrame::build() creates the widgets that
 * showStep() then updates, so it must run first. The structs hold plain pointers and delete
 * nothing themselves.
 */
#include "exchange/gui/WizardTools.h"

#include "platform/gui/FormTools.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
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
    optKommas = named(new QRadioButton(QStringLiteral("Kommata"), group), "optKommas");
    optSemikolons = named(new QRadioButton(QStringLiteral("Semikola"), group), "optSemikolons");
    optTabulatoren = named(new QRadioButton(QStringLiteral("Tabulatoren"), group), "optTabulatoren");
    // Radio buttons with the same parent exclude each other, so from here on checking one clears
    // the others and separator() finds a single choice.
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
    // The semicolon is the fallback, so its button needs no test.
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

// The order of pages fixes the step numbers: the first page is step 0. The caller creates extra
// and connects it; here it is only placed beside bnHelp.
void WizardFrame::build(QDialog *dialog, const QList<QWidget *> &pages, QPushButton *extra)
{
    lbSteps = named(new QLabel(dialog), "lbSteps");
    QFont bold = lbSteps->font();
    bold.setBold(true);
    lbSteps->setFont(bold);
    nbPages = named(new QStackedWidget(dialog), "nbPages");
    for (QWidget *page : pages)
        nbPages->addWidget(page);

    bnHelp = FormButton(dialog, "bnHelp", QStringLiteral("&Hilfe"));
    bnBack = FormButton(dialog, "bnBack", QStringLiteral("<<   &Zurück"));
    bnWeiter = FormButton(dialog, "bnWeiter", QStringLiteral("&Weiter   >>"));
    bnAbbruch = FormButton(dialog, "bnAbbruch", QStringLiteral("&Abbrechen"));
    bnWeiter->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bnHelp);
    if (extra)
        buttons->addWidget(extra);
    buttons->addStretch(1);
    buttons->addWidget(bnBack);
    buttons->addWidget(bnWeiter);
    buttons->addWidget(bnAbbruch);

    auto *column = new QVBoxLayout(dialog);
    column->addWidget(lbSteps);
    // The stretch factor gives the pages all spare height, while heading and buttons keep theirs.
    column->addWidget(nbPages, 1);
    column->addLayout(buttons);
    QObject::connect(bnAbbruch, &QPushButton::clicked, dialog, &QDialog::reject);
}

// step counts from 0 and heading is UTF-8. With five pages, bnBack is off at step 0 and bnWeiter
// at step 4; a single page disables both.
void WizardFrame::showStep(int step, const char *heading)
{
    nbPages->setCurrentIndex(step);
    lbSteps->setText(QString::fromUtf8(heading));
    bnBack->setEnabled(step > 0);
    bnWeiter->setEnabled(step < nbPages->count() - 1);
}

QString noAssignmentText()
{
    return QStringLiteral("Bitte nehmen Sie zunächst eine Zuordnung vor, bevor Sie weitermachen!");
}

} // namespace WizardTools
