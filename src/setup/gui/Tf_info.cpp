/*
 * Shows the readme of the distribution folder in a read-only text box that nearly fills the
 * screen. The constructor only notes the folder; the file is read when the dialog is about to
 * show.
 */
#include "setup/gui/Tf_info.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "setup/SetupScript.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tf_info::Tf_info(const QString &sourceDirectory, QWidget *parent)
    : QDialog(parent)
    , m_sourceDir(sourceDirectory)
{
    setObjectName(QStringLiteral("Tf_info"));
    setWindowTitle(QStringLiteral("Aktuelle Info - Liesmich.txt"));
    auto *column = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    column->addWidget(Memo1, 1);
    auto *next = new QPushButton(QStringLiteral("&Weiter  >>"), this);
    next->setObjectName(QStringLiteral("bnWeiter"));
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(next, 0, Qt::AlignRight);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(1, 1, screen->geometry().width(), screen->geometry().height() - 50);
}

// What the last showing loaded, with "\n" between lines; empty before the first showing.
QString Tf_info::text() const
{
    return Memo1->toPlainText();
}

// The bytes are decoded as code page 1252 and not as UTF-8: the single byte 0xFC becomes "ü". The
// box is filled before the base class handles the event.
void Tf_info::showEvent(QShowEvent *event)
{
    QByteArray bytes;
    readWholeFile(FileNames::findFile(m_sourceDir, SetupNames::kReadme), bytes);
    QString text = Cp1252::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->setPlainText(text);
    QDialog::showEvent(event);
}
