// The category list and the names of the user fields.
#include "mainwin/Tfrm_Main.h"

#include "data/ProgramSettings.h"
#include "data/Settings.h"
#include "categories/CategoryList.h"
#include "editing/Tf_Fields.h"
#include "editing/TfrmAdrWork.h"
#include "categories/Tfrm_Katverw.h"
#include "mainwin/DetailPanel.h"
#include "platform/gui/MouseTrigger.h"
#include "platform/Paths.h"

#include <QAction>
#include <QComboBox>

void Tfrm_Main::connectCategoryCommands()
{
    onCommand(QStringLiteral("mnuKategorien"), [this] { Tfrm_Main_KategorienClick(); });
    onCommand(QStringLiteral("mnuFeldnamen"), [this] { lbAnmerkungDblClick(); });
    MouseTrigger::install(pnKat, MouseTrigger::Gesture::DoubleClick, Qt::LeftButton,
                          [this] { Tfrm_Main_KategorienClick(); });
}

void Tfrm_Main::Tfrm_Main_KategorienClick()
{
    // The editor works on the book itself, so renames reach the addresses at once, while the
    // changed list of categories is taken over only after OK.
    Tfrm_Katverw editor(this);
    editor.setUpForCategoryList(Paths::settingsFile(), &m_book);
    editor.setEntries(categoryList());
    const bool accepted = editor.exec() == QDialog::Accepted;
    if (accepted)
        replaceCategoryEntries(editor.entries());
    // A rename in the addresses happens before OK or Abbrechen.
    if (m_book.modified) {
        TabN1->showAddress();
        updateStatusBar();
    }
}

// Returns the box's entries in their order without the one for all, which is no category and must
// not reach the editor.
QStringList Tfrm_Main::categoryList() const
{
    QStringList entries;
    for (int i = 0; i < cboAnsicht->count(); ++i)
        if (cboAnsicht->itemText(i) != Categories::allEntry())
            entries << cboAnsicht->itemText(i);
    return entries;
}

void Tfrm_Main::replaceCategoryEntries(const QStringList &list)
{
    // Remembered before clear() empties the box. If the category was renamed or removed, the
    // search gives -1 and the first entry is chosen; "freunde" does not match "Freunde".
    const QString remembered = cboAnsicht->currentText();
    cboAnsicht->clear();
    cboAnsicht->addItems(Categories::viewEntries(list));
    const int index = cboAnsicht->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboAnsicht->setCurrentIndex(index >= 0 ? index : 0);
}

void Tfrm_Main::lbAnmerkungDblClick()
{
    Tf_Fields dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read after OK, so the names are the accepted ones. The labels here and those of m_adrWork
    // are both updated, or the two would show different names.
    const QStringList &names = ProgramSettings::instance().userFieldNames;
    Tf_Fields::applyToLabels(this, names, Tf_Fields::LabelStyle::Main);
    m_adrWork->applyFieldNames(names);
}
