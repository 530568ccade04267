/*
 * Shows a dialog that asks for a file name and one of two Winfax layouts, and writes no file
 * itself. The constructor fills the controls from the caller's values and ties OK and Abbrechen to
 * accept and reject. After an accepted run the caller reads the choice through fileName() and
 * layout(), which take it from the live controls, so the dialog object must still exist then.
 */
#include "letters/gui/Tf_Winfax.h"

#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The version is compared exactly: "Winfax8" checks the second button, while any other text, such
// as "winfax8" or an empty one, checks Winfax 3. One button is therefore checked from the start.
Tf_Winfax::Tf_Winfax(HelpViewer &help, const QString &fileName, const QString &version,
                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tf_Winfax"));
    setWindowTitle(QStringLiteral("Importdatei für Winfax-Telefonbuch erstellen..."));
    auto *note = new QLabel(
        QStringLiteral("Von der aktuellen Adressenauswahl werden alle Adressen mit Faxnummern "
                       "in die zu erstellende Datei geschrieben. Die Felder, die in diese Datei "
                       "geschrieben werden, kann Winfax beim importieren direkt lesen."),
        this);
    note->setWordWrap(true);
    auto *group = new QGroupBox(QStringLiteral(" Format "), this);
    // Both buttons have the group box as their parent, which makes Qt treat them as exclusive:
    // checking one unchecks the other.
    cbWinfax3 = new QRadioButton(QStringLiteral("Winfax 3"), group);
    cbWinfax3->setObjectName(QStringLiteral("cbWinfax3"));
    cbWinfax8 = new QRadioButton(QStringLiteral("Winfax 8"), group);
    cbWinfax8->setObjectName(QStringLiteral("cbWinfax8"));
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(cbWinfax3);
    groupLayout->addWidget(cbWinfax8);
    (version == QLatin1String("Winfax8") ? cbWinfax8 : cbWinfax3)->setChecked(true);

    txtWinfax = new QLineEdit(fileName, this);
    txtWinfax->setObjectName(QStringLiteral("txtWinfax"));
    auto *name = new QLabel(QStringLiteral("&Dateiname"), this);
    name->setBuddy(txtWinfax);

    auto *bnOk = FormButton(this, "bnOk", QStringLiteral("OK"));
    bnOk->setDefault(true);
    auto *bnCancel = FormButton(this, "bnCancel", QStringLiteral("Abbrechen"));
    auto *bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {bnOk, bnCancel, bnHelp})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addWidget(name);
    layout->addWidget(txtWinfax);
    layout->addLayout(buttons);

    connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda holds a reference to help, so the viewer has to outlive this dialog.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(950); });
}

// Blanks around the name are cut off, so an entry of blanks comes back as an empty string.
QString Tf_Winfax::fileName() const { return txtWinfax->text().trimmed(); }

FaxRules::Layout Tf_Winfax::layout() const
{
    return cbWinfax8->isChecked() ? FaxRules::Layout::Winfax8 : FaxRules::Layout::Winfax3;
}
