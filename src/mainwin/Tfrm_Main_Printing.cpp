// The print dialog, the preview and printing.
#include "mainwin/Tfrm_Main.h"

#include "data/ProgramSettings.h"
#include "mainwin/MouseTrigger.h"
#include "mainwin/NameListView.h"
#include "printing/Tf_Preview.h"
#include "printing/Tf_Print.h"

#include <QAction>
#include <QToolButton>

void Tfrm_Main::connectPrintingCommands()
{
    connect(command(QStringLiteral("mnuDrucken")), &QAction::triggered, this,
            &Tfrm_Main::mnuDruckenClick);
    // The button may be absent from the tool bar; the menu command works without it.
    if (QToolButton *button = m_buttons.value(QStringLiteral("bnPrint")))
        MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                              [this] { bnPrintRightRelease(); });
}

void Tfrm_Main::mnuDruckenClick()
{
    if (m_book.names.isEmpty())
        return;
    // The block ends the print dialog's life before the preview is built; only the choice of
    // preview is carried out of it. Both windows work on the same m_printJob.
    bool preview = true;
    {
        Tf_Print dialog(m_printJob, NameListView::markedCount(m_book), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        preview = dialog.previewWanted();
    }
    Tf_Preview window(m_printJob, m_book, m_pageState, ProgramSettings::instance().userFieldNames,
                      this);
    // Without a preview the same window object does the printing, but is not run as a dialog.
    if (preview)
        window.exec();
    else
        window.bnPrintDirectClick();
}

void Tfrm_Main::bnPrintRightRelease()
{
    QAction *print = command(QStringLiteral("mnuDrucken"));
    // Checked before the switch is touched, so a disabled print command does not narrow the list
    // either.
    if (!print->isEnabled())
        return;
    bnSelect->setChecked(true);
    bnSelectClick();
    // Without marks the switch has said so and stayed up; the list is
    // printed as shown all the same.
    print->trigger();
}
