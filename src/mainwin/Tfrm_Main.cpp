#include "mainwin/Tfrm_Main.h"

#include "data/DataFile.h"

#include <QListWidget>
#include <QStatusBar>

Tfrm_Main::Tfrm_Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("Velunda!"));
    sgNames = new QListWidget(this);
    sgNames->setObjectName(QStringLiteral("sgNames"));
    setCentralWidget(sgNames);
    resize(640, 480);
}

void Tfrm_Main::loadAddresses()
{
    DataFile(DataFile::Location::fromSettings()).load(m_book);
    sgNames->clear();
    for (int i = 0; i < m_book.names.count(); ++i)
        sgNames->addItem(m_book.names.strings(i));
    // " * " while there are unsaved changes (an upgraded older file).
    statusBar()->showMessage(QStringLiteral("%1 Adressen%2")
                                 .arg(m_book.names.count())
                                 .arg(m_book.modified ? QStringLiteral(" * ") : QString()));
}
