// Import from and export to delimited text files.
#include "mainwin/Tfrm_Main.h"

#include "categories/CategoryList.h"
#include "exchange/TF_Export.h"
#include "exchange/Tf_Import.h"
#include "mainwin/NameGrid.h"
#include "mainwin/Tf_Progress.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

void Tfrm_Main::connectExchangeCommands()
{
    connect(command(QStringLiteral("mnuImport")), &QAction::triggered, this,
            &Tfrm_Main::MNU_ImportClick);
    connect(command(QStringLiteral("mnuExport")), &QAction::triggered, this,
            &Tfrm_Main::MNU_ExportClick);
}

ProgressSink Tfrm_Main::progressSink()
{
    return {
        [this](const QString &text, int count) { m_progress->start(text, count); },
        [this](int position) { m_progress->advance(position); },
        [this] { m_progress->hide(); },
    };
}

void Tfrm_Main::MNU_ImportClick()
{
    Tf_Import wizard(m_book, this);
    wizard.setProgress(progressSink());
    wizard.setAfterImport([this](int) {
        // The category step may have changed the category list; the view
        // shown stays.
        const QString shown = cboAnsicht->currentIndex() >= 0 ? cboAnsicht->currentText()
                                                              : QString();
        fillCategoryBox();
        const int again = cboAnsicht->findText(shown.isEmpty() ? Categories::allEntry() : shown);
        if (again >= 0)
            cboAnsicht->setCurrentIndex(again);
        showImported();
    });
    wizard.exec();
    sgNames->namesModel()->reset();
    if (!m_book.names.isEmpty()) {
        enableAddressCommands(true);
        setCurrentEntry(0);
    }
    if (wizard.importedCount() > 0)
        m_book.modified = true;
    updateStatusBar();
}

void Tfrm_Main::showImported()
{
    // The imported addresses join the list of the view first, so that the
    // only-marked switch counts them; then it acts as a click on it: with
    // none of them in this category it says so and the view stays.
    m_onlyMarked = false;
    cboAnsichtChange();
    bnSelect->setChecked(true);
    bnSelectClick();
}

void Tfrm_Main::MNU_ExportClick()
{
    if (m_book.names.isEmpty())
        return;
    TF_Export wizard(m_book, this);
    wizard.setProgress(progressSink());
    wizard.exec();
}
