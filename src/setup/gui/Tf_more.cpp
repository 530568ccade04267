/*
 * Offers two independent check boxes for extra shortcuts and keeps the answer in the boxes
 * themselves. Tf_Setup creates the dialog once, so the choice lasts from one showing to the next
 * and can be read after it has closed.
 */
#include "setup/gui/Tf_more.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_more::Tf_more(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tf_more"));
    setWindowTitle(QStringLiteral("Anwendungs-Einrichtung..."));
    auto *column = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral(" Setup kann für das Programm einrichten: "), this);
    auto *boxes = new QVBoxLayout(group);
    // Both boxes start unchecked, so without a click by the user both queries return false.
    cbDesktop = new QCheckBox(QStringLiteral("Auf dem Desktop eine &Verknüpfung anlegen"), group);
    cbDesktop->setObjectName(QStringLiteral("cbDesktop"));
    cbStartmenu = new QCheckBox(QStringLiteral("Einen Eintrag in das &Startmenü vornehmen"), group);
    cbStartmenu->setObjectName(QStringLiteral("cbStartmenu"));
    boxes->addWidget(cbDesktop);
    boxes->addWidget(cbStartmenu);
    column->addWidget(group);
    auto *note = new QLabel(
        QStringLiteral("Wählen Sie bei Bedarf eine oder mehrere der oben angebotenen Optionen aus."), this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("bnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignRight);
}

// Reads the box as it stands, however the dialog was closed; callers that care about Ok must look
// at the dialog's result.
bool Tf_more::desktop() const
{
    return cbDesktop->isChecked();
}

bool Tf_more::startMenu() const
{
    return cbStartmenu->isChecked();
}
