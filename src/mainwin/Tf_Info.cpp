/*
 * Builds the about box completely in its constructor: a picture on the left, three lines of text
 * beside it and a button below that closes it. It keeps no state of its own; the caller creates it
 * and runs it with exec().
 */
#include "mainwin/Tf_Info.h"

#include "mainwin/Icons.h"
#include "mainwin/Version.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

Tf_Info::Tf_Info(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Info"));
    setWindowTitle(QStringLiteral("Info über..."));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 16);
    grid->setHorizontalSpacing(18);
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::programIcon().pixmap(48, 48));
    // The picture spans rows 0 to 2, one for each line of text, so the button in row 3 stays below
    // both.
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    auto *title = new QLabel(QStringLiteral("<b style='font-size:16pt'>Velunda!</b> Version ")
                                 + QLatin1String(kProgramVersion), this);
    title->setObjectName(QStringLiteral("lbProduct"));
    // __DATE__ is fixed when this source file is compiled, so a build that reuses its object file
    // shows the older day.
    auto *build = new QLabel(QStringLiteral("64-Bit-Ausgabe für Linux, erstellt am ")
                                 + QStringLiteral(__DATE__), this);
    build->setObjectName(QStringLiteral("lbBuild"));
    auto *contact = new QLabel(QStringLiteral("Velunda-Team\nFragen und Anregungen: "
                                              "siehe \"Service & Software\" in der Hilfe."),
                               this);
    contact->setObjectName(QStringLiteral("lbContact"));
    grid->addWidget(title, 0, 1);
    grid->addWidget(build, 1, 1);
    grid->addWidget(contact, 2, 1);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("bnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 3, 1, Qt::AlignRight);
}
